#ifndef TRELLIMOND_API_RX_RX_H_
#define TRELLIMOND_API_RX_RX_H_

// The base of every receive analyser of a port (captures, triggers, latency
// and out-of-sequence analysers): an object of the tree whose server
// counterpart looks only at the received frames that match a BPF filter
// text. The filter and its client-side copy belong to each derived class;
// every receiver starts with the empty filter (FilterClear, the last step
// of its initialisation).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"

namespace API {
class Rx;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Rx, "class API::Rx")

namespace API {

/// A receive analyser of a port: a capture, a trigger, a latency or an
/// out-of-sequence analyser. It looks only at the received frames that
/// match its BPF filter; a new analyser has the empty filter, which matches
/// every frame.
class Rx : public AbstractObject {
 public:
  ~Rx() noexcept(false) override;

  /// Sets the BPF filter text of the analyser on the server, unchanged (the
  /// server compiles it; the library does not look at it), and keeps it once
  /// the server accepted it. What else a new filter does depends on the
  /// analyser: basic triggers, basic latency and out-of-sequence analysers
  /// clear their results, the others keep counting.
  ///
  /// :param filter: the BPF filter text, "" to match every frame
  /// :raises ConfigError: the server refused the filter (BadFilter); the
  ///     kept filter stays.
  virtual void FilterSet(const std::string& filter) = 0;
  /// The filter text last accepted by the server ("" for a new analyser).
  /// Sends nothing.
  ///
  /// :return: the BPF filter text
  /// :rtype: str
  virtual std::string FilterGet() const = 0;

 protected:
  // A receiver named `name` under `parent`.
  Rx(MetaData* parent, std::string name);

  // The last step of every receiver's initialisation: FilterSet("") through
  // the receiver's own operation, so that the server-side filter starts
  // empty. Returns true; throws what FilterSet throws.
  bool FilterClear();
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_RX_H_
