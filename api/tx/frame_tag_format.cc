/*
 * Wraps a copied packet::TagFormat and turns its raw type and format codes into the public enums.
 * Each code is checked against its enum's range before the cast, so an unknown code raises instead
 * of becoming an out-of-range enum value.
 */
#include "api/tx/frame_tag_format.h"

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "api/tx/frame_tag.h"

namespace API {

FrameTagFormat::FrameTagFormat(FrameTag* tag, const packet::TagFormat& format)
    : AbstractObject(tag, "FrameTagFormat"), format_(format) {}

FrameTagFormat::~FrameTagFormat() noexcept(false) = default;

FrameTagType FrameTagFormat::TypeGet() const {
  const packet::TagType type = format_.TypeGet();
  // The static_cast below keeps the numeric value, so only the two accepted types get through.
  if (type != packet::TagType::TimeStamp && type != packet::TagType::SequenceNumber) {
    throw InvalidEnumException<packet::TagType>(type);
  }
  return static_cast<FrameTagType>(type);
}

TimeStampFormat FrameTagFormat::TimeStampFormatGet() const {
  if (format_.TypeGet() != packet::TagType::TimeStamp) {
    throw PrivateExceptions::BadCastException("TrellimondPacketTagFormat::TimeStampFormat");
  }
  // Casting to uint32_t makes a negative signed code wrap to a large value, so one comparison
  // rejects codes both below 0 and above the last format; for example, -1 becomes 4294967295 and
  // throws.
  if (static_cast<uint32_t>(format_.FormatGet()) > TimeStampFormat_TenNanoseconds) {
    throw InvalidEnumException<packet::TagFormat::TimeStampFormat>(format_.FormatGet());
  }
  return static_cast<TimeStampFormat>(format_.FormatGet());
}

SequenceNumberFormat FrameTagFormat::SequenceNumberFormatGet() const {
  if (format_.TypeGet() != packet::TagType::SequenceNumber) {
    throw PrivateExceptions::BadCastException("TrellimondPacketTagFormat::SequenceNumberFormat");
  }
  // Uses the same single unsigned comparison as the time-stamp case, with
  // SequenceNumberFormat_SequenceNumber_0_CRC as the last accepted code.
  if (static_cast<uint32_t>(format_.FormatGet()) > SequenceNumberFormat_SequenceNumber_0_CRC) {
    throw InvalidEnumException<packet::TagFormat::SequenceNumberFormat>(format_.FormatGet());
  }
  return static_cast<SequenceNumberFormat>(format_.FormatGet());
}

std::string FrameTagFormat::FormatStringGet() const { return format_.ToString(); }

bool FrameTagFormat::Initialize() {
  AttributeRegister("Type", [this] { return ConvertFrameTagTypeToString(TypeGet()); });
  AttributeRegister("Format", &FrameTagFormat::FormatStringGet);
  return true;
}

bool FrameTagFormat::Finalize() { return true; }

}  // namespace API
