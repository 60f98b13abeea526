/*
 * Pins how ServerVersion::Parse reads "major.minor.patch" text into three signed 32-bit parts,
 * which exception each kind of bad text raises, and how AtLeast orders two versions.
 */
#include "api/server/server_version.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace API {
namespace {

TEST(ServerVersionTest, ParsesTheFirstTwoDotsAndSignedDecimalParts) {
  struct Case {
    const char* text;
    int32_t major, minor, patch;
  };
  // A sign is accepted on each part and leading zeros are dropped, so "+2.-1.007" reads as 2, -1,
  // 7; the last case reaches both ends of int32_t.
  const Case cases[] = {
      {"2.21.3", 2, 21, 3},       {"+2.-1.007", 2, -1, 7},
      {"0.0.0", 0, 0, 0},         {"2147483647.-2147483648.1", 2147483647, -2147483648, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ServerVersion version = ServerVersion::Parse(c.text);
    EXPECT_EQ(version.major, c.major);
    EXPECT_EQ(version.minor, c.minor);
    EXPECT_EQ(version.patch, c.patch);
  }
}

TEST(ServerVersionTest, TooFewDotsAreAFormatErrorAndBadPartsAConversionError) {
  // With fewer than two dots the text is refused as FormatError before any part is converted, even
  // when it is empty.
  for (const char* text : {"2", "2.", "2.19", ""}) {
    SCOPED_TRACE(text);
    try {
      ServerVersion::Parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const ServerVersion::FormatError& e) {
      EXPECT_STREQ(e.what(), "Unknown version format");
    }
  }
  for (const char* text : {"2.x.1", "2..1", " 2.1.1", "2.1.1 ", "2.1.1.1", "2.1.", "-.1.1", "2.1.+"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ServerVersion::Parse(text), std::invalid_argument);
  }
  // A part outside int32_t, such as 2147483648 or -2147483649, raises std::out_of_range.
  for (const char* text : {"2147483648.0.0", "2.-2147483649.0", "2.0.99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ServerVersion::Parse(text), std::out_of_range);
  }
}

TEST(ServerVersionTest, AtLeastComparesMajorThenMinorThenPatch) {
  const ServerVersion version = ServerVersion::Parse("2.17.99");
  EXPECT_TRUE(version.AtLeast(2, 17, 99));
  EXPECT_FALSE(version.AtLeast(2, 17, 100));
  // 2.17.99 against 2.16.1000: the higher minor decides and patch is never reached; the
  // two-argument form leaves patch out of the comparison.
  EXPECT_TRUE(version.AtLeast(2, 16, 1000));
  EXPECT_TRUE(version.AtLeast(1, 99, 99));
  EXPECT_TRUE(version.AtLeast(2, 17));
  EXPECT_FALSE(version.AtLeast(2, 18));
  EXPECT_FALSE(version.AtLeast(3, 0));
}

}  // namespace
}  // namespace API
