/*
 * Checks that ScheduleType values compare equal only for the same class, that Is<T> matches the
 * exact class and never one of its bases such as Schedule, and that NameGet returns the class name
 * with its namespace.
 */
#include "api/schedule/schedule_type.h"

#include <gtest/gtest.h>

#include "tests/support/schedule_fixture.h"

namespace API {
namespace {

TEST(ScheduleType, IdentifiesAClassAndPrintsItsQualifiedName) {
  const ScheduleType sample = ScheduleType::Of<SampleSchedule>();
  const ScheduleType unsupported = ScheduleType::Of<UnsupportedSchedule>();

  EXPECT_EQ(sample, ScheduleType::Of<SampleSchedule>());
  EXPECT_NE(sample, unsupported);
  EXPECT_TRUE(sample.Is<SampleSchedule>());
  EXPECT_FALSE(sample.Is<UnsupportedSchedule>());
  EXPECT_FALSE(sample.Is<Schedule>()) << "a base class is another class";
  EXPECT_EQ(sample.NameGet(), "API::SampleSchedule");
  EXPECT_EQ(unsupported.NameGet(), "API::UnsupportedSchedule");
}

}  // namespace
}  // namespace API
