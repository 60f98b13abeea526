/*
 * Converts frame tag types and formats between numbers, case-insensitive texts and two-element
 * reply lists. Two helpers serve all conversions: Find scans a text table for a case-insensitive
 * match, and Text indexes a table after a range check that throws InvalidEnumException.
 * packet::TagFormat names its format by picking the time-stamp or sequence-number table according
 * to its type. Its list reader and writer use INT32 pairs. An unknown type falls back to the
 * default when read but throws when written, and it never compares equal.
 */
#include "api/tx/tag_format.h"

#include <stdexcept>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "rpc/util.h"

namespace API {

namespace {

// The texts, indexed by number.
constexpr const char* kTagTypeTexts[] = {"TimeStamp", "SequenceNumber"};
// The entry order is the format number, because the enum values index these tables directly.
constexpr const char* kTimeStampTexts[] = {"TimeStamp-Microseconds", "TimeStamp-Microseconds_CRC",
                                           "TimeStamp-10Nanoseconds"};
constexpr const char* kSequenceNumberTexts[] = {"SequenceNumber-0", "SequenceNumber-0_CRC"};

// The number of the first of `texts` that equals `text` regardless of case,
// or -1.
template <size_t N>
int Find(const char* const (&texts)[N], const std::string& text) {
  // Both sides are lowercased, so "timestamp-microseconds" matches entry 0; nothing is trimmed, so
  // a leading space makes the match fail.
  const std::string lower = Quorvane::Util::ToLower(text);
  for (size_t i = 0; i < N; ++i) {
    if (Quorvane::Util::ToLower(texts[i]) == lower) return static_cast<int>(i);
  }
  return -1;
}

// texts[number], or InvalidEnumException<E> when `number` (read as unsigned)
// is past the end.
template <class E, size_t N>
std::string Text(const char* const (&texts)[N], int32_t number) {
  // The unsigned cast folds the negative check into one comparison: -1 becomes a huge value and
  // throws, and so does any number of N or more.
  if (static_cast<uint32_t>(number) >= N) throw InvalidEnumException<E>(number);
  return texts[number];
}

}  // namespace

// The type's number indexes kTagTypeTexts, so 1 gives "SequenceNumber" and 2 throws.
std::string ConvertFrameTagTypeToString(FrameTagType type) { return Text<FrameTagType>(kTagTypeTexts, type); }

TimeStampFormat ParseTimeStampFormat(const std::string& text) {
  const int number = Find(kTimeStampTexts, text);
  if (number < 0) throw PrivateExceptions::ParseEnumException("TimeStampFormat: " + text);
  return static_cast<TimeStampFormat>(number);
}

SequenceNumberFormat ParseSequenceNumberFormat(const std::string& text) {
  const int number = Find(kSequenceNumberTexts, text);
  if (number < 0) throw PrivateExceptions::ParseEnumException("SequenceNumberFormat: " + text);
  return static_cast<SequenceNumberFormat>(number);
}

}  // namespace API

namespace packet {

std::string TagFormat::ToString() const {
  switch (type_) {
    case TagType::TimeStamp:
      // The stored format number indexes the table of the current type; for example,
      // {SequenceNumber, 2} throws because that table has only two entries.
      return API::Text<TimeStampFormat>(API::kTimeStampTexts, format_);
    case TagType::SequenceNumber:
      return API::Text<SequenceNumberFormat>(API::kSequenceNumberTexts, format_);
  }
  // Reached only when type_ holds a number outside both enumerators, which the switch does not
  // cover.
  throw API::PrivateExceptions::BadCastException("TrellimondPacketTagFormat::PacketTagFormat");
}

TagFormat TagFormat::FromAttribute(const Quorvane::RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<Quorvane::RPC::RecursiveAttribute>();
  int type = 0;
  int format = 0;
  Quorvane::RPC::readIntAttribute(Quorvane::RPC::elementAt(fields, 0), type);
  Quorvane::RPC::readIntAttribute(Quorvane::RPC::elementAt(fields, 1), format);
  // An unknown type is replaced by the default {TimeStamp, 0} rather than rejected, while a known
  // type keeps its format number unchecked.
  if (type != static_cast<int>(TagType::TimeStamp) && type != static_cast<int>(TagType::SequenceNumber)) {
    return TagFormat();
  }
  return TagFormat(static_cast<TagType>(type), format);
}

Quorvane::RPC::RecursiveAttribute TagFormat::ToAttribute() const {
  // Writing refuses an unknown type instead of sending it.
  if (type_ != TagType::TimeStamp && type_ != TagType::SequenceNumber) throw std::logic_error("Invalid tag format");
  return Quorvane::RPC::makeListAttribute({Quorvane::RPC::makeIntAttribute({static_cast<int>(type_)}),
                                           Quorvane::RPC::makeIntAttribute({format_})});
}

bool operator==(const TagFormat& a, const TagFormat& b) {
  // An unknown type never compares equal, not even to an identical value.
  const bool known = a.type_ == TagType::TimeStamp || a.type_ == TagType::SequenceNumber;
  return known && a.type_ == b.type_ && a.format_ == b.format_;
}

TagMetrics TagMetrics::FromAttribute(const Quorvane::RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<Quorvane::RPC::RecursiveAttribute>();
  int length = 0;
  int alignment = 0;
  Quorvane::RPC::readIntAttribute(Quorvane::RPC::elementAt(fields, 0), length);
  Quorvane::RPC::readIntAttribute(Quorvane::RPC::elementAt(fields, 1), alignment);
  // A negative INT32 becomes a large unsigned number here, and ToAttribute casts it back to the
  // same bits.
  return TagMetrics{static_cast<uint32_t>(length), static_cast<uint32_t>(alignment)};
}

Quorvane::RPC::RecursiveAttribute TagMetrics::ToAttribute() const {
  return Quorvane::RPC::makeListAttribute({Quorvane::RPC::makeIntAttribute({static_cast<int>(length)}),
                                           Quorvane::RPC::makeIntAttribute({static_cast<int>(alignment)})});
}

}  // namespace packet
