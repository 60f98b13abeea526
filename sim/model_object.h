#ifndef TRELLIMOND_SIM_MODEL_OBJECT_H_
#define TRELLIMOND_SIM_MODEL_OBJECT_H_

// A remote object of a modelled server that is neither a port nor a packet
// dump: a port child (stream, trigger, HTTP client, ...) or a schedule. Its
// kind is the namespace of its commands ("Stream", "HTTP.Client",
// "Schedule", ...); its parent is the port, or for a schedule the object
// that created it.
//
// Thread-safety: a value type.

#include <cstdint>
#include <string>

#include "rpc/remote_id.h"

namespace sim {

struct ModelObject {
  // Where a schedule, stream or HTTP client stands after the schedule and
  // group commands; other kinds stay Configured.
  enum class Status { Configured, Prepared, Started, Stopped };

  std::string kind;
  Quorvane::RPC::RemoteId parent;
  Status status = Status::Configured;
  int64_t initialTimeToWait = 0;  // ns; schedules only
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_MODEL_OBJECT_H_
