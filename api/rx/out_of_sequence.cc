#include "api/rx/out_of_sequence.h"

#include "api/commands/out_of_sequence.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::OutOfSequence;

OutOfSequence::OutOfSequence(TrellimondPort* port)
    : AbstractObject(port, "OutOfSequence"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

OutOfSequence::~OutOfSequence() noexcept = default;

bool OutOfSequence::Initialize() { return true; }

bool OutOfSequence::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
