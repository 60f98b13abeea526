#include "api/tx/stream.h"

#include "api/commands/stream.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::Stream;

Stream::Stream(TrellimondPort* port)
    : AbstractObject(port, "Stream"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)), port_(port) {}

Stream::~Stream() noexcept = default;

bool Stream::Initialize() { return true; }

bool Stream::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

TrellimondServer* Stream::ScheduleGroupServerGet() { return port_->ServerGet(); }

}  // namespace API
