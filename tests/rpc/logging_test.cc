#include "rpc/logging.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace Quorvane {
namespace RPC {
namespace {

TEST(Logging, ThresholdStartsAtTwo) {
  EXPECT_FALSE(isLogEnabled(0));
  EXPECT_FALSE(isLogEnabled(1));
  EXPECT_TRUE(isLogEnabled(2));
  EXPECT_TRUE(isLogEnabled(4));
}

TEST(Logging, DisabledStatementsEvaluateNothing) {
  testing_support::LogCapture log;
  int evaluated = 0;
  auto piece = [&] { return ++evaluated; };
  QUORVANE_LOG(1) << piece();
  QUORVANE_LOG(3) << "value " << piece();
  EXPECT_EQ(evaluated, 1);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, 3);
  EXPECT_EQ(log.entries()[0].text, "value 1");
}

TEST(Logging, RecordWithoutSinkGoesNowhere) { QUORVANE_LOG(3) << "dropped"; }

TEST(Logging, ThrowingSinkDoesNotEscape) {
  LogSink previous = loggerConfig().setSink([](const LogEntry&) { throw std::runtime_error("sink failed"); });
  EXPECT_NO_THROW(QUORVANE_LOG(4) << "record");
  loggerConfig().setSink(std::move(previous));
}

}  // namespace
}  // namespace RPC
}  // namespace Quorvane
