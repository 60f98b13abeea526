#include "api/layers/vlan_tag.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/commands/vlan.h"
#include "api/server/trellimond_port.h"
#include "rpc/client_object.h"
#include "rpc/remote_errors.h"

namespace API {

namespace Command = Quorvane::Communication::VLAN;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeIntAttribute;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;
using Quorvane::RPC::RecursiveAttribute;

namespace {

// The index of the tag just added, when the server stacks tags: its count
// includes the new tag.
std::optional<int32_t> AddTag(const TrellimondPort& port) {
  Quorvane::RPC::Client& client = port.getClient();
  perform<Command::AddVLANTag>(client, makeObjectArguments(port.getRemoteId()), &AbstractClientObject::CheckReply);
  if (!client.hasCommand(Quorvane::RPC::commandName<Command::GetCount>())) return std::nullopt;
  return perform<Command::GetCount>(client, makeObjectArguments(port.getRemoteId()),
                                    &AbstractClientObject::CheckReplyInt) -
         1;
}

bool ReadFlag(const Quorvane::RPC::Client& client, const std::string& payload) {
  return AbstractClientObject::CheckReplyInt(client, payload) != 0;
}

}  // namespace

struct VLANTag::Impl {
  TrellimondPort* port;
  // Where the server stacks tags, the tag's index in the port's stack; none
  // where every command addresses the port's only tag.
  std::optional<int32_t> index;
  std::optional<int32_t> id;
  std::optional<int32_t> priority;
  std::optional<bool> drop_eligible;

  // [port id, INT32 index (when stacked), INT32 values...].
  RecursiveAttribute Arguments(std::initializer_list<int32_t> values) const {
    std::vector<RecursiveAttribute> arguments;
    arguments.reserve(2 + values.size());
    arguments.push_back(port->getRemoteId().pack());
    if (index) arguments.push_back(makeIntAttribute({*index}));
    for (int32_t value : values) arguments.push_back(makeIntAttribute({value}));
    return Quorvane::RPC::makeListAttribute(std::move(arguments));
  }

  // Sends `Plain`, or `ByIndex` where tags are stacked, and reads the reply
  // with `check`.
  template <class Plain, class ByIndex, class Check>
  auto Ask(Check check, std::initializer_list<int32_t> values = {}) const {
    Quorvane::RPC::Client& client = port->getClient();
    const RecursiveAttribute arguments = Arguments(values);
    return index ? perform<ByIndex>(client, arguments, check) : perform<Plain>(client, arguments, check);
  }

  // The cached value, or the server's, which is cached.
  template <class Plain, class ByIndex, class T, class Check>
  T Cached(std::optional<T>& cache, Check check) const {
    if (!cache) cache = Ask<Plain, ByIndex>(check);
    return *cache;
  }

  // Sends the value, then caches it.
  template <class Plain, class ByIndex, class T>
  void Set(std::optional<T>& cache, T value) {
    Ask<Plain, ByIndex>(&AbstractClientObject::CheckReply, {static_cast<int32_t>(value)});
    cache = value;
  }
};

VLANTag::VLANTag(TrellimondPort* port)
    : Layer25Configuration(port, "VLANTag"), impl_(new Impl{port, AddTag(*port), {}, {}, {}}) {}

VLANTag::~VLANTag() = default;

int32_t VLANTag::ProtocolIDGet() const {
  if (!impl_->index) return kCustomerTagProtocolId;
  const int32_t protocol_id = impl_->Ask<Command::GetProtocolIdByIndex, Command::GetProtocolIdByIndex>(
      &AbstractClientObject::CheckReplyInt);
  // A protocol id is 16 bits: a negative one is a fault of the server's,
  // reported in its own terms.
  if (protocol_id < 0) throw Quorvane::Communication::InvalidConfig(std::to_string(protocol_id));
  return protocol_id;
}

void VLANTag::ProtocolIDSet(int32_t protocol_id) {
  if (!impl_->index) {
    // Such a server tags with the customer tag only; storing another id
    // here would report a success that the server never sees.
    if (protocol_id == kCustomerTagProtocolId) return;
    throw UnsupportedFeature("Unable to set the VLAN tag protocol id " + std::to_string(protocol_id) +
                             " without VLAN stacking.  Please update your server.");
  }
  impl_->Ask<Command::SetProtocolIdByIndex, Command::SetProtocolIdByIndex>(&AbstractClientObject::CheckReply,
                                                                          {protocol_id});
}

int32_t VLANTag::IDGet() const {
  return impl_->Cached<Command::GetId, Command::GetIdByIndex>(impl_->id, &AbstractClientObject::CheckReplyInt);
}

void VLANTag::IDSet(int32_t id) { impl_->Set<Command::SetId, Command::SetIdByIndex>(impl_->id, id); }

int32_t VLANTag::PriorityGet() const {
  return impl_->Cached<Command::GetPriority, Command::GetPriorityByIndex>(impl_->priority,
                                                                        &AbstractClientObject::CheckReplyInt);
}

void VLANTag::PrioritySet(int32_t priority) {
  impl_->Set<Command::SetPriority, Command::SetPriorityByIndex>(impl_->priority, priority);
}

bool VLANTag::DropEligibleGet() const {
  return impl_->Cached<Command::GetDropEligible, Command::GetDropEligibleByIndex>(impl_->drop_eligible, &ReadFlag);
}

void VLANTag::DropEligibleSet(bool drop_eligible) {
  impl_->Set<Command::SetDropEligible, Command::SetDropEligibleByIndex>(impl_->drop_eligible, drop_eligible);
}

bool VLANTag::Initialize() {
  AttributeRegister("ID", &VLANTag::IDGet);
  AttributeRegister("TPID", [this] {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(ProtocolIDGet()));
    return std::string(text);
  });
  AttributeRegister("Priority", &VLANTag::PriorityGet);
  AttributeRegister("DropEligible", [this] { return std::string(DropEligibleGet() ? "1" : "0"); });
  return true;
}

bool VLANTag::Finalize() {
  impl_.reset();
  return true;
}

}  // namespace API
