#include "api/schedule/group_schedulable_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/counted_instance.h"
#include "api/schedule/schedule_group.h"
#include "tests/support/schedule_fixture.h"

namespace API {
namespace {

using Strings = std::vector<std::string>;

class GroupSchedulableObjectTest : public testing_support::ScheduleFixture {
 protected:
  // The ids that `group`'s Prepare sends to server A ("" when it sends
  // nothing).
  std::string PreparedIds(ScheduleGroup& group) {
    a_.StandIn().clearRequests();
    group.Prepare();
    const auto requests = a_.StandIn().requestsFor("ScheduleGroup.Prepare");
    return requests.empty() ? "" : requests.at(0).argumentsText;
  }
};

TEST_F(GroupSchedulableObjectTest, SetScheduleGroupWithTheLinkedGroupChangesNothing) {
  SampleSchedule* member = OnA();
  ScheduleGroup* group = NewGroup();
  group->MembersAdd(*member);
  member->SetScheduleGroup(*group);
  member->SetScheduleGroup(*group);
  EXPECT_EQ(PreparedIds(*group), "LIST[INT64[10]]");
}

TEST_F(GroupSchedulableObjectTest, SetScheduleGroupWithAnotherGroupLeavesTheLinkedOneOnly) {
  SampleSchedule* member = OnA();
  ScheduleGroup* linked = NewGroup();
  ScheduleGroup* other = NewGroup();
  ScheduleGroup* next = NewGroup();
  linked->MembersAdd(*member);
  other->MembersAdd(*member);
  member->SetScheduleGroup(*linked);

  member->SetScheduleGroup(*next);

  EXPECT_EQ(PreparedIds(*linked), "");
  EXPECT_EQ(PreparedIds(*other), "LIST[INT64[10]]");
  EXPECT_EQ(PreparedIds(*next), "") << "linking does not add the member";
}

TEST_F(GroupSchedulableObjectTest, AnUnlinkedMemberStaysInItsGroups) {
  SampleSchedule* member = OnA();
  ScheduleGroup* group = NewGroup();
  group->MembersAdd(*member);
  member->SetScheduleGroup(*group);

  member->UnsetScheduleGroup();
  member->SetScheduleGroup(*NewGroup());

  EXPECT_EQ(PreparedIds(*group), "LIST[INT64[10]]");
}

// A group that drops a member clears the member's link, whichever group the
// link names.
TEST_F(GroupSchedulableObjectTest, AGroupThatDropsAMemberClearsItsLink) {
  SampleSchedule* member = OnA();
  ScheduleGroup* linked = NewGroup();
  ScheduleGroup* dropping = NewGroup();
  linked->MembersAdd(*member);
  dropping->MembersAdd(*member);
  member->SetScheduleGroup(*linked);

  dropping->MembersRemove(*member);
  member->SetScheduleGroup(*NewGroup());

  EXPECT_EQ(PreparedIds(*linked), "LIST[INT64[10]]");
}

// The fault this guards against: groups kept the addresses of destroyed
// members and read them when describing, preparing or finalising.
TEST_F(GroupSchedulableObjectTest, ADestroyedMemberLeavesEveryGroupThatHoldsIt) {
  SampleSchedule* destroyed = OnA();
  SampleSchedule* kept = OnA();
  ScheduleGroup* first = NewGroup();
  ScheduleGroup* second = NewGroup();
  for (ScheduleGroup* group : {first, second}) {
    group->MembersAdd(*destroyed);
    group->MembersAdd(*kept);
  }
  destroyed->SetScheduleGroup(*first);
  const uint64_t id = destroyed->InstanceIdGet();

  owner_a_->ScheduleRemove(destroyed);

  ASSERT_FALSE(CountedInstance::IsAlive(destroyed, id));
  for (ScheduleGroup* group : {first, second}) {
    EXPECT_NE(group->DescriptionGet().find("Number of members: 0\n"), std::string::npos);
    EXPECT_EQ(PreparedIds(*group), "LIST[INT64[11]]");
  }
  ReleaseChildren(groups_);
}

// As at the end of a run: the servers' objects go first, the groups last.
TEST_F(GroupSchedulableObjectTest, GroupsReleasedAfterTheirMembersTouchNothingOfThem) {
  ScheduleGroup* group = NewGroup();
  group->MembersAdd(*OnA());
  group->MembersAdd(*OnB());
  group->Prepare();

  ReleaseChildren(owners_);

  EXPECT_NE(group->DescriptionGet().find("Status: prepared\n"), std::string::npos);
  group->Start();
  EXPECT_TRUE(a_.StandIn().requestsFor("ScheduleGroup.Start").empty());
  EXPECT_TRUE(b_.StandIn().requestsFor("ScheduleGroup.Start").empty());
}

TEST_F(GroupSchedulableObjectTest, MembersOutliveTheGroupsThatHeldOrLinkedThem) {
  SampleSchedule* member = OnA();
  ScheduleGroup* holding = NewGroup();
  ScheduleGroup* linked = NewGroup();
  holding->MembersAdd(*member);
  member->SetScheduleGroup(*linked);

  ReleaseChildren(groups_);

  ScheduleGroup* group = NewGroup();
  member->SetScheduleGroup(*group);  // the destroyed link reads as none
  group->MembersAdd(*member);
  EXPECT_EQ(PreparedIds(*group), "LIST[INT64[10]]");
  owner_a_->ScheduleRemove(member);
  EXPECT_EQ(PreparedIds(*group), "");
}

// Script handles keep only the address of a member's GroupSchedulableObject
// part; the registry tells them whether a member still lives there.
TEST_F(GroupSchedulableObjectTest, IsAliveHoldsFromConstructionToDestructionOfThatPart) {
  SampleSchedule* removed = OnA();
  SampleSchedule* kept = OnA();
  const GroupSchedulableObject* removed_part = removed;
  const GroupSchedulableObject* kept_part = kept;
  EXPECT_TRUE(GroupSchedulableObject::IsAlive(removed_part));
  // Only the address of that part counts, not that of the object's other
  // parts.
  const void* tree_part = static_cast<const AbstractObject*>(kept);
  ASSERT_NE(tree_part, static_cast<const void*>(kept_part));
  EXPECT_FALSE(GroupSchedulableObject::IsAlive(static_cast<const GroupSchedulableObject*>(tree_part)));
  EXPECT_FALSE(GroupSchedulableObject::IsAlive(nullptr));

  owner_a_->ScheduleRemove(removed);

  EXPECT_FALSE(GroupSchedulableObject::IsAlive(removed_part));
  EXPECT_TRUE(GroupSchedulableObject::IsAlive(kept_part));
  owner_a_->ScheduleRemoveAll();
  EXPECT_FALSE(GroupSchedulableObject::IsAlive(kept_part));
}

}  // namespace
}  // namespace API
