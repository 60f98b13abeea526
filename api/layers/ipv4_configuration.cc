/*
 * Implements a port's IPv4 layer as a client object on the port's server. Setters check the
 * address text locally where they can, then send one command each and check the reply; getters ask
 * the server every time. A resolution either goes straight to the server or through the table of
 * background calls in Impl, which ResolveAsyncWith fills and ResolveWith empties. The ICMP, DHCP
 * and IGMP children are created on first access and held in Impl until Finalize releases it.
 */
#include "api/layers/ipv4_configuration.h"

#include <map>
#include <utility>

#include "api/base/child_object.h"
#include "api/base/private_exceptions.h"
#include "api/commands/dhcpv4.h"
#include "api/commands/ipv4.h"
#include "api/layers/address_text.h"
#include "api/layers/dhcpv4_protocol.h"
#include "api/layers/pending_call.h"
#include "api/multicast/icmp_protocol.h"
#include "api/multicast/igmp_protocol.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::IPv4;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

namespace {

// Throws before any command is built, so a refused text sends nothing to the server.
void RequireIPv4(const std::string& address) {
  if (!AddressText::IsIPv4(address)) throw PrivateExceptions::BadIPAddress(address);
}

}  // namespace

// Released from the last field to the first: the uncollected resolutions,
// then the IGMP, DHCP and ICMP protocols.
struct IPv4Configuration::Impl {
  // A background resolution: the address text as the caller wrote it, and
  // whether the server may answer from its ARP cache.
  using ResolutionKey = std::pair<std::string, bool>;

  // Borrowed. The DHCP client is created on this port, and ServerGet reads the server through it.
  TrellimondPort* port;
  ChildObject<ICMPProtocol> icmp;
  ChildObject<DHCPv4Protocol> dhcp;
  ChildObject<IGMPProtocol> igmp;
  std::map<ResolutionKey, PendingCall<std::string>> resolutions;
};

// The remote object is created in ClientObject's initialiser, before impl_ exists. If that
// creation throws, the constructor fails and no Impl is made.
IPv4Configuration::IPv4Configuration(TrellimondPort* port)
    : Layer3Configuration(port, "IPv4Configuration"),
      ClientObject(*port, CreateRemoteObject<Command::AddIPv4Protocol>(*port)),
      impl_(new Impl{port, {}, {}, {}, {}}) {}

IPv4Configuration::~IPv4Configuration() noexcept = default;

TrellimondPort* IPv4Configuration::GetTrellimondPort() const { return impl_->port; }

TrellimondServer* IPv4Configuration::ServerGet() const { return impl_->port->ServerGet(); }

void IPv4Configuration::IpSet(const std::string& address) {
  if (std::optional<AddressText::IPv4WithNetmask> prefixed = AddressText::SplitIPv4WithPrefix(address)) {
    perform<Command::SetIP>(getClient(), MakeArguments<std::string>(getRemoteId(), std::move(prefixed->address)),
                            &AbstractClientObject::CheckReply);
    NetmaskSet(prefixed->netmask);
    return;
  }
  // Only a text without an accepted prefix reaches this check; the prefixed branch above relies on
  // the split alone.
  RequireIPv4(address);
  perform<Command::SetIP>(getClient(), MakeArguments<std::string>(getRemoteId(), address),
                          &AbstractClientObject::CheckReply);
}

std::string IPv4Configuration::IpGet() const {
  return perform<Command::GetIP>(getClient(), makeObjectArguments(getRemoteId()),
                                 &AbstractClientObject::CheckReplyString);
}

// Unlike GatewaySet, nothing is checked locally here; the server judges the text.
void IPv4Configuration::NetmaskSet(const std::string& netmask) {
  perform<Command::SetNetmask>(getClient(), MakeArguments<std::string>(getRemoteId(), netmask),
                               &AbstractClientObject::CheckReply);
}

std::string IPv4Configuration::NetmaskGet() const {
  return perform<Command::GetNetmask>(getClient(), makeObjectArguments(getRemoteId()),
                                      &AbstractClientObject::CheckReplyString);
}

void IPv4Configuration::GatewaySet(const std::string& gateway) {
  RequireIPv4(gateway);
  perform<Command::SetGateway>(getClient(), MakeArguments<std::string>(getRemoteId(), gateway),
                               &AbstractClientObject::CheckReply);
}

std::string IPv4Configuration::GatewayGet() const {
  return perform<Command::GetGateway>(getClient(), makeObjectArguments(getRemoteId()),
                                      &AbstractClientObject::CheckReplyString);
}

// Resolve and ProtocolArp share ResolveWith and differ only in the cache flag. The same holds for
// the two asynchronous forms.
std::string IPv4Configuration::Resolve(const std::string& address) { return ResolveWith(address, true); }

void IPv4Configuration::ResolveAsync(const std::string& address) { ResolveAsyncWith(address, true); }

