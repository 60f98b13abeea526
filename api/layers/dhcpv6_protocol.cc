/*
 * Client-side handle of a remote DHCPv6 client, forwarding exchanges, release, policy and
 * per-stage retransmission settings as commands through RemoteSettings or PendingCall.
 * SettingValue picks a 64-bit or 32-bit read, and the text form, from each setting's declared
 * type. The TRELLIMOND_DHCPV6_STAGE_SETTINGS list is expanded twice: once to define every setter
 * and getter pair, and once in Initialize to register the same pairs as attributes, so one list
 * entry yields both. The only client-side state lives in Impl: the background exchange not yet
 * collected, and the session information built on first request.
 */
#include "api/layers/dhcpv6_protocol.h"

#include <string>
#include <utility>

#include "api/base/child_object.h"
#include "api/base/units.h"
#include "api/commands/dhcpv6.h"
#include "api/layers/dhcpv6_session_info.h"
#include "api/layers/ipv6_configuration.h"
#include "api/layers/pending_call.h"
#include "api/layers/remote_settings.h"
#include "api/layers/retransmission_policy_code.h"

namespace API {

namespace Command = Quorvane::Communication::DHCPv6;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;

namespace {

// A stage setting read from the server: 64-bit times and 32-bit counts.
template <class Type>
struct SettingValue;
// Used for stage settings declared as int64_t: the times in nanoseconds.
template <>
struct SettingValue<int64_t> {
  // Templated on the command so the setting macro can pass the matching Get command for each
  // entry.
  template <class Command>
  static int64_t Get(const AbstractClientObject& object) {
    return RemoteSettings::GetInt64<Command>(object);
  }
  // Times print in the text form of a Duration ("3.00s").
  static std::string Text(int64_t nanoseconds) { return Duration(nanoseconds).toString(); }
};
// Used for stage settings declared as int32_t: the retransmission counts.
template <>
struct SettingValue<int32_t> {
  template <class Command>
  static int32_t Get(const AbstractClientObject& object) {
    return RemoteSettings::GetInt32<Command>(object);
  }
  // Counts print as plain decimals, so a count of 4 becomes "4".
  static std::string Text(int32_t count) { return std::to_string(count); }
};

}  // namespace

// Released from the last field to the first: the session information, then
// the uncollected exchange.
struct DHCPv6Protocol::Impl {
  // Empty until PerformAsync stores an exchange; Perform then waits on this one instead of sending
  // a new command.
  PendingCall<void> perform;
  ChildObject<DHCPv6SessionInfo> session_info;
};

// Only wraps the given id; both Impl fields start empty.
DHCPv6Protocol::DHCPv6Protocol(IPv6Configuration* configuration, Quorvane::RPC::RemoteId id)
    : AbstractObject(configuration, "DHCPv6"), ClientObject(*configuration, std::move(id)), impl_(new Impl()) {}

DHCPv6Protocol::~DHCPv6Protocol() noexcept = default;

void DHCPv6Protocol::Perform() {
  // The arguments and the reply check match PerformAsync, so a collected background exchange
  // reports the same errors as a direct one.
  PendingCall<void>::WaitOrCall<Command::Perform>(impl_->perform, getClient(), makeObjectArguments(getRemoteId()),
                                                  &AbstractClientObject::CheckReply);
}

void DHCPv6Protocol::PerformAsync() {
  // Replaces an uncollected exchange, whose reply is then read by nobody.
  impl_->perform = PendingCall<void>::Start<Command::Perform>(getClient(), makeObjectArguments(getRemoteId()),
                                                              &AbstractClientObject::CheckReply);
}

// Sends only the client's id; the server decides what is released.
void DHCPv6Protocol::Release() { RemoteSettings::Send<Command::Release>(*this); }

void DHCPv6Protocol::ReleaseEnable(bool enable) { RemoteSettings::Set<Command::SetReleaseEnabled>(*this, enable); }

bool DHCPv6Protocol::ReleaseIsEnabled() const { return RemoteSettings::GetBool<Command::GetReleaseEnabled>(*this); }

void DHCPv6Protocol::RetransmissionPolicySet(RetransmissionPolicy policy) {
  // Unknown and numbers outside the enumeration are refused before anything
  // is sent, as the DHCPv4 client does, rather than dropped silently.
  RemoteSettings::Set<Command::SetRetransmissionPolicy>(*this, RetransmissionPolicyCode::Of(policy));
}

RetransmissionPolicy DHCPv6Protocol::RetransmissionPolicyGet() const {
  // The server's raw INT32 code is mapped back to the enumeration by PolicyOf.
  return RetransmissionPolicyCode::PolicyOf(RemoteSettings::GetInt32<Command::GetRetransmissionPolicy>(*this));
}

// For an entry (Stage, Setting, Type), this defines Stage##Setting##Set, which passes the value on
// unchanged, and Stage##Setting##Get, whose read width follows Type through SettingValue.
#define TRELLIMOND_DHCPV6_DEFINE_SETTING(Stage, Setting, Type)                      \
  void DHCPv6Protocol::Stage##Setting##Set(Type value) {                            \
    RemoteSettings::Set<Command::Set##Stage##Setting>(*this, value);                \
  }                                                                                 \
  Type DHCPv6Protocol::Stage##Setting##Get() const {                                \
    return SettingValue<Type>::template Get<Command::Get##Stage##Setting>(*this);   \
  }
TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_DHCPV6_DEFINE_SETTING)
#undef TRELLIMOND_DHCPV6_DEFINE_SETTING

DHCPv6SessionInfo* DHCPv6Protocol::DHCPv6SessionInfoGet() {
  // If the constructor throws, reset is never reached and the field stays empty, so the next call
  // tries the two commands again.
  if (impl_->session_info.empty()) impl_->session_info.reset(new DHCPv6SessionInfo(this));
  return impl_->session_info.get();
}

bool DHCPv6Protocol::Initialize() {
  AttributeRegister("RetransmissionPolicy",
                    [this] { return ConvertRetransmissionPolicyToString(RetransmissionPolicyGet()); });
#define TRELLIMOND_DHCPV6_REGISTER_SETTING(Stage, Setting, Type) \
  AttributeRegister(#Stage #Setting, [this] { return SettingValue<Type>::Text(Stage##Setting##Get()); });
  TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_DHCPV6_REGISTER_SETTING)
#undef TRELLIMOND_DHCPV6_REGISTER_SETTING
  return true;
}

bool DHCPv6Protocol::Finalize() {
  // Destroys the Impl fields in reverse order: the session information first, then the pending
  // exchange, whose reply is never read.
  impl_.reset();
  return true;
}

}  // namespace API
