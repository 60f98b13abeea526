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

class ScheduleGroup : public AbstractObject, public proxy::Proxiable<ScheduleGroup> {
  TRELLIMOND_OBJECT_TYPE(ScheduleGroup)

 public:
  // An empty group named "ScheduleGroup" under `root`, in status configure.
  explicit ScheduleGroup(MetaData* root);
  // Clears the group link of every member and forgets the members.
  ~ScheduleGroup() noexcept(false) override;

  ScheduleGroupStatus StatusGet() const;

  // Adds `member` (a member already present stays once) and sets the status
  // to configure, also when it was present. Throws
  // PrivateExceptions::ScheduleNotPrepared, changing nothing, when the group
  // is started. Does not set the member's group link.
  void MembersAdd(Schedule& member);
  void MembersAdd(HTTPClient& member);
  void MembersAdd(Stream& member);

  // Takes `member` out of the group and clears its group link when the group
  // holds it; otherwise does nothing. The status does not change.
  void MembersRemove(Schedule& member);
  void MembersRemove(HTTPClient& member);
  void MembersRemove(Stream& member);
  // The same for a member of any kind; an object that is no member (of
  // another class, or of no group) changes nothing.
  void MembersRemove(GroupSchedulableObject& member);

  // Clears the group link of every member and empties the group; the status
  // does not change.
  void MembersClear();

  // The HTTP clients, then the streams, each kind in its order (borrowed).
  // Schedules are members but are not listed.
  std::vector<AbstractObject*> MembersGet() const;
  // The length of MembersGet(): schedules are not counted.
  size_t MembersLengthGet() const;

  // Sends "ScheduleGroup.Prepare" to every server that has members, one
  // command each carrying that server's member ids packed together, servers
  // in order, each waited for before the next; then the status becomes
  // prepared. Allowed in every status. A group without members sends
  // nothing. On a failure (a member without a server, a remote error as an
  // API exception, a lost connection) the servers after it get nothing,
  // those before it keep their effect, and the status stays as it was.
  void Prepare();
  // As Prepare with "ScheduleGroup.Start", to status started. Throws
  // ScheduleNotPrepared, sending nothing, unless the group is prepared.
  void Start();
  // As Prepare with "ScheduleGroup.Stop", to status stopped. Throws
  // ScheduleNotPrepared, sending nothing, unless the group is started.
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