std::string IPv4Configuration::ProtocolArp(const std::string& address) { return ResolveWith(address, false); }

void IPv4Configuration::ProtocolArpAsync(const std::string& address) { ResolveAsyncWith(address, false); }

namespace {

// [id, STRING address, INT32 use-cache 1/0].
Quorvane::RPC::RecursiveAttribute ResolveArguments(const Quorvane::RPC::RemoteId& id, const std::string& address,
                                                   bool use_cache) {
  // The order is fixed as id, address, then flag, and the flag travels as the integer 1 or 0.
  return Quorvane::RPC::makeListAttribute({id.pack(), Quorvane::RPC::makeStringAttribute({address}),
                                           Quorvane::RPC::makeIntAttribute({use_cache ? 1 : 0})});
}

}  // namespace

std::string IPv4Configuration::ResolveWith(const std::string& address, bool use_cache) {
  RequireIPv4(address);
  // A ResolveAsync entry uses the flag true, so ProtocolArp, with the flag false, never collects
  // it.
  const auto found = impl_->resolutions.find(Impl::ResolutionKey(address, use_cache));
  if (found == impl_->resolutions.end()) {
    // With no background call for this key, a blocking request is sent now.
    return perform<Command::ResolveIP>(getClient(), ResolveArguments(getRemoteId(), address, use_cache),
                                       &AbstractClientObject::CheckReplyString);
  }
  // The entry leaves the table before the wait, so that a failure is
  // reported once and the next call sends a new request.
  PendingCall<std::string> pending = std::move(found->second);
  impl_->resolutions.erase(found);
  try {
    // Any exception other than WaitInterrupted propagates with the entry already removed, so it is
    // reported only once.
    return pending.Wait();
  } catch (const Quorvane::RPC::WaitInterrupted&) {
    // Still uncollected: a later call collects the same request.
    impl_->resolutions.emplace(Impl::ResolutionKey(address, use_cache), std::move(pending));
    throw;
  }
}

void IPv4Configuration::ResolveAsyncWith(const std::string& address, bool use_cache) {
  RequireIPv4(address);
  Impl::ResolutionKey key(address, use_cache);
  // A second asynchronous call with the same key keeps the first request and sends nothing.
  if (impl_->resolutions.count(key) != 0) return;
  // Start sends the request and returns without waiting. The reply stays in the table until a
  // ResolveWith with the same key collects it, or until Finalize drops it.
  impl_->resolutions.emplace(std::move(key), PendingCall<std::string>::Start<Command::ResolveIP>(
                                                 getClient(), ResolveArguments(getRemoteId(), address, use_cache),
                                                 &AbstractClientObject::CheckReplyString));
}

void IPv4Configuration::ProtocolGratuitousArpRequest() {
  perform<Command::SendGratuitousARPRequest>(getClient(), makeObjectArguments(getRemoteId()),
                                             &AbstractClientObject::CheckReply);
}

void IPv4Configuration::ProtocolGratuitousArpReply() {
  perform<Command::SendGratuitousARPReply>(getClient(), makeObjectArguments(getRemoteId()),
                                           &AbstractClientObject::CheckReply);
}

ICMPProtocol* IPv4Configuration::ProtocolIcmpGet() {
  // Created with this layer's client; each later call returns the same object.
  if (impl_->icmp.empty()) impl_->icmp.reset(new ICMPProtocol(this, getClient()));
  return impl_->icmp.get();
}

DHCPv4Protocol* IPv4Configuration::ProtocolDhcpGet() {
  if (impl_->dhcp.empty()) {
    // The client is created on the port, not on this layer.
    Quorvane::RPC::RemoteId id = CreateRemoteObject<Quorvane::Communication::DHCPv4::Create>(*impl_->port);
    impl_->dhcp.reset(new DHCPv4Protocol(this, std::move(id)));
  }
  return impl_->dhcp.get();
}

IGMPProtocol* IPv4Configuration::ProtocolIgmpGet() {
  // Created from this layer alone, with no client passed.
  if (impl_->igmp.empty()) impl_->igmp.reset(new IGMPProtocol(this));
  return impl_->igmp.get();
}

bool IPv4Configuration::IsValidLayer3Address(const std::string& text) { return AddressText::IsIPv4(text); }

// Each registered getter sends a command whenever its attribute is read.
bool IPv4Configuration::Initialize() {
  AttributeRegister("IP", &IPv4Configuration::IpGet);
  AttributeRegister("Gateway", &IPv4Configuration::GatewayGet);
  AttributeRegister("Netmask", &IPv4Configuration::NetmaskGet);
  return true;
}

bool IPv4Configuration::Finalize() {
  // Destroys the Impl fields in reverse order: the resolutions, then IGMP, DHCP and ICMP. Methods
  // that use impl_ must not be called afterwards.
  impl_.reset();
  return true;
}

}  // namespace API
