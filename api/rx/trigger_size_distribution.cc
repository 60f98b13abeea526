#include "api/rx/trigger_size_distribution.h"

#include "api/commands/size_distribution.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::SizeDistribution;

TriggerSizeDistribution::TriggerSizeDistribution(TrellimondPort* port)
    : AbstractObject(port, "TriggerSizeDistribution"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

TriggerSizeDistribution::~TriggerSizeDistribution() noexcept = default;

bool TriggerSizeDistribution::Initialize() { return true; }

bool TriggerSizeDistribution::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
