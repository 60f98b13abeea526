#include "api/schedule/group_schedulable_object.h"

#include "api/schedule/schedule_group.h"

namespace API {

GroupSchedulableObject::~GroupSchedulableObject() {
  // The derived parts are gone already: the groups drop this member by its
  // address and read nothing of it.
  for (ScheduleGroup* group : memberships_) group->MemberDestroyed(this);
}

void GroupSchedulableObject::SetScheduleGroup(ScheduleGroup& group) {
  ScheduleGroup* current = group_link_.get();
  if (current == &group) return;
  if (current != nullptr) current->MembersRemove(*this);
  group_link_ = LiveReference<ScheduleGroup>(&group);
}

void GroupSchedulableObject::UnsetScheduleGroup() { group_link_ = LiveReference<ScheduleGroup>(); }

}  // namespace API
