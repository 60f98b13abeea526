#ifndef TRELLIMOND_API_RX_CAPTURE_H_
#define TRELLIMOND_API_RX_CAPTURE_H_

// The base of the captures of a port: receivers that record the frames
// matching their filter on the server, to be fetched by their result.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>
#include <utility>

#include "api/base/type_name.h"
#include "api/rx/rx.h"

namespace API {
class Capture;
class CaptureResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Capture, "class API::Capture")

namespace API {

/// A capture of the frames a port receives: the server records the frames
/// that match its filter while it runs, and its result fetches them.
class Capture : public Rx {
 public:
  ~Capture() noexcept(false) override = default;

  /// The name of the file in which the server keeps the capture:
  /// "Capture_", the capture's remote id, ".out". Sends nothing.
  ///
  /// :return: the file name
  /// :rtype: str
  virtual std::string FileNameRemoteGet() const = 0;
  /// Starts capturing. The result, when there is one, is cleared first
  /// (here and on the server), so that it then holds only frames of the new
  /// capture. The server accepts a start while running.
  ///
  /// :raises ConfigError: the server refused (the result may have been
  ///     cleared already).
  virtual void Start() = 0;
  /// Stops capturing; the result keeps its frames. The server accepts a
  /// stop while stopped.
  ///
  /// :raises ConfigError: the server refused.
  virtual void Stop() = 0;
  /// The capture's result, created on the first call, which fetches the
  /// status and every frame the server holds; later calls return the same
  /// object without a command (AbstractObject.Refresh fetches the frames
  /// captured since).
  ///
  /// :return: the result
  /// :rtype: CaptureResultSnapshot
  /// :raises ConfigError: the first fetch failed; nothing is kept.
  virtual CaptureResultSnapshot* ResultGet() = 0;

 protected:
  // A capture named `name` under `parent`.
  Capture(MetaData* parent, std::string name) : Rx(parent, std::move(name)) {}
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_CAPTURE_H_
