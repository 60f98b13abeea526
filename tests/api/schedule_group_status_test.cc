/*
 * Checks that each ScheduleGroupStatus has its fixed number and text, and that converting a number
 * outside the enum throws InvalidEnumException. The message of that exception gives the type name
 * and the number.
 */
#include "api/schedule/schedule_group_status.h"

#include <gtest/gtest.h>

#include <string>

#include "api/base/invalid_enum_exception.h"
#include "tests/support/catch.h"

namespace API {
namespace {

using testing_support::catchAs;

TEST(ScheduleGroupStatus, EveryStatusHasItsText) {
  struct Case {
    ScheduleGroupStatus status;
    int value;
    const char* text;
  };
  // The Configuration status has the text "configure", not its enumerator name.
  const Case cases[] = {
      {ScheduleGroupStatus_Configuration, 0, "configure"}, {ScheduleGroupStatus_Prepared, 1, "prepared"},
      {ScheduleGroupStatus_Started, 2, "started"},         {ScheduleGroupStatus_Stopped, 3, "stopped"},
      {ScheduleGroupStatus_Error, 4, "error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(static_cast<int>(c.status), c.value);
    EXPECT_EQ(ConvertScheduleGroupStatusToString(c.status), c.text);
  }
}

TEST(ScheduleGroupStatus, ANumberOutsideTheTableIsRefused) {
  // 5 is one past Error (4), and -1 is below Configuration (0).
  for (int value : {5, -1}) {
    SCOPED_TRACE(value);
    const auto error = catchAs<InvalidEnumException<ScheduleGroupStatus>>(
        [&] { ConvertScheduleGroupStatusToString(static_cast<ScheduleGroupStatus>(value)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->DetailsGet(), "API::ScheduleGroupStatus: " + std::to_string(value));
  }
}

}  // namespace
}  // namespace API
