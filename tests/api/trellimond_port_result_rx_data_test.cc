/*
 * Tests TrellimondPortResultRxData, a view over one counter type's CounterTable. It converts
 * counter types to text, reads each counter by id, includes them in its description, and throws
 * CounterUnavailable naming the counter when that counter is absent.
 */
#include "api/server/trellimond_port_result_rx_data.h"

#include <gtest/gtest.h>

#include <string>

#include "api/base/child_object.h"
#include "api/base/counter_table.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"
#include "tests/support/sample_object.h"

namespace API {
namespace {

using testing_support::catchAs;

// Known types map to their names, and any other value, such as 7 or -1, gives "UNKNOWN".
TEST(TrellimondPortResultRxDataTest, CounterTypesHaveTheirTexts) {
  using Type = TrellimondPortResultRxData::CounterType;
  EXPECT_EQ(TrellimondPortResultRxData::ConvertCounterType(TrellimondPortResultRxData::RxBroadcast), "RxBroadcast");
  EXPECT_EQ(TrellimondPortResultRxData::ConvertCounterType(TrellimondPortResultRxData::RxUnicast), "RxUnicast");
  EXPECT_EQ(TrellimondPortResultRxData::ConvertCounterType(TrellimondPortResultRxData::RxAll), "RxAll");
  EXPECT_EQ(TrellimondPortResultRxData::ConvertCounterType(static_cast<Type>(7)), "UNKNOWN");
  EXPECT_EQ(TrellimondPortResultRxData::ConvertCounterType(static_cast<Type>(-1)), "UNKNOWN");
}

TEST(TrellimondPortResultRxDataTest, GettersReadTheirCountersAndNameAMissingOne) {
  CounterTable table;
  // Ids 100 to 170 are read back as packets, bytes, timestamp, first and last timestamps, minimum
  // and maximum frame size, and interval duration, in that order.
  const std::pair<uint32_t, int64_t> counters[] = {{100, 3},   {110, 300},  {120, 9000}, {130, 10},
                                                   {140, 20}, {150, 64}, {160, 1518}, {170, 1000}};
  for (const auto& [id, value] : counters) table.Add(id, value);
  Sample parent(nullptr, "Parent");
  ChildObject<TrellimondPortResultRxData> view;
  // The view is owned by a ChildObject, with a Sample as its parent.
  view.reset(new TrellimondPortResultRxData(&parent, TrellimondPortResultRxData::RxUnicast, table));
  const TrellimondPortResultRxData* data = view.get();
  EXPECT_EQ(data->PacketCountGet(), 3);
  EXPECT_EQ(data->ByteCountGet(), 300);
  // 312 = 300 bytes + 4 CRC bytes × 3 packets.
  EXPECT_EQ(data->ByteCountWithCRCGet(), 312);
  EXPECT_EQ(data->TimestampGet(), 9000);
  EXPECT_EQ(data->TimestampFirstGet(), 10);
  EXPECT_EQ(data->TimestampLastGet(), 20);
  EXPECT_EQ(data->FramesizeMinimumGet(), 64);
  EXPECT_EQ(data->FramesizeMaximumGet(), 1518);
  EXPECT_EQ(data->IntervalDurationGet(), 1000);
  const std::string description = view.get()->DescriptionGet();
  EXPECT_NE(description.find("Counter.Type: RxUnicast\n"), std::string::npos) << description;
  EXPECT_NE(description.find("PacketCount: 3\n"), std::string::npos) << description;

  ChildObject<TrellimondPortResultRxData> empty;
  // With an empty table, each getter has no counter to read; the error names the one asked for.
  empty.reset(new TrellimondPortResultRxData(&parent, TrellimondPortResultRxData::RxAll, CounterTable()));
  const auto missing = catchAs<PrivateExceptions::CounterUnavailable>([&] { empty.get()->TimestampFirstGet(); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->getInfo(), "TimestampFirst");
}

}  // namespace
}  // namespace API
