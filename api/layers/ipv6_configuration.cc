/*
 * Implements a port's IPv6 layer on the port's server. Each address, gateway and discovery
 * operation is one command with a checked reply, and list replies come back as vectors of texts.
 * Stateless autoconfiguration can run in the background through a single pending call kept in
 * Impl. The ICMPv6, DHCPv6 and MLD children are created on first access, and Initialize registers
 * attributes that join the lists with ", ".
 */
#include "api/layers/ipv6_configuration.h"

#include <utility>

#include "api/base/child_object.h"
#include "api/base/private_exceptions.h"
#include "api/commands/dhcpv6.h"
#include "api/commands/ipv6.h"
#include "api/layers/address_text.h"
#include "api/layers/dhcpv6_protocol.h"
#include "api/layers/pending_call.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/multicast/mld_protocol.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::IPv6;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

// Released from the last field to the first: the uncollected
// autoconfiguration, then the MLD, DHCPv6 and ICMPv6 protocols.
struct IPv6Configuration::Impl {
  // Borrowed. The DHCPv6 client is created on this port.
  TrellimondPort* port;
  ChildObject<ICMPv6Protocol> icmp;
  ChildObject<DHCPv6Protocol> dhcp;
  ChildObject<MLDProtocol> mld;
  // A single slot, so at most one background autoconfiguration is held at a time.
  PendingCall<void> autoconfiguration;
};

// The remote object is created before impl_; if that creation throws, no Impl is made.
IPv6Configuration::IPv6Configuration(TrellimondPort* port)
    : Layer3Configuration(port, "IPv6Configuration"),
      ClientObject(*port, CreateRemoteObject<Command::AddIPv6Protocol>(*port)),
      impl_(new Impl{port, {}, {}, {}, {}}) {}

IPv6Configuration::~IPv6Configuration() noexcept = default;

void IPv6Configuration::IpManualAdd(const std::string& address) {
  // "2001:db8::1/64" is split into the address "2001:db8::1" and the prefix length 64. These are
  // sent as [id, STRING address, INT prefix].
  const AddressText::IPv6WithPrefix split = AddressText::SplitIPv6WithPrefix(address);
  perform<Command::AddManualIP>(
      getClient(),
      Quorvane::RPC::makeListAttribute({getRemoteId().pack(), Quorvane::RPC::makeStringAttribute({split.address}),
                                        Quorvane::RPC::makeIntAttribute({split.prefix_length})}),
      &AbstractClientObject::CheckReply);
}

void IPv6Configuration::IpManualRemove(const std::string& address) {
  // The text is sent unchanged, without the split that IpManualAdd applies.
  perform<Command::RemoveManualIP>(getClient(), MakeArguments<std::string>(getRemoteId(), address),
                                   &AbstractClientObject::CheckReply);
}

