#ifndef TRELLIMOND_API_RX_TRIGGER_H_
#define TRELLIMOND_API_RX_TRIGGER_H_

// The base of the receive triggers (basic, size distribution, and the
// mobile trigger): receivers that count the frames matching their filter.
// It adds nothing to Rx.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>
#include <utility>

#include "api/base/type_name.h"
#include "api/rx/rx.h"

namespace API {
class Trigger;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Trigger, "class API::Trigger")

namespace API {

/// A receive trigger: it counts the received frames that match its filter,
/// in total (TriggerBasic) or per frame size (TriggerSizeDistribution).
class Trigger : public Rx {
 public:
  ~Trigger() noexcept(false) override = default;

 protected:
  // A trigger named `name` under `parent`.
  Trigger(MetaData* parent, std::string name) : Rx(parent, std::move(name)) {}
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_H_
