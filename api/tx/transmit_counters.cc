/*
 * Supplies the name functions of the two counter tables: each reinterprets the unsigned id as its
 * command set's CounterId and names it with that set's toString.
 */
#include "api/tx/transmit_counters.h"

#include "rpc/counter_ids.h"

namespace API {
namespace Detail {

std::string StreamCounterName(uint32_t id) {
  using Quorvane::Communication::Stream::CounterId;
  return Quorvane::Communication::Stream::toString(static_cast<CounterId>(static_cast<int32_t>(id)));
}

std::string FrameCounterName(uint32_t id) {
  using Quorvane::Communication::Frame::CounterId;
  return Quorvane::Communication::Frame::toString(static_cast<CounterId>(static_cast<int32_t>(id)));
}

}  // namespace Detail
}  // namespace API
