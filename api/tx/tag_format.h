#ifndef TRELLIMOND_API_TX_TAG_FORMAT_H_
#define TRELLIMOND_API_TX_TAG_FORMAT_H_

// What a frame tag is: its type (a time stamp or a sequence number, which
// the server writes into every transmitted frame and a receiver looks for),
// the format in which its value is encoded, and its metrics (the bytes it
// takes and the boundary it starts on). The transmit tags of frames and the
// receive tags of receivers share these types and their wire forms:
//   tag format   LIST[INT32 tag type, INT32 format]
//   tag metrics  LIST[INT32 length, INT32 alignment]
// The server encodes the tags; the library only names, converts, checks and
// carries them. Type and format numbers travel as they are (not in steps of
// ten).
//
// Thread-safety: value types and functions without state.

#include <cstdint>
#include <string>

#include "api/base/type_name.h"
#include "rpc/recursive_attribute.h"

namespace API {

enum FrameTagType : int {
  FrameTagType_TimeStamp = 0,
  FrameTagType_SequenceNumber = 1,
};

enum TimeStampFormat : int {
  TimeStampFormat_Microseconds = 0,
  TimeStampFormat_Microseconds_CRC = 1,
  TimeStampFormat_TenNanoseconds = 2,
};

enum SequenceNumberFormat : int {
  SequenceNumberFormat_SequenceNumber_0 = 0,
  SequenceNumberFormat_SequenceNumber_0_CRC = 1,
};

// "TimeStamp" or "SequenceNumber"; throws InvalidEnumException<FrameTagType>
// for any other number.
std::string ConvertFrameTagTypeToString(FrameTagType type);

// The format whose text ("TimeStamp-Microseconds",
// "TimeStamp-Microseconds_CRC", "TimeStamp-10Nanoseconds") equals `text`
// regardless of case (no trimming). Throws ParseEnumException with the info
// "TimeStampFormat: " + text otherwise.
TimeStampFormat ParseTimeStampFormat(const std::string& text);

// The same for "SequenceNumber-0" and "SequenceNumber-0_CRC"; the info of
// the error starts "SequenceNumberFormat: ".
SequenceNumberFormat ParseSequenceNumberFormat(const std::string& text);

}  // namespace API

namespace packet {

// The tag types as the wire carries them; the numbers of FrameTagType.
enum class TagType : int32_t { TimeStamp = 0, SequenceNumber = 1 };

// A tag type together with a format of that type: {time stamp, 0} unless
// given. The format number is kept as it is and checked only when read
// (API::FrameTagFormat), so that a value the server reports is never lost.
class TagFormat {
 public:
  // The formats, with the numbers of the API's TimeStampFormat and
  // SequenceNumberFormat.
  enum class TimeStampFormat : int32_t { Microseconds = 0, Microseconds_CRC = 1, TenNanoseconds = 2 };
  enum class SequenceNumberFormat : int32_t { SequenceNumber_0 = 0, SequenceNumber_0_CRC = 1 };

  TagFormat() = default;
  TagFormat(TagType type, int32_t format) : type_(type), format_(format) {}

  TagType TypeGet() const { return type_; }
  int32_t FormatGet() const { return format_; }

  // The format's text: "TimeStamp-Microseconds", "TimeStamp-Microseconds_CRC",
  // "TimeStamp-10Nanoseconds", "SequenceNumber-0", "SequenceNumber-0_CRC".
  // Throws InvalidEnumException of the format enumeration of the type for a
  // format outside it (compared as unsigned), and BadCastException
  // "TrellimondPacketTagFormat::PacketTagFormat" for a type that is neither.
  std::string ToString() const;

  // Reads a reply value LIST[INT32 type, INT32 format]: type 0 or 1 with the
  // format as it is; any other type gives the default {time stamp, 0}.
  // Throws the value readers' errors for a list shorter than two elements or
  // elements that are no INT32 nodes.
  static TagFormat FromAttribute(const Quorvane::RPC::RecursiveAttribute& node);
  // LIST[INT32 type, INT32 format]. Throws std::logic_error "Invalid tag
  // format" for a type that is neither 0 nor 1.
  Quorvane::RPC::RecursiveAttribute ToAttribute() const;

  // Equal types that are 0 or 1, and equal formats.
  friend bool operator==(const TagFormat& a, const TagFormat& b);
  friend bool operator!=(const TagFormat& a, const TagFormat& b) { return !(a == b); }

 private:
  TagType type_ = TagType::TimeStamp;
  int32_t format_ = 0;
};

// The bytes a tag takes in a frame and the boundary its start needs (1: no
// constraint).
struct TagMetrics {
  uint32_t length = 0;
  uint32_t alignment = 0;

  // Reads LIST[INT32 length, INT32 alignment] (the bits as unsigned);
  // throws as TagFormat::FromAttribute.
  static TagMetrics FromAttribute(const Quorvane::RPC::RecursiveAttribute& node);
  // LIST[INT32 length, INT32 alignment].
  Quorvane::RPC::RecursiveAttribute ToAttribute() const;
};

}  // namespace packet

TRELLIMOND_TYPE_NAME(API::FrameTagType, "enum API::FrameTagType")
TRELLIMOND_TYPE_NAME(API::TimeStampFormat, "enum API::TimeStampFormat")
TRELLIMOND_TYPE_NAME(API::SequenceNumberFormat, "enum API::SequenceNumberFormat")
TRELLIMOND_TYPE_NAME(packet::TagType, "enum packet::TagType")
TRELLIMOND_TYPE_NAME(packet::TagFormat::TimeStampFormat, "enum packet::TagFormat::TimeStampFormat")
TRELLIMOND_TYPE_NAME(packet::TagFormat::SequenceNumberFormat, "enum packet::TagFormat::SequenceNumberFormat")

#endif  // TRELLIMOND_API_TX_TAG_FORMAT_H_
