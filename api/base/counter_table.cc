#include "api/base/counter_table.h"

#include "rpc/counter_ids.h"

namespace API {
namespace Detail {

std::string TriggerCounterName(uint32_t id) {
  // The trigger's names are the shared ones plus IntervalDuration, which
  // covers every counter a port or trigger table carries.
  using Quorvane::Communication::Trigger::CounterId;
  return Quorvane::Communication::Trigger::toString(static_cast<CounterId>(static_cast<int32_t>(id)));
}

}  // namespace Detail
}  // namespace API