void IPv6Configuration::IpManualClear() {
  perform<Command::ClearManualIPs>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

std::vector<std::string> IPv6Configuration::IpManualGet() const {
  return perform<Command::GetManualIPs>(getClient(), makeObjectArguments(getRemoteId()),
                                        &AbstractClientObject::CheckReplyStringList);
}

std::vector<std::string> IPv6Configuration::IpStatelessGet() const {
  return perform<Command::GetStatelessIPs>(getClient(), makeObjectArguments(getRemoteId()),
                                           &AbstractClientObject::CheckReplyStringList);
}

std::vector<std::string> IPv6Configuration::IpDhcpGet() const {
  return perform<Command::GetDHCPIPs>(getClient(), makeObjectArguments(getRemoteId()),
                                      &AbstractClientObject::CheckReplyStringList);
}

std::string IPv6Configuration::IpLinkLocalGet() const {
  return perform<Command::GetLinkLocalIP>(getClient(), makeObjectArguments(getRemoteId()),
                                          &AbstractClientObject::CheckReplyString);
}

void IPv6Configuration::GatewaySet(const std::string& gateway) {
  // The gateway is the only text this class checks locally before sending.
  if (!AddressText::IsIPv6(gateway)) throw PrivateExceptions::BadIPAddress(gateway);
  perform<Command::SetGateway>(getClient(), MakeArguments<std::string>(getRemoteId(), gateway),
                               &AbstractClientObject::CheckReply);
}

std::string IPv6Configuration::GatewayGet() const {
  std::string gateway = perform<Command::GetGateway>(getClient(), makeObjectArguments(getRemoteId()),
                                                     &AbstractClientObject::CheckReplyString);
  // An empty reply is replaced with kNoGateway, so callers never receive an empty text.
  return gateway.empty() ? std::string(kNoGateway) : gateway;
}

std::vector<std::string> IPv6Configuration::GatewayAdvertisedGet() const {
  return perform<Command::GetRouters>(getClient(), makeObjectArguments(getRemoteId()),
                                      &AbstractClientObject::CheckReplyStringList);
}

void IPv6Configuration::StatelessAutoconfiguration() {
  // Uses the same slot as StatelessAutoconfigurationAsync, so the blocking and background runs
  // share one pending call.
  PendingCall<void>::WaitOrCall<Command::StatelessAutoconfiguration>(
      impl_->autoconfiguration, getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

void IPv6Configuration::StatelessAutoconfigurationAsync() {
  // Hands over the shared slot, so a run is started only through this one field.
  PendingCall<void>::StartUnlessPending<Command::StatelessAutoconfiguration>(
      impl_->autoconfiguration, getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

std::string IPv6Configuration::NeighborDiscovery(const std::string& address) {
  // No local check here; the server judges the address text.
  return perform<Command::NeighborDiscovery>(getClient(), MakeArguments<std::string>(getRemoteId(), address),
                                             &AbstractClientObject::CheckReplyString);
}

std::string IPv6Configuration::Resolve(const std::string& address) {
  return perform<Command::Resolve>(getClient(), MakeArguments<std::string>(getRemoteId(), address),
                                   &AbstractClientObject::CheckReplyString);
}

std::string IPv6Configuration::SelectSourceAddressFor(const std::string& destination) {
  // The destination is sent unchanged, and the server's chosen source address is returned as text.
  return perform<Command::SelectSourceAddress>(getClient(), MakeArguments<std::string>(getRemoteId(), destination),
                                               &AbstractClientObject::CheckReplyString);
}

ICMPv6Protocol* IPv6Configuration::ProtocolIcmpGet() {
  // Created with this layer's client; each later call returns the same object.
  if (impl_->icmp.empty()) impl_->icmp.reset(new ICMPv6Protocol(this, getClient()));
  return impl_->icmp.get();
}

DHCPv6Protocol* IPv6Configuration::ProtocolDhcpGet() {
  if (impl_->dhcp.empty()) {
    // The client is created on the port, not on this layer.
    Quorvane::RPC::RemoteId id = CreateRemoteObject<Quorvane::Communication::DHCPv6::Create>(*impl_->port);
    impl_->dhcp.reset(new DHCPv6Protocol(this, std::move(id)));
  }
  return impl_->dhcp.get();
}

MLDProtocol* IPv6Configuration::ProtocolMldGet() {
  // Created from this layer alone, with no client passed.
  if (impl_->mld.empty()) impl_->mld.reset(new MLDProtocol(this));
  return impl_->mld.get();
}

bool IPv6Configuration::IsValidLayer3Address(const std::string& text) { return AddressText::IsIPv6(text); }

namespace {

// {"a", "b"} becomes "a, b", a single entry gives that entry alone, and an empty list gives the
// empty text.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += ", ";
    joined += text;
  }
  return joined;
}

}  // namespace

bool IPv6Configuration::Initialize() {
  AttributeRegister("LinkLocalIP", &IPv6Configuration::IpLinkLocalGet);
  // The list getters return vectors, so a lambda joins each one into one text. Every read sends a
  // command.
  AttributeRegister("ManualIP", [this] { return Joined(IpManualGet()); });
  AttributeRegister("StatelessIP", [this] { return Joined(IpStatelessGet()); });
  AttributeRegister("DHCPIP", [this] { return Joined(IpDhcpGet()); });
  AttributeRegister("ManualGateway", &IPv6Configuration::GatewayGet);
  AttributeRegister("AdvertisedGateways", [this] { return Joined(GatewayAdvertisedGet()); });
  return true;
}

bool IPv6Configuration::Finalize() {
  // Destroys the Impl fields in reverse order: the pending autoconfiguration, then MLD, DHCPv6 and
  // ICMPv6. Methods that use impl_ must not be called afterwards.
  impl_.reset();
  return true;
}

}  // namespace API
