#ifndef TRELLIMOND_API_SCHEDULE_GROUP_SCHEDULABLE_OBJECT_H_
#define TRELLIMOND_API_SCHEDULE_GROUP_SCHEDULABLE_OBJECT_H_

// Base of everything that a ScheduleGroup prepares, starts and stops
// together: schedules, HTTP clients and streams. A member yields its
// RemoteId (RemoteIdGetter) and names the server whose group commands carry
// it (ScheduleGroupServerGet).
//
// A member has two relations to groups, kept apart:
// - the group link: one group at most, set by SetScheduleGroup and cleared
//   by UnsetScheduleGroup or by a group that drops the member. Setting it
//   does not make the object a member of that group.
// - its memberships: every group whose member sets hold it (a member may be
//   in several groups at once). Groups register and unregister themselves
//   here, and a member that is destroyed leaves each of them, so no group
//   ever holds a destroyed member.
//
// Every member is also listed, by the address of this part, in a registry of
// live members (IsAlive), for holders that keep only that address and must
// not touch a destroyed member: this part has no entry of its own in the
// registry of live tree objects.
//
// Thread-safety: not thread-safe; members and groups belong to the caller's
// thread.

#include <vector>

#include "api/base/live_reference.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class GroupSchedulableObject;
class ScheduleGroup;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::GroupSchedulableObject, "class API::GroupSchedulableObject")

namespace API {

/// What schedule groups prepare, start and stop: the part that schedules,
/// HTTP clients and streams share. Such an object can be a member of several
/// groups at once, and apart from that it has a link to one group at most.
/// Its owner creates and destroys it; a member that is destroyed leaves every
/// group, and its handles raise ReferenceError.
class GroupSchedulableObject : public virtual Quorvane::RPC::RemoteIdGetter {
 public:
  // Enters the registry of live members.
  GroupSchedulableObject();
  GroupSchedulableObject(const GroupSchedulableObject&) = delete;
  GroupSchedulableObject& operator=(const GroupSchedulableObject&) = delete;
  // Leaves every group whose member sets hold this object (those groups go
  // on without it) and the registry of live members.
  ~GroupSchedulableObject() override;

  // True while a member lives whose GroupSchedulableObject part is at
  // `member`. Reads nothing at that address, so it may be asked about a
  // destroyed member. An address reused by a newer member reads as alive.
  static bool IsAlive(const GroupSchedulableObject* member);

  /// Links the object to `group`; nothing changes when it is linked to
  /// `group` already. When it is linked to another group that still lives,
  /// it is first taken out of that group's members (as
  /// ScheduleGroup.MembersRemove does). The link does not make it a member
  /// of `group`: only ScheduleGroup.MembersAdd does that.
  ///
  /// :param group: the group to link to
  void SetScheduleGroup(ScheduleGroup& group);

  /// Clears the object's link to a group; the object stays a member of
  /// every group that holds it.
  void UnsetScheduleGroup();

 protected:
  // The server whose group commands carry this member's RemoteId
  // (borrowed). Throws when the member has no server.
  virtual TrellimondServer* ScheduleGroupServerGet() = 0;

 private:
  friend class ScheduleGroup;

  // The link; a group destroyed since it was set reads as no link, so the
  // link never leads to freed memory.
  LiveReference<ScheduleGroup> group_link_;
  // The groups whose member sets hold this object, each once, in the order
  // they took it in.
  std::vector<ScheduleGroup*> memberships_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SCHEDULE_GROUP_SCHEDULABLE_OBJECT_H_
