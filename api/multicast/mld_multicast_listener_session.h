#ifndef TRELLIMOND_API_MULTICAST_MLD_MULTICAST_LISTENER_SESSION_H_
#define TRELLIMOND_API_MULTICAST_MLD_MULTICAST_LISTENER_SESSION_H_

// The base of the MLD listener sessions of versions 1 and 2: one IPv6
// multicast group that a port listens to, a remote object that its
// MLDProtocol creates ("MLD.CreateSession") and owns. It keeps its version
// and group address and owns an optional session information.
//
// Schedules: besides those of its SchedulableObject list (made through the
// factory, ScheduleAdd<T>()), a session keeps track of the MLD schedules
// that scripts make for it with their constructors and own. Those are its
// children while both live; a script deleting one removes it from the
// server; when the session goes first, it removes them from the server and
// detaches them, so that any later use raises SessionUnavailable instead of
// reaching a session that no longer exists.
//
// Finalising it removes the information, then the session
// ("MLD.DestroySession", awaited: an error ends the step and the holder logs
// it), then its schedules of both kinds.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>

#include "api/base/enumerations.h"
#include "api/base/type_name.h"
#include "api/schedule/schedulable_object.h"
#include "rpc/client_object.h"
#include "rpc/ipv6_address.h"
#include "rpc/remote_id.h"

namespace API {
class MLDMulticastListenerSession;
class MLDMulticastListenerSessionInfo;
class MLDProtocol;
class Schedule;
}  // namespace API

namespace Quorvane::Communication::MLD {
// The server's MLD versions, 1 and 2, as a session keeps them; named in the
// error for a version outside them.
enum Version : uint8_t {};
}  // namespace Quorvane::Communication::MLD

TRELLIMOND_TYPE_NAME(API::MLDMulticastListenerSession, "class API::MLDMulticastListenerSession")
TRELLIMOND_TYPE_NAME(Quorvane::Communication::MLD::Version, "enum Quorvane::Communication::MLD::Version")

namespace API {

/// An MLD listener session: one IPv6 multicast group that a port listens to,
/// with MLD version 1 or 2 (MLDv1MulticastListenerSession,
/// MLDv2MulticastListenerSession). Its MLDProtocol creates it and owns it;
/// scripts borrow it. Reports and answers to queries happen on the server.
class MLDMulticastListenerSession : public SchedulableObject,
                                    public Quorvane::RPC::ClientObject<MLDMulticastListenerSession> {
 public:
  // Detaches the schedules it still tracks (see above). noexcept: it
  // overrides the non-throwing destructors of the client-object interfaces.
  ~MLDMulticastListenerSession() noexcept override;

  /// The multicast group of the session in the full form: eight groups of
  /// four lower-case hexadecimal digits ("ff02::1" gives
  /// "ff02:0000:0000:0000:0000:0000:0000:0001"). Sends nothing.
  ///
  /// :return: the group address
  /// :rtype: str
  std::string MulticastAddressGet() const;
  /// The MLD version of the session. Sends nothing.
  ///
  /// :return: MLDVersion_MLDv1 or MLDVersion_MLDv2
  /// :rtype: int
  /// :raises RuntimeError: "...InvalidEnumException...
  ///     Quorvane::Communication::MLD::Version: <n>" for a version kept
  ///     outside 1 and 2
  MLDVersion VersionGet() const;
  /// The MLD counters of the session, created on the server on the first
  /// call ("MLD.SessionInfo.CreateSessionInfo", then a first reading) and
  /// the same object afterwards.
  ///
  /// :return: the session information, owned by the session (borrowed)
  /// :rtype: MLDMulticastListenerSessionInfo
  /// :raises TrellimondAPIException: what the creation or the first reading
  ///     raises; nothing stays behind and the next call tries again
  MLDMulticastListenerSessionInfo* SessionInfoGet();
  /// Removes the session's counters: they are destroyed on the server
  /// ("MLD.SessionInfo.Destroy") and deleted; the next SessionInfoGet makes
  /// new ones.
  ///
  /// :param info: the session information to remove
  /// :raises RuntimeError: "...: value not set." when the session has none,
  ///     "MLDMulticastListenerSession: MLDMulticastListenerSessionInfo not
  ///     registered." for the information of another session (nothing
  ///     changes)
  void SessionInfoDestroy(MLDMulticastListenerSessionInfo& info);

  // Called by the constructor of an MLD schedule of this session: the
  // session detaches `schedule` when it goes first. REQUIRES: `schedule` is
  // a child of this session and calls ScheduleUntrack before it goes.
  void ScheduleTrack(Schedule* schedule);
  // Forgets `schedule`; one not tracked is ignored.
  void ScheduleUntrack(const Schedule* schedule);

 protected:
  // The session `id` of MLD version `version` (1 or 2) for the group
  // `group` that `protocol` (its parent, whose client serves) has just
  // created on the server. Sends nothing.
  MLDMulticastListenerSession(MLDProtocol* protocol, Quorvane::RPC::RemoteId id, uint8_t version,
                              const Quorvane::IPv6Address& group);

  // Sends `Command` [session id] and waits. Throws what the command throws.
  template <class Command>
  void SessionCommandSend() const {
    Quorvane::RPC::perform<Command>(getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()),
                                    &Quorvane::RPC::AbstractClientObject::CheckReply);
  }

  // Registers "MulticastAddress" and "Version". Returns true; sends nothing.
  bool Initialize() override;
  // Releases the session information, sends "MLD.DestroySession" and waits
  // (an error propagates from here), then releases the schedules of its
  // list and detaches the tracked ones. Returns true.
  bool Finalize() override;

 private:
  void TrackedSchedulesDetach() noexcept;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLD_MULTICAST_LISTENER_SESSION_H_
