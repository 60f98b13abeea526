/*
 * Drives one remote ICMPv6 echo session. The constructor creates it on the server before any other
 * member runs. Each setter sends one command through the shared echo helpers of
 * Detail::ICMPv6Family, and the getters read only the settings kept on the client. Initialize
 * pushes the starting settings and registers attributes; Finalize drops the counters child and
 * destroys the remote session.
 */
#include "api/multicast/icmpv6_echo_session.h"

#include "api/base/child_object.h"
#include "api/layers/ipv6_configuration.h"
#include "api/multicast/create_remote_object_with.h"
#include "api/multicast/icmp_echo_family.h"
#include "api/multicast/icmpv6_echo_session_info.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/multicast/multicast_address_text.h"
#include "api/server/trellimond_port.h"

namespace API {

using Family = Detail::ICMPv6Family;

// The session information goes first when the fields are released.
struct ICMPv6EchoSession::Impl {
  ICMPv6Protocol* protocol;
  // Holds the values the server last accepted; every getter except GetICMPv6Protocol and
  // SessionInfoGet reads only these.
  Detail::ICMPEchoSettings settings;
  ChildObject<ICMPv6EchoSessionInfo> info;
};

namespace {

// Runs in the member-initialiser list, so a throw here ends construction before impl_ exists and
// leaves nothing behind. The two arguments are the port's remote id and the identifier.
Quorvane::RPC::RemoteId CreateSession(ICMPv6Protocol* protocol, int32_t identifier) {
  const TrellimondPort* port = protocol->ConfigurationGet()->PortGet();
  return CreateRemoteObjectWith<Family::CreateSession>(
      protocol->ClientGet(), Quorvane::RPC::makeArguments(port->getRemoteId(), identifier));
}

}  // namespace

ICMPv6EchoSession::ICMPv6EchoSession(ICMPv6Protocol* protocol, int32_t identifier)
    : AbstractObject(protocol, "ICMPv6EchoSession"),
      ClientObject(protocol->ClientGet(), CreateSession(protocol, identifier)),
      impl_(new Impl{protocol, {}, {}}) {
  // Identifier and hop limit are filled in here rather than in the Impl initialiser. The hop limit
  // default (128 per the header) is the value Initialize later sends.
  impl_->settings.identifier = identifier;
  impl_->settings.hop_limit = Family::kDefaultHopLimit;
}

ICMPv6EchoSession::~ICMPv6EchoSession() noexcept = default;

void ICMPv6EchoSession::RemoteAddressSet(const std::string& address) {
  // CanonicalIPv6 produces the text the server receives, while the untouched address is what the
  // settings keep for RemoteAddressGet.
  Detail::EchoDestinationSend<Family>(*this, MulticastAddressText::CanonicalIPv6(address), address,
                                      impl_->settings);
}

std::string ICMPv6EchoSession::RemoteAddressGet() const { return impl_->settings.destination; }

void ICMPv6EchoSession::HopLimitSet(int32_t hop_limit) {
  Detail::EchoSettingSend<Family::SetHopLimit>(*this, hop_limit, impl_->settings.hop_limit);
}

int32_t ICMPv6EchoSession::HopLimitGet() const { return impl_->settings.hop_limit; }

void ICMPv6EchoSession::TrafficClassSet(int32_t traffic_class) {
  Detail::EchoSettingSend<Family::SetTrafficClass>(*this, traffic_class, impl_->settings.traffic_class);
}

int32_t ICMPv6EchoSession::TrafficClassGet() const { return impl_->settings.traffic_class; }

int32_t ICMPv6EchoSession::IdentifierGet() const { return impl_->settings.identifier; }

void ICMPv6EchoSession::DataSizeSet(int32_t data_size) {
  Detail::EchoSettingSend<Family::SetDataSize>(*this, data_size, impl_->settings.data_size);
}

int32_t ICMPv6EchoSession::DataSizeGet() const { return impl_->settings.data_size; }

void ICMPv6EchoSession::EchoLoopIntervalSet(int64_t interval) {
  Detail::EchoSettingSend<Family::SetEchoLoopInterval>(*this, interval, impl_->settings.loop_interval);
}

int64_t ICMPv6EchoSession::EchoLoopIntervalGet() const { return impl_->settings.loop_interval; }

void ICMPv6EchoSession::EchoLoopCountSet(int64_t count) {
  Detail::EchoSettingSend<Family::SetEchoLoopCount>(*this, count, impl_->settings.loop_count);
}

int64_t ICMPv6EchoSession::EchoLoopCountGet() const { return impl_->settings.loop_count; }

void ICMPv6EchoSession::EchoRequestSend() { Detail::EchoActionSend<Family::SendEchoRequest>(*this); }

void ICMPv6EchoSession::EchoStatisticsClear() { Detail::EchoActionSend<Family::ClearStats>(*this); }

void ICMPv6EchoSession::EchoLoopStart() { Detail::EchoActionSend<Family::StartEchoLoop>(*this); }

void ICMPv6EchoSession::EchoLoopStop() { Detail::EchoActionSend<Family::StopEchoLoop>(*this); }

ICMPv6Protocol* ICMPv6EchoSession::GetICMPv6Protocol() const { return impl_->protocol; }

ICMPv6EchoSessionInfo* ICMPv6EchoSession::SessionInfoGet() {
  // empty() guards the one-time creation. A fetch that throws leaves info empty, so a later call
  // builds it again.
  if (impl_->info.empty()) CreateChild<ICMPv6EchoSessionInfo>(impl_->info, this);
  return impl_->info.get();
}

bool ICMPv6EchoSession::Initialize() {
  // A failing command throws out of Initialize before either attribute is registered.
  Detail::EchoSettingsSendInitial<Family>(*this, impl_->settings);
  AttributeRegister("PacketSize", &ICMPv6EchoSession::DataSizeGet);
  AttributeRegister("Remote Address", &ICMPv6EchoSession::RemoteAddressGet);
  return true;
}

bool ICMPv6EchoSession::Finalize() {
  // Resetting info first releases the counters child while the remote session still exists. The
  // destroy command then waits for its reply.
  impl_->info.reset();
  Detail::EchoActionSend<Family::DestroySession>(*this);
  return true;
}

}  // namespace API
