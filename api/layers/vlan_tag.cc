#include "api/layers/vlan_tag.h"

#include "api/commands/vlan.h"
#include "api/server/trellimond_port.h"
#include "rpc/client_object.h"

namespace API {

namespace Command = Quorvane::Communication::VLAN;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

namespace {

// The position of the tag just added: the server's count includes it.
std::optional<int32_t> AddTag(const TrellimondPort& port) {
  Quorvane::RPC::Client& client = port.getClient();
  perform<Command::AddVLANTag>(client, makeObjectArguments(port.getRemoteId()), &AbstractClientObject::CheckReply);
  if (!client.hasCommand(Quorvane::RPC::commandName<Command::GetCount>())) return std::nullopt;
  return perform<Command::GetCount>(client, makeObjectArguments(port.getRemoteId()),
                                    &AbstractClientObject::CheckReplyInt) -
         1;
}

}  // namespace

struct VLANTag::Impl {
  TrellimondPort* port;
  std::optional<int32_t> stack_position;  // none: the server does not stack tags
  int32_t protocol_id;                    // kept here when the server does not stack tags
};

VLANTag::VLANTag(TrellimondPort* port)
    : Layer25Configuration(port, "VLANTag"), impl_(new Impl{port, AddTag(*port), kDefaultProtocolId}) {}

VLANTag::~VLANTag() = default;

std::optional<int32_t> VLANTag::StackPositionGet() const { return impl_->stack_position; }

bool VLANTag::Initialize() { return true; }

bool VLANTag::Finalize() {
  impl_.reset();
  return true;
}

}  // namespace API
