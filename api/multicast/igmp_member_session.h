#ifndef TRELLIMOND_API_MULTICAST_IGMP_MEMBER_SESSION_H_
#define TRELLIMOND_API_MULTICAST_IGMP_MEMBER_SESSION_H_

// The base of the IGMP member sessions of versions 1, 2 and 3: the
// membership of a port in one IPv4 multicast group, a remote object that its
// IGMPProtocol creates ("IGMP.CreateSession") and owns. It keeps its version
// and group address, owns an optional session information and, as a
// SchedulableObject, the schedules made for it. Finalising it removes the
// information, then the session ("IGMP.DestroySession", awaited: an error
// ends the step and the holder logs it), then its schedules.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>

#include "api/base/enumerations.h"
#include "api/base/type_name.h"
#include "api/schedule/schedulable_object.h"
#include "rpc/client_object.h"
#include "rpc/ipv4_address.h"
#include "rpc/remote_id.h"

namespace API {
class IGMPMemberSession;
class IGMPMemberSessionInfo;
class IGMPProtocol;
}  // namespace API

namespace Quorvane::Communication::IGMP {
// The server's IGMP versions, 1 to 3, as a session keeps them; named in the
// error for a version outside them.
enum Version : uint8_t {};
}  // namespace Quorvane::Communication::IGMP

TRELLIMOND_TYPE_NAME(API::IGMPMemberSession, "class API::IGMPMemberSession")
TRELLIMOND_TYPE_NAME(Quorvane::Communication::IGMP::Version, "enum Quorvane::Communication::IGMP::Version")

namespace API {

/// An IGMP member session: the membership of a port in one IPv4 multicast
/// group, of IGMP version 1, 2 or 3 (IGMPv1MemberSession,
/// IGMPv2MemberSession, IGMPv3MemberSession). Its IGMPProtocol creates it
/// and owns it; scripts borrow it. Joins, leaves and reports happen on the
/// server.
class IGMPMemberSession : public SchedulableObject, public Quorvane::RPC::ClientObject<IGMPMemberSession> {
 public:
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IGMPMemberSession() noexcept override;

  /// The multicast group of the session, in dotted decimal without leading
  /// zeros (the text given to the protocol, as the library read it). Sends
  /// nothing.
  ///
  /// :return: the group address
  /// :rtype: str
  std::string MulticastAddressGet() const;
  /// The IGMP version of the session. Sends nothing.
  ///
  /// :return: IGMPVersion_IGMPv1, IGMPVersion_IGMPv2 or IGMPVersion_IGMPv3
  /// :rtype: int
  /// :raises RuntimeError: "...InvalidEnumException...
  ///     Quorvane::Communication::IGMP::Version: <n>" for a version kept
  ///     outside 1 to 3
  IGMPVersion VersionGet() const;
  /// The IGMP counters of the session, created on the server on the first
  /// call ("IGMP.SessionInfo.CreateMemberInfo", then a first reading) and
  /// the same object afterwards.
  ///
  /// :return: the session information, owned by the session (borrowed)
  /// :rtype: IGMPMemberSessionInfo
  /// :raises TrellimondAPIException: what the creation or the first reading
  ///     raises; nothing stays behind and the next call tries again
  IGMPMemberSessionInfo* SessionInfoGet();
  /// Removes the session's counters: they are destroyed on the server
  /// ("IGMP.SessionInfo.Destroy") and deleted; the next SessionInfoGet makes
  /// new ones.
  ///
  /// :param info: the session information to remove
  /// :raises RuntimeError: "...: value not set." when the session has none,
  ///     "IGMPMemberSession: IGMPMemberSessionInfo not registered." for the
  ///     information of another session (nothing changes)
  void SessionInfoDestroy(IGMPMemberSessionInfo& info);

 protected:
  // The session `id` of IGMP version `version` (1 to 3) for the group
  // `group` that `protocol` (its parent, whose client serves) has just
  // created on the server. Sends nothing.
  IGMPMemberSession(IGMPProtocol* protocol, Quorvane::RPC::RemoteId id, uint8_t version,
                    const Quorvane::IPv4Address& group);

  // Sends `Command` [session id] and waits. Throws what the command throws.
  template <class Command>
  void SessionCommandSend() const {
    Quorvane::RPC::perform<Command>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                                    &Quorvane::RPC::AbstractClientObject::CheckReply);
  }

  // Registers "MulticastAddress" and "Version". Returns true; sends nothing.
  bool Initialize() override;
  // Releases the session information, sends "IGMP.DestroySession" and waits
  // (an error propagates from here), then releases the schedules. Returns
  // true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_MEMBER_SESSION_H_
