/*
 * Keeps a snapshot of a server-side DHCPv6 session-information object, like the DHCPv4 one but
 * without lease fields. Construction creates the remote object through the owning DHCPv6Protocol
 * and stores one statistics reply in DHCPSessionCounters. Every getter reads that snapshot and
 * sends nothing; only RefreshImpl sends a command. Finalize drops the snapshot, and no getter may
 * run after it.
 */
#include "api/layers/dhcpv6_session_info.h"

#include "api/commands/dhcpv6.h"
#include "api/layers/dhcp_session_counters.h"
#include "api/layers/dhcpv6_protocol.h"
#include "api/layers/remote_settings.h"
#include "api/server/create_remote_object.h"

namespace API {

namespace Command = Quorvane::Communication::DHCPv6::SessionInfo;

// The snapshot sits behind a pointer so Finalize can release it independently of the object.
struct DHCPv6SessionInfo::Impl {
  DHCPSessionCounters counters;
};

// The create command runs through `protocol` while the ClientObject base is built, before impl_
// exists.
DHCPv6SessionInfo::DHCPv6SessionInfo(DHCPv6Protocol* protocol)
    : AbstractObject(protocol, "DHCPv6SessionInfo"),
      ClientObject(*protocol, CreateRemoteObject<Command::CreateSessionInfo>(*protocol)),
      impl_(new Impl()) {
  // Runs after impl_ is allocated because the reply is stored into impl_->counters; a failure
  // aborts construction.
  RefreshImpl();
}

DHCPv6SessionInfo::~DHCPv6SessionInfo() noexcept = default;

int64_t DHCPv6SessionInfo::TxGet() const { return impl_->counters.Get("Tx"); }

int64_t DHCPv6SessionInfo::RxGet() const { return impl_->counters.Get("Rx"); }

// The keys must match those of the statistics reply, or the getter reports the counter
// unavailable.
int64_t DHCPv6SessionInfo::SolicitTimestampLastGet() const { return impl_->counters.Get("Solicit.Timestamp.Last"); }

int64_t DHCPv6SessionInfo::AdvertiseTimestampLastGet() const {
  return impl_->counters.Get("Advertise.Timestamp.Last");
}

int64_t DHCPv6SessionInfo::RequestTimestampLastGet() const { return impl_->counters.Get("Request.Timestamp.Last"); }

int64_t DHCPv6SessionInfo::ReplyTimestampLastGet() const { return impl_->counters.Get("Reply.Timestamp.Last"); }

int64_t DHCPv6SessionInfo::RefreshTimestampGet() const { return impl_->counters.RefreshTimestampGet(); }

void DHCPv6SessionInfo::RefreshImpl() {
  // checkReplyValue only extracts the reply value; Replace decodes it and keeps the old counters
  // on failure.
  impl_->counters.Replace(RemoteSettings::Ask<Command::GetCurrentStats>(*this, &Quorvane::RPC::checkReplyValue));
}

bool DHCPv6SessionInfo::Initialize() {
  // All seven attributes read the kept snapshot, so describing the object sends no command.
  AttributeRegister("Refresh timestamp", &DHCPv6SessionInfo::RefreshTimestampGet);
  AttributeRegister("Rx", &DHCPv6SessionInfo::RxGet);
  AttributeRegister("Tx", &DHCPv6SessionInfo::TxGet);
  AttributeRegister("Solicit.Timestamp.Last", &DHCPv6SessionInfo::SolicitTimestampLastGet);
  AttributeRegister("Advertise.Timestamp.Last", &DHCPv6SessionInfo::AdvertiseTimestampLastGet);
  AttributeRegister("Request.Timestamp.Last", &DHCPv6SessionInfo::RequestTimestampLastGet);
  AttributeRegister("Reply.Timestamp.Last", &DHCPv6SessionInfo::ReplyTimestampLastGet);
  return true;
}

bool DHCPv6SessionInfo::Finalize() {
  // Leaves impl_ null; the getters dereference it afterwards.
  impl_.reset();
  return true;
}

}  // namespace API
