#ifndef TRELLIMOND_API_SCHEDULE_SCHEDULE_GROUP_H_
#define TRELLIMOND_API_SCHEDULE_SCHEDULE_GROUP_H_

// A set of scheduled actions that a script prepares, starts and stops
// together, across servers, with one command per server. Its members are
// schedules, HTTP clients and streams; it borrows them and never creates,
// finalises or deletes them. The group exists only in the library: a server
// learns of it only through "ScheduleGroup.Prepare", "ScheduleGroup.Start"
// and "ScheduleGroup.Stop", each carrying the RemoteIds of the members on
// that server. The root creates and owns the groups.
//
// Status machine (a refused step throws ScheduleNotPrepared and changes
// nothing):
//   status       MembersAdd         Prepare            Start          Stop
//   configure    add, configure     send, prepared     refused        refused
//   prepared     add, configure     send, prepared     send, started  refused
//   started      refused            send, prepared     refused        send, stopped
//   stopped      add, configure     send, prepared     refused        refused
// MembersRemove, MembersClear and descriptions never change the status.
//
// Order: each kind of member is kept in the order of its objects' instance
// ids (the order in which the objects were created), servers in the order
// of theirs, so commands and descriptions do not depend on addresses.
//
// Members leave every group that holds them when they are destroyed (see
// GroupSchedulableObject), so a group never reaches a destroyed member.
//
// Thread-safety: not thread-safe; the caller's thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/meta_data.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/schedule_group_status.h"

namespace API {
class GroupSchedulableObject;
class HTTPClient;
class Schedule;
class ScheduleGroup;
class Stream;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::ScheduleGroup, "class API::ScheduleGroup")

namespace API {

/// A set of schedules, HTTP clients and streams that a script prepares,
/// starts and stops together, across servers, with one command per server.
/// The root creates and owns the groups (Trellimond.ScheduleGroupCreate);
/// a group borrows its members and exists only in the library. Its status
/// (ScheduleGroupStatus_*) starts at configure: Prepare is allowed in every
/// status and leads to prepared, Start only from prepared to started, Stop
/// only from started to stopped, and MembersAdd, refused while started,
/// leads back to configure. A refused step raises ConfigError and changes
/// nothing.
class ScheduleGroup : public AbstractObject, public proxy::Proxiable<ScheduleGroup> {
  TRELLIMOND_OBJECT_TYPE(ScheduleGroup)

 public:
  // An empty group named "ScheduleGroup" under `root`, in status configure.
  explicit ScheduleGroup(MetaData* root);
  // Clears the group link of every member and forgets the members.
  ~ScheduleGroup() noexcept(false) override;

  /// Where the group stands. Sends nothing.
  ///
  /// :return: ScheduleGroupStatus_Configuration (0), _Prepared (1),
  ///     _Started (2) or _Stopped (3)
  /// :rtype: int
  ScheduleGroupStatus StatusGet() const;

  /// Adds a member and sets the status to configure, also when `member` was
  /// in the group already (it stays there once). Members are kept by kind,
  /// each kind in the order its objects were created. Adding does not set
  /// the member's group link.
  ///
  /// :param member: a Schedule, HTTPClient or Stream
  /// :raises ConfigError: "You must prepare the ScheduleGroup before trying
  ///     to start it" when the group is started; nothing changes then
  void MembersAdd(Schedule& member);
  void MembersAdd(HTTPClient& member);
  void MembersAdd(Stream& member);

  /// Takes a member out of the group and clears its group link (whichever
  /// group the link names); an object that the group does not hold changes
  /// nothing. The status stays.
  ///
  /// :param member: a Schedule, HTTPClient or Stream, or any
  ///     GroupSchedulableObject
  void MembersRemove(Schedule& member);
  void MembersRemove(HTTPClient& member);
  void MembersRemove(Stream& member);
  void MembersRemove(GroupSchedulableObject& member);

  /// Takes every member out of the group and clears their group links. The
  /// status stays.
  void MembersClear();

  /// The members that are HTTP clients or streams; schedules are members
  /// too but are not listed.
  ///
  /// :return: the HTTP clients, then the streams, each kind in the order its
  ///     objects were created, as AbstractObject handles (borrowed)
  /// :rtype: tuple
  std::vector<AbstractObject*> MembersGet() const;
  /// The number of members that MembersGet lists (schedules are not
  /// counted).
  ///
  /// :return: the number of HTTP clients and streams in the group
  /// :rtype: int
  size_t MembersLengthGet() const;

  /// Prepares the members: sends "ScheduleGroup.Prepare" to every server
  /// that has members, one command per server carrying the ids of its
  /// members, servers in the order they were added, each reply awaited
  /// before the next; then the status becomes prepared. Allowed in every
  /// status; a group without members sends nothing. When a server fails,
  /// the servers after it get nothing, those before it keep the effect, and
  /// the status stays as it was.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  /// :raises RuntimeError: "std::runtime_error: There is no server" for a
  ///     member on no server, before anything is sent
  void Prepare();
  /// Starts the members, as Prepare does with "ScheduleGroup.Start"; the
  /// status becomes started.
  ///
  /// :raises ConfigError: "You must prepare the ScheduleGroup before trying
  ///     to start it", sending nothing, unless the group is prepared
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  void Start();
  /// Stops the members, as Prepare does with "ScheduleGroup.Stop"; the
  /// status becomes stopped.
  ///
  /// :raises ConfigError: "You must prepare the ScheduleGroup before trying
  ///     to start it", sending nothing, unless the group is started
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  void Stop();

 protected:
  // The kinds of member, in the order in which the group commands collect
  // them. Each kind of member class has its MembersAdd and MembersRemove
  // overloads, which file it here under its kind.
  enum class MemberKind { kStream, kHTTPClient, kSchedule };
  static constexpr size_t kMemberKindCount = 3;

  // MembersAdd for a member of `kind`; `object` is the member as a tree
  // object (the same object).
  void MemberInsert(MemberKind kind, GroupSchedulableObject& member, AbstractObject& object);
  // MembersRemove for a member of any kind.
  void MemberErase(GroupSchedulableObject& member);

  // Registers "Number of members" and "Status"; returns true.
  bool Initialize() override;
  // Clears the members' group links and forgets them; sends nothing.
  // Returns true.
  bool Finalize() override;

 private:
  friend class GroupSchedulableObject;
  struct Impl;

  // Throws ScheduleNotPrepared unless the status is `required`.
  void RequireStatus(ScheduleGroupStatus required) const;
  // Sends Command to every server with members, then sets `next`.
  template <class Command>
  void SendToServers(ScheduleGroupStatus next);
  // Unlinks every member, leaves its memberships and empties the sets.
  void ReleaseMembers() noexcept;
  // Called by a member being destroyed: drops it by address without reading
  // it.
  void MemberDestroyed(const GroupSchedulableObject* member) noexcept;

  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SCHEDULE_SCHEDULE_GROUP_H_
