#include "api/schedule/group_schedulable_object.h"

#include <set>

#include "api/schedule/schedule_group.h"

namespace API {

namespace {

// The addresses of the live members. Never destroyed, so that members that
// static objects release at exit still find it.
std::set<const GroupSchedulableObject*>& LiveMembers() {
  static auto* const members = new std::set<const GroupSchedulableObject*>;
  return *members;
}

}  // namespace

GroupSchedulableObject::GroupSchedulableObject() { LiveMembers().insert(this); }

GroupSchedulableObject::~GroupSchedulableObject() {
  LiveMembers().erase(this);
  // The derived parts are gone already: the groups drop this member by its
  // address and read nothing of it.
  for (ScheduleGroup* group : memberships_) group->MemberDestroyed(this);
}

bool GroupSchedulableObject::IsAlive(const GroupSchedulableObject* member) {
  return LiveMembers().count(member) != 0;
}

void GroupSchedulableObject::SetScheduleGroup(ScheduleGroup& group) {
  ScheduleGroup* current = group_link_.get();
  if (current == &group) return;
  if (current != nullptr) current->MembersRemove(*this);
  group_link_ = LiveReference<ScheduleGroup>(&group);
}

void GroupSchedulableObject::UnsetScheduleGroup() { group_link_ = LiveReference<ScheduleGroup>(); }

}  // namespace API
