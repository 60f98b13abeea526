/*
 * Wraps a server-side DHCPv4 session-information object. The constructor creates it through the
 * owning protocol's client and at once stores one statistics snapshot in the DHCPSessionCounters
 * held by Impl. The counter and time-stamp getters read only that snapshot by key, while the
 * option, address, lease and transaction-id getters each send their own command on every call.
 * Initialize exposes both kinds as attributes, and Finalize drops the snapshot, so no getter that
 * reads impl_ may run after it.
 */
#include "api/layers/dhcpv4_session_info.h"

#include "api/base/units.h"
#include "api/commands/dhcpv4.h"
#include "api/layers/dhcp_session_counters.h"
#include "api/layers/dhcpv4_protocol.h"
#include "api/layers/remote_settings.h"
#include "api/server/create_remote_object.h"

namespace API {

namespace Command = Quorvane::Communication::DHCPv4::SessionInfo;

namespace {

// Decoder handed to RemoteSettings::Ask for the options command: checkReplyValue takes the value
// out of the reply, and readMapAttribute fills the option-number-to-text map from it.
std::map<int64_t, std::string> ReadOptions(const Quorvane::RPC::Client& client, const std::string& payload) {
  std::map<int64_t, std::string> options;
  Quorvane::RPC::readMapAttribute(Quorvane::RPC::checkReplyValue(client, payload), options);
  return options;
}

}  // namespace

// Holds only the kept snapshot; keeping it behind a pointer lets Finalize release it while the
// object itself lives on.
struct DHCPv4SessionInfo::Impl {
  DHCPSessionCounters counters;
};

// Base order matters: the remote id passed to ClientObject comes from the create command sent
// through `protocol`, and impl_ exists before the body runs.
DHCPv4SessionInfo::DHCPv4SessionInfo(DHCPv4Protocol* protocol)
    : AbstractObject(protocol, "DHCPv4SessionInfo"),
      ClientObject(*protocol, CreateRemoteObject<Command::CreateSessionInfo>(*protocol)),
      impl_(new Impl()) {
  // Must follow the allocation of impl_, since the reply is written into impl_->counters; a throw
  // here unwinds the whole construction.
  RefreshImpl();
}

DHCPv4SessionInfo::~DHCPv4SessionInfo() noexcept = default;

// Each counter getter looks up its key in the snapshot, so these strings must match the keys of
// the statistics reply.
int64_t DHCPv4SessionInfo::TxGet() const { return impl_->counters.Get("Tx"); }

int64_t DHCPv4SessionInfo::RxGet() const { return impl_->counters.Get("Rx"); }

int64_t DHCPv4SessionInfo::DiscoverTimestampLastGet() const {
  return impl_->counters.Get("Discover.Timestamp.Last");
}

int64_t DHCPv4SessionInfo::OfferTimestampLastGet() const { return impl_->counters.Get("Offer.Timestamp.Last"); }

int64_t DHCPv4SessionInfo::RequestTimestampLastGet() const { return impl_->counters.Get("Request.Timestamp.Last"); }

int64_t DHCPv4SessionInfo::AckTimestampLastGet() const { return impl_->counters.Get("Ack.Timestamp.Last"); }

int64_t DHCPv4SessionInfo::RefreshTimestampGet() const { return impl_->counters.RefreshTimestampGet(); }

// Sends GetDHCPOptions at every call; nothing about the options is kept on the client side.
std::map<int64_t, std::string> DHCPv4SessionInfo::DHCPOptionGet() const {
  return RemoteSettings::Ask<Command::GetDHCPOptions>(*this, &ReadOptions);
}

std::string DHCPv4SessionInfo::SiAddrGet() const { return RemoteSettings::GetString<Command::GetSiAddr>(*this); }

std::string DHCPv4SessionInfo::GiAddrGet() const { return RemoteSettings::GetString<Command::GetGiAddr>(*this); }

std::string DHCPv4SessionInfo::DHCPServerAddrGet() const {
  return RemoteSettings::GetString<Command::GetDHCPServerAddr>(*this);
}

int64_t DHCPv4SessionInfo::LeaseTimeGet() const { return RemoteSettings::GetInt64<Command::GetLeaseTime>(*this); }

// The cast wraps modulo 2^32: a server INT32 of -1 becomes 4294967295, and 5 stays 5.
uint32_t DHCPv4SessionInfo::TransactionIDGet() const {
  // A transaction id is unsigned: the INT32 carries its bits.
  return static_cast<uint32_t>(RemoteSettings::GetInt32<Command::GetTransactionID>(*this));
}

// Ask only takes the reply value out with checkReplyValue; decoding it into counters is left to
// Replace.
void DHCPv4SessionInfo::RefreshImpl() {
  impl_->counters.Replace(RemoteSettings::Ask<Command::GetCurrentStats>(*this, &Quorvane::RPC::checkReplyValue));
}

bool DHCPv4SessionInfo::Initialize() {
  AttributeRegister("Refresh timestamp", &DHCPv4SessionInfo::RefreshTimestampGet);
  AttributeRegister("Rx", &DHCPv4SessionInfo::RxGet);
  AttributeRegister("Tx", &DHCPv4SessionInfo::TxGet);
  AttributeRegister("SiAddr", &DHCPv4SessionInfo::SiAddrGet);
  AttributeRegister("GiAddr", &DHCPv4SessionInfo::GiAddrGet);
  AttributeRegister("DHCPServer", &DHCPv4SessionInfo::DHCPServerAddrGet);
  // The lease time is shown as Duration text, not as raw nanoseconds, and every description sends
  // GetLeaseTime again.
  AttributeRegister("LeaseTime", [this] { return Duration(LeaseTimeGet()).toString(); });
  AttributeRegister("TransactionID", &DHCPv4SessionInfo::TransactionIDGet);
  AttributeRegister("Discover.Timestamp.Last", &DHCPv4SessionInfo::DiscoverTimestampLastGet);
  AttributeRegister("Offer.Timestamp.Last", &DHCPv4SessionInfo::OfferTimestampLastGet);
  AttributeRegister("Request.Timestamp.Last", &DHCPv4SessionInfo::RequestTimestampLastGet);
  AttributeRegister("Ack.Timestamp.Last", &DHCPv4SessionInfo::AckTimestampLastGet);
  return true;
}

// After this reset, impl_ is null, and every counter getter dereferences it.
bool DHCPv4SessionInfo::Finalize() {
  impl_.reset();
  return true;
}

}  // namespace API
