/*
 * Drives a DHCPv4 client that lives on the server, through its remote id. Settings go through
 * RemoteSettings: getters ask the server and setters send, with nothing cached. The only local
 * state is the Impl, which holds a pending Perform exchange shared by the blocking and background
 * calls and a session information built on first request. Finalize drops both without telling the
 * server.
 */
#include "api/layers/dhcpv4_protocol.h"

#include <utility>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/base/units.h"
#include "api/commands/dhcpv4.h"
#include "api/layers/dhcpv4_session_info.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/pending_call.h"
#include "api/layers/remote_settings.h"
#include "api/layers/retransmission_policy_code.h"

namespace API {

namespace Command = Quorvane::Communication::DHCPv4;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;

// Released from the last field to the first: the session information, then
// the uncollected exchange.
struct DHCPv4Protocol::Impl {
  // Shared by Perform and PerformAsync: it holds a started exchange until a blocking call collects
  // its reply.
  PendingCall<void> perform;
  ChildObject<DHCPv4SessionInfo> session_info;
};

DHCPv4Protocol::DHCPv4Protocol(IPv4Configuration* configuration, Quorvane::RPC::RemoteId id)
    : AbstractObject(configuration, "DHCPv4"), ClientObject(*configuration, std::move(id)), impl_(new Impl()) {}

DHCPv4Protocol::~DHCPv4Protocol() noexcept = default;

void DHCPv4Protocol::Perform() {
  // Collects an exchange that PerformAsync left pending instead of sending a second Perform;
  // otherwise it sends one and waits for its reply.
  PendingCall<void>::WaitOrCall<Command::Perform>(impl_->perform, getClient(), makeObjectArguments(getRemoteId()),
                                                  &AbstractClientObject::CheckReply);
}

void DHCPv4Protocol::PerformAsync() {
  // Sends nothing while an exchange is already pending, so repeated calls start only one exchange.
  PendingCall<void>::StartUnlessPending<Command::Perform>(impl_->perform, getClient(),
                                                          makeObjectArguments(getRemoteId()),
                                                          &AbstractClientObject::CheckReply);
}

void DHCPv4Protocol::Release() { RemoteSettings::Send<Command::Release>(*this); }

void DHCPv4Protocol::BroadcastFlagEnable(bool enable) {
  // Checked against the server's command list before anything is sent, so an older server fails
  // here with UnsupportedFeature rather than on the wire.
  if (!getClient().hasCommand(Quorvane::RPC::commandName<Command::SetBroadcastFlag>())) {
    throw UnsupportedFeature("Unable to configure the Broadcast flag in DHCP.  Please update your server.");
  }
  RemoteSettings::Set<Command::SetBroadcastFlag>(*this, enable);
}

bool DHCPv4Protocol::BroadcastFlagIsEnabled() const {
  // Servers without the command always use the flag.
  if (!getClient().hasCommand(Quorvane::RPC::commandName<Command::GetBroadcastFlag>())) return true;
  return RemoteSettings::GetBool<Command::GetBroadcastFlag>(*this);
}

void DHCPv4Protocol::ReleaseEnable(bool enable) { RemoteSettings::Set<Command::SetReleaseEnabled>(*this, enable); }

bool DHCPv4Protocol::ReleaseIsEnabled() const { return RemoteSettings::GetBool<Command::GetReleaseEnabled>(*this); }

void DHCPv4Protocol::RetransmissionPolicySet(RetransmissionPolicy policy) {
  // The policy is turned into its code before Set runs, so a value that Of refuses throws before
  // any command goes out.
  RemoteSettings::Set<Command::SetRetransmissionPolicy>(*this, RetransmissionPolicyCode::Of(policy));
}

RetransmissionPolicy DHCPv4Protocol::RetransmissionPolicyGet() const {
  // A code the library does not map comes back as RetransmissionPolicy_Unknown.
  return RetransmissionPolicyCode::PolicyOf(RemoteSettings::GetInt32<Command::GetRetransmissionPolicy>(*this));
}

void DHCPv4Protocol::DiscoverInitialTimeoutSet(int64_t timeout) {
  RemoteSettings::Set<Command::SetInitialDiscoverTimeout>(*this, timeout);
}

int64_t DHCPv4Protocol::DiscoverInitialTimeoutGet() const {
  return RemoteSettings::GetInt64<Command::GetInitialDiscoverTimeout>(*this);
}

void DHCPv4Protocol::DiscoverMaxRetriesSet(int32_t retries) {
  RemoteSettings::Set<Command::SetMaximumDiscoverRetries>(*this, retries);
}

int32_t DHCPv4Protocol::DiscoverMaxRetriesGet() const {
  return RemoteSettings::GetInt32<Command::GetMaximumDiscoverRetries>(*this);
}

void DHCPv4Protocol::RequestInitialTimeoutSet(int64_t timeout) {
  RemoteSettings::Set<Command::SetInitialRequestTimeout>(*this, timeout);
}

int64_t DHCPv4Protocol::RequestInitialTimeoutGet() const {
  return RemoteSettings::GetInt64<Command::GetInitialRequestTimeout>(*this);
}

void DHCPv4Protocol::RequestMaxRetriesSet(int32_t retries) {
  RemoteSettings::Set<Command::SetMaximumRequestRetries>(*this, retries);
}

int32_t DHCPv4Protocol::RequestMaxRetriesGet() const {
  return RemoteSettings::GetInt32<Command::GetMaximumRequestRetries>(*this);
}

DHCPv4SessionInfo* DHCPv4Protocol::DHCPv4SessionInfoGet() {
  // If the constructor throws, reset is never reached and the slot stays empty, so the next call
  // tries again. After that, each call returns the same object.
  if (impl_->session_info.empty()) impl_->session_info.reset(new DHCPv4SessionInfo(this));
  return impl_->session_info.get();
}

bool DHCPv4Protocol::Initialize() {
  // Each attribute calls its getter when a description is built, so every description asks the
  // server. Durations are nanoseconds formatted by Duration, and flags are "1" or "0".
  AttributeRegister("RetransmissionPolicy",
                    [this] { return ConvertRetransmissionPolicyToString(RetransmissionPolicyGet()); });
  AttributeRegister("InitialDiscoverTimeout", [this] { return Duration(DiscoverInitialTimeoutGet()).toString(); });
  AttributeRegister("MaximumDiscoverRetries", &DHCPv4Protocol::DiscoverMaxRetriesGet);
  AttributeRegister("InitialRequestTimeout", [this] { return Duration(RequestInitialTimeoutGet()).toString(); });
  AttributeRegister("MaximumRequestRetries", &DHCPv4Protocol::RequestMaxRetriesGet);
  AttributeRegister("BroadcastFlag.Enabled", [this] { return std::string(BroadcastFlagIsEnabled() ? "1" : "0"); });
  AttributeRegister("Release.Enabled", [this] { return std::string(ReleaseIsEnabled() ? "1" : "0"); });
  return true;
}

bool DHCPv4Protocol::Finalize() {
  // Destroys the session information, then the pending exchange, whose reply is dropped. impl_ is
  // null afterwards.
  impl_.reset();
  return true;
}

}  // namespace API
