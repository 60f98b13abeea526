/*
 * Covers tag formats from text and wire forms. The parse functions turn format names into enum
 * values ignoring case; FrameTagFormat reads a tag type and format from a two-integer pair;
 * packet::TagFormat and TagMetrics convert to and from that list form. Each error is checked by
 * its exception type, public name and text.
 */
#include "api/tx/tag_format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "api/tx/frame_tag_format.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/catch.h"

namespace API {
namespace {

namespace rpc = Quorvane::RPC;
using testing_support::catchAs;

// Builds the two-integer list that FromAttribute reads as (type, format) or as (length,
// alignment), the same shape ToAttribute describes as LIST[INT32[a], INT32[b]].
rpc::RecursiveAttribute Pair(int first, int second) {
  return rpc::makeListAttribute({rpc::makeIntAttribute({first}), rpc::makeIntAttribute({second})});
}

TEST(TagFormat, FormatTextsParseRegardlessOfCaseButNotOfBlanks) {
  EXPECT_EQ(ParseTimeStampFormat("timestamp-10nanoseconds"), TimeStampFormat_TenNanoseconds);
  EXPECT_EQ(ParseTimeStampFormat("TIMESTAMP-MICROSECONDS_CRC"), TimeStampFormat_Microseconds_CRC);
  EXPECT_EQ(ParseSequenceNumberFormat("SequenceNumber-0"), SequenceNumberFormat_SequenceNumber_0);
  struct Case {
    std::string text;
    std::string info;
    bool time_stamp;
  };
  // A trailing blank is not trimmed, and a valid name of the other tag type is refused; the info
  // names the format kind being parsed, then the text exactly as given.
  const Case cases[] = {{"TimeStamp-10Nanoseconds ", "TimeStampFormat: TimeStamp-10Nanoseconds ", true},
                        {"SequenceNumber-0", "TimeStampFormat: SequenceNumber-0", true},
                        {"TimeStamp-Microseconds", "SequenceNumberFormat: TimeStamp-Microseconds", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto error = catchAs<PrivateExceptions::ParseEnumException>([&] {
      if (c.time_stamp) {
        ParseTimeStampFormat(c.text);
      } else {
        ParseSequenceNumberFormat(c.text);
      }
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), c.info);
    EXPECT_EQ(error->getPublicName(), "ConfigError");
  }
}

// A reply of another type reads as the default, and a format outside its
// type's formats is kept and refused only when read.
TEST(TagFormat, RepliesReadAsTheTypeAndFormatThatTheyCarry) {
  struct Case {
    int type, format;
    FrameTagType read_type;
    const char* text;  // null: the text read fails with InvalidEnumException
  };
  // Type 1 reads as SequenceNumber and other types, here 5 and 0, as TimeStamp; format 2 of a time
  // stamp is TimeStamp-Microseconds, while format 3 of a time stamp and -1 of a sequence number
  // fall outside their tables.
  const Case cases[] = {{1, 1, FrameTagType_SequenceNumber, "SequenceNumber-0_CRC"},
                        {5, 2, FrameTagType_TimeStamp, "TimeStamp-Microseconds"},
                        {0, 3, FrameTagType_TimeStamp, nullptr},
                        {1, -1, FrameTagType_SequenceNumber, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << ", " << c.format);
    // No parent is given; the object is read from the decoded pair alone.
    FrameTagFormat format(nullptr, packet::TagFormat::FromAttribute(Pair(c.type, c.format)));
    EXPECT_EQ(format.TypeGet(), c.read_type);
    if (c.text != nullptr) {
      EXPECT_EQ(format.FormatStringGet(), c.text);
    } else {
      EXPECT_ANY_THROW(format.FormatStringGet());
    }
  }
  FrameTagFormat sequence(nullptr, packet::TagFormat::FromAttribute(Pair(1, -1)));
  // Reading sequence format -1 raises InvalidEnumException naming the packet enum and the value.
  const auto wide = catchAs<InvalidEnumException<packet::TagFormat::SequenceNumberFormat>>(
      [&] { sequence.SequenceNumberFormatGet(); });
  ASSERT_TRUE(wide);
  EXPECT_STREQ(wide->what(), "localhost\tInvalidEnumException\tpacket::TagFormat::SequenceNumberFormat: -1");
  // Asking a sequence-number tag for its time-stamp format is a BadCastException, reported
  // publicly as TechnicalError.
  const auto other = catchAs<PrivateExceptions::BadCastException>([&] { sequence.TimeStampFormatGet(); });
  ASSERT_TRUE(other);
  EXPECT_EQ(other->getInfo(), "TrellimondPacketTagFormat::TimeStampFormat");
  EXPECT_EQ(other->getPublicName(), "TechnicalError");
  // A list with one integer has no format element, so FromAttribute raises std::out_of_range.
  EXPECT_THROW(packet::TagFormat::FromAttribute(rpc::makeListAttribute({rpc::makeIntAttribute({0})})),
               std::out_of_range);
}

TEST(TagFormat, WireFormsAndTheirRefusals) {
  // A sequence-number tag with format 1 goes out as the pair (1, 1).
  EXPECT_EQ(rpc::describeAttribute(packet::TagFormat(packet::TagType::SequenceNumber, 1).ToAttribute()),
            "LIST[INT32[1], INT32[1]]");
  // Type 2 is neither known tag type, so ToAttribute raises std::logic_error.
  const auto invalid = catchAs<std::logic_error>(
      [] { packet::TagFormat(static_cast<packet::TagType>(2), 0).ToAttribute(); });
  ASSERT_TRUE(invalid);
  EXPECT_STREQ(invalid->what(), "Invalid tag format");
  // TagMetrics round-trips: the pair (8, 1) reads as length 8 and alignment 1 and writes back the
  // same list.
  const packet::TagMetrics metrics = packet::TagMetrics::FromAttribute(Pair(8, 1));
  EXPECT_EQ(metrics.length, 8u);
  EXPECT_EQ(metrics.alignment, 1u);
  EXPECT_EQ(rpc::describeAttribute(metrics.ToAttribute()), "LIST[INT32[8], INT32[1]]");

  EXPECT_EQ(ConvertFrameTagTypeToString(FrameTagType_SequenceNumber), "SequenceNumber");
  const auto type = catchAs<InvalidEnumException<FrameTagType>>(
      [] { ConvertFrameTagTypeToString(static_cast<FrameTagType>(2)); });
  ASSERT_TRUE(type);
  EXPECT_STREQ(type->what(), "localhost\tInvalidEnumException\tAPI::FrameTagType: 2");
  // A default TagFormat equals a time-stamp tag with format 0.
  EXPECT_TRUE(packet::TagFormat() == packet::TagFormat(packet::TagType::TimeStamp, 0));
  EXPECT_FALSE(packet::TagFormat(static_cast<packet::TagType>(7), 0) ==
               packet::TagFormat(static_cast<packet::TagType>(7), 0));
}

}  // namespace
}  // namespace API
