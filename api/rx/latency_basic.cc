#include "api/rx/latency_basic.h"

#include "api/commands/latency_basic.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::Latency::Basic;

LatencyBasic::LatencyBasic(TrellimondPort* port)
    : AbstractObject(port, "LatencyBasic"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

LatencyBasic::~LatencyBasic() noexcept = default;

bool LatencyBasic::Initialize() { return true; }

bool LatencyBasic::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
