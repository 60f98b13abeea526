#include "api/rx/trigger_basic.h"

#include "api/commands/trigger.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::Trigger;

TriggerBasic::TriggerBasic(TrellimondPort* port)
    : AbstractObject(port, "TriggerBasic"), ClientObject(*port, CreateRemoteObject<Command::CreateBasic>(*port)) {}

TriggerBasic::~TriggerBasic() noexcept = default;

bool TriggerBasic::Initialize() { return true; }

bool TriggerBasic::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
