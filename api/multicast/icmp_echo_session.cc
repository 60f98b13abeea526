/*
 * Drives one ICMPv4 echo session on a port. The constructor's initialiser creates the remote
 * session from the port's id and the identifier, Initialize sends the initial settings, and
 * Finalize destroys the session. Each setter goes through the shared family helpers, which keep a
 * value only once the server accepted it. The getters therefore return the kept values without
 * asking the server. The session information child is created on first request and released before
 * the remote session is destroyed.
 */
#include "api/multicast/icmp_echo_session.h"

#include "api/base/child_object.h"
#include "api/layers/ipv4_configuration.h"
#include "api/multicast/create_remote_object_with.h"
#include "api/multicast/icmp_echo_family.h"
#include "api/multicast/icmp_echo_session_info.h"
#include "api/multicast/icmp_protocol.h"
#include "api/multicast/multicast_address_text.h"
#include "api/server/trellimond_port.h"

namespace API {

using Family = Detail::ICMPv4Family;

// The session information goes first when the fields are released.
struct ICMPEchoSession::Impl {
  // Borrowed; it supplies the client and, through its configuration, the port.
  ICMPProtocol* protocol;
  Detail::ICMPEchoSettings settings;
  ChildObject<ICMPEchoSessionInfo> info;
};

namespace {

// The port is reached through the protocol's configuration. The reply must carry an id, or
// CreateRemoteObjectWith throws TechnicalError.
Quorvane::RPC::RemoteId CreateSession(ICMPProtocol* protocol, int32_t identifier) {
  const TrellimondPort* port = protocol->ConfigurationGet()->GetTrellimondPort();
  return CreateRemoteObjectWith<Family::CreateSession>(
      protocol->ClientGet(), Quorvane::RPC::makeArguments(port->getRemoteId(), identifier));
}

}  // namespace

// The remote session exists before the body runs, because ClientObject receives the id that
// CreateSession returns.
ICMPEchoSession::ICMPEchoSession(ICMPProtocol* protocol, int32_t identifier)
    : AbstractObject(protocol, "ICMPSession"),
      ClientObject(protocol->ClientGet(), CreateSession(protocol, identifier)),
      impl_(new Impl{protocol, {}, {}}) {
  impl_->settings.identifier = identifier;
  // These values are only local until Initialize sends them: the hop limit 255, the data size 56,
  // the loop count INT64_MAX and the interval 1 s.
  impl_->settings.hop_limit = Family::kDefaultHopLimit;
}

ICMPEchoSession::~ICMPEchoSession() noexcept = default;

// The canonical text goes to the server, but the script's own text is kept, so RemoteAddressGet
// returns what the script wrote. Canonicalisation happens before anything is sent.
void ICMPEchoSession::RemoteAddressSet(const std::string& address) {
  Detail::EchoDestinationSend<Family>(*this, MulticastAddressText::CanonicalIPv4(address), address,
                                      impl_->settings);
}

std::string ICMPEchoSession::RemoteAddressGet() const { return impl_->settings.destination; }

// The TTL is stored in hop_limit, the field that Initialize sends as the hop limit.
void ICMPEchoSession::TtlSet(int32_t ttl) {
  Detail::EchoSettingSend<Family::SetHopLimit>(*this, ttl, impl_->settings.hop_limit);
}

int32_t ICMPEchoSession::TtlGet() const { return impl_->settings.hop_limit; }

// traffic_class stays 0 until a call here is accepted, because Initialize does not send it.
void ICMPEchoSession::TypeOfServiceSet(int32_t type_of_service) {
  Detail::EchoSettingSend<Family::SetTrafficClass>(*this, type_of_service, impl_->settings.traffic_class);
}

int32_t ICMPEchoSession::TypeOfServiceGet() const { return impl_->settings.traffic_class; }

int32_t ICMPEchoSession::IdentifierGet() const { return impl_->settings.identifier; }

void ICMPEchoSession::DataSizeSet(int32_t data_size) {
  // Kept only once the server accepted it, as every other setting: a size
  // it refuses must not show as the session's size.
  Detail::EchoSettingSend<Family::SetDataSize>(*this, data_size, impl_->settings.data_size);
}

int32_t ICMPEchoSession::DataSizeGet() const { return impl_->settings.data_size; }

void ICMPEchoSession::EchoLoopIntervalSet(int64_t interval) {
  Detail::EchoSettingSend<Family::SetEchoLoopInterval>(*this, interval, impl_->settings.loop_interval);
}

int64_t ICMPEchoSession::EchoLoopIntervalGet() const { return impl_->settings.loop_interval; }

void ICMPEchoSession::EchoLoopCountSet(int64_t count) {
  Detail::EchoSettingSend<Family::SetEchoLoopCount>(*this, count, impl_->settings.loop_count);
}

int64_t ICMPEchoSession::EchoLoopCountGet() const { return impl_->settings.loop_count; }

// The actions keep no state; each one waits for the server's reply and throws on refusal.
void ICMPEchoSession::EchoRequestSend() { Detail::EchoActionSend<Family::SendEchoRequest>(*this); }

void ICMPEchoSession::EchoStatsClear() { Detail::EchoActionSend<Family::ClearStats>(*this); }

void ICMPEchoSession::EchoLoopStart() { Detail::EchoActionSend<Family::StartEchoLoop>(*this); }

void ICMPEchoSession::EchoLoopStop() { Detail::EchoActionSend<Family::StopEchoLoop>(*this); }

ICMPProtocol* ICMPEchoSession::GetICMPProtocol() const { return impl_->protocol; }

// The information is created on the first call only; later calls return the same child.
ICMPEchoSessionInfo* ICMPEchoSession::SessionInfoGet() {
  if (impl_->info.empty()) CreateChild<ICMPEchoSessionInfo>(impl_->info, this);
  return impl_->info.get();
}

bool ICMPEchoSession::Initialize() {
  // The settings are sent first, so a refused setting throws before any attribute is registered.
  Detail::EchoSettingsSendInitial<Family>(*this, impl_->settings);
  AttributeRegister("PacketSize", &ICMPEchoSession::DataSizeGet);
  AttributeRegister("DestinationIP", &ICMPEchoSession::RemoteAddressGet);
  return true;
}

bool ICMPEchoSession::Finalize() {
  // The information is released before the session it names is destroyed on the server.
  impl_->info.reset();
  Quorvane::RPC::destroyRemoteObject<Family::DestroySession>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
