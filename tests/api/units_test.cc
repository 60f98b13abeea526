/*
 * Tests the text forms and getters of DataSize, Duration and DataRate, and checks that each free
 * ...ToString function agrees with the matching toString method. Sizes scale by 1024 up to GiB and
 * print two decimals from KiB on. Durations scale by 1000 up to seconds. A rate over a zero or
 * negative duration prints "(unknown)", while its getters treat a zero duration as one second.
 */
#include "api/base/units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace API {
namespace {

constexpr int64_t kSecond = 1000000000;

TEST(Units, DataSizeText) {
  struct Case {
    int64_t bytes;
    const char* text;
  };
  // Negative counts are never scaled (as -5000 shows), and GiB is the largest unit: 5 << 40 bytes
  // prints as 5120.00 GiB.
  const Case cases[] = {
      {0, "0 B"},
      {-5, "-5 B"},
      {-5000, "-5000 B"},
      {1023, "1023 B"},
      {1024, "1.00 KiB"},
      {1536, "1.50 KiB"},
      {1048575, "1024.00 KiB"},  // the unit is chosen before rounding
      {1048576, "1.00 MiB"},
      {1073741823, "1024.00 MiB"},
      {1073741824, "1.00 GiB"},
      {INT64_C(5) << 40, "5120.00 GiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DataSizeToString(c.bytes), c.text);
    EXPECT_EQ(DataSize(c.bytes).toString(), c.text);
  }
}

TEST(Units, DurationText) {
  struct Case {
    int64_t nanoseconds;
    const char* text;
  };
  // Negatives stay in nanoseconds; 999999 ns is below one millisecond, so it is shown in us, where
  // 999.999 rounds to "1000.00us".
  const Case cases[] = {
      {0, "0.00ns"},
      {-1, "-1.00ns"},
      {-5 * kSecond, "-5000000000.00ns"},
      {999, "999.00ns"},
      {1000, "1.00us"},
      {999999, "1000.00us"},
      {1500000, "1.50ms"},
      {kSecond, "1.00s"},
      {90 * kSecond, "90.00s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nanoseconds);
    EXPECT_EQ(DurationToString(c.nanoseconds), c.text);
    EXPECT_EQ(Duration(c.nanoseconds).toString(), c.text);
  }
}

TEST(Units, DataRateText) {
  struct Case {
    int64_t bytes;
    int64_t nanoseconds;
    const char* text;
  };
  // A rate is bytes per second shown in the size units plus "/s": 2048 B in 2 s is 1024 B/s, which
  // prints as "1.00 KiB/s".
  const Case cases[] = {
      {1000, kSecond, "1000.00 B/s"},
      {2048, 2 * kSecond, "1.00 KiB/s"},
      {1048576, kSecond, "1.00 MiB/s"},
      {INT64_C(3) << 30, kSecond, "3.00 GiB/s"},
      {1, 3 * kSecond, "0.33 B/s"},
      {1000, 0, "(unknown)"},
      {1000, -1, "(unknown)"},
      {0, kSecond, "0.00 B/s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " in " + std::to_string(c.nanoseconds));
    EXPECT_EQ(DataRateToString(c.bytes, c.nanoseconds), c.text);
    EXPECT_EQ(DataRate(DataSize(c.bytes), Duration(c.nanoseconds)).toString(), c.text);
  }
}

TEST(Units, SizeGettersScaleByPowersOfTwo) {
  const DataSize size(1536);
  EXPECT_EQ(size.BytesGet(), 1536);
  EXPECT_EQ(size.KibiBytesGet(), 1.5);
  EXPECT_EQ(DataSize(1).KibiBytesGet(), 0.0009765625);
  // 3 << 19 is 1572864 bytes, which is 1.5 times 1048576.
  EXPECT_EQ(DataSize(3 << 19).MebiBytesGet(), 1.5);
  EXPECT_EQ(DataSize(INT64_C(5) << 29).GibiBytesGet(), 2.5);
  EXPECT_EQ(DataSize(-2048).KibiBytesGet(), -2.0);
}

TEST(Units, DurationGettersDivideByPowersOfTen) {
  const Duration duration(1500000000);
  EXPECT_EQ(duration.NanosecondsGet(), 1500000000);
  EXPECT_EQ(duration.SecondsGet(), 1.5);
  EXPECT_EQ(duration.MillisecondsGet(), 1500.0);
  EXPECT_EQ(duration.MicrosecondsGet(), 1500000.0);
  EXPECT_EQ(Duration(1).SecondsGet(), 1.0 / 1000000000.0);
  EXPECT_EQ(Duration(-3000).MicrosecondsGet(), -3.0);
}

TEST(Units, RateGetters) {
  struct Case {
    int64_t bytes;
    int64_t nanoseconds;
    double byte_rate;
  };
  const Case cases[] = {
      {125000, kSecond, 125000.0},
      {2048, 2 * kSecond, 1024.0},
      {1000, 0, 1000.0},           // a zero duration counts as one second
      {1000, -kSecond, -1000.0},   // a negative one is used as it is
      {1, 3 * kSecond, 1.0 / 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " in " + std::to_string(c.nanoseconds));
    const DataRate rate(DataSize(c.bytes), Duration(c.nanoseconds));
    // Mirrors the rule under test: a zero duration counts as one second, and any other value is
    // converted from nanoseconds.
    const double seconds = c.nanoseconds == 0 ? 1.0 : static_cast<double>(c.nanoseconds) / 1e9;
    EXPECT_DOUBLE_EQ(rate.ByteRateGet(), c.byte_rate);
    EXPECT_EQ(rate.BitRateGet(), static_cast<double>(c.bytes) * 8.0 / seconds);
    // Bit-rate units are decimal: 125000 B in 1 s is 1000000 bit/s, which is exactly 1 Mbps.
    EXPECT_EQ(rate.KbpsGet(), rate.BitRateGet() / 1000.0);
    EXPECT_EQ(rate.MbpsGet(), rate.BitRateGet() / 1000000.0);
    EXPECT_EQ(rate.GbpsGet(), rate.BitRateGet() / 1000000000.0);
    EXPECT_EQ(rate.bitrate(), rate.BitRateGet());
    EXPECT_EQ(rate.byterate(), rate.ByteRateGet());
  }
  EXPECT_EQ(DataRate(DataSize(125000), Duration(kSecond)).MbpsGet(), 1.0);
  // The text still reports "(unknown)" for a zero duration, even though the getters use one
  // second.
  EXPECT_EQ(DataRate(DataSize(1000), Duration(0)).toString(), "(unknown)");
}

}  // namespace
}  // namespace API
