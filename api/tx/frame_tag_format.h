#ifndef TRELLIMOND_API_TX_FRAME_TAG_FORMAT_H_
#define TRELLIMOND_API_TX_FRAME_TAG_FORMAT_H_

// The format of a frame tag as its tag read it once (FrameTag::FormatGet):
// a read-only copy, never updated. The tag owns it; when the tag drops it
// (FormatDestroy, or a receive tag's format change) it is destroyed.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/tag_format.h"

namespace API {
class FrameTag;
class FrameTagFormat;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameTagFormat, "class API::FrameTagFormat")

namespace API {

/// The format of a frame tag as the tag read it: its type and the encoding
/// of its value. A copy, never updated: the tag hands out the same object
/// until its format is dropped (FrameTag.FormatDestroy), after which the
/// object is gone and its handles raise ReferenceError.
class FrameTagFormat : public AbstractObject, public proxy::Proxiable<FrameTagFormat> {
  TRELLIMOND_OBJECT_TYPE(FrameTagFormat)

 public:
  // A copy of `format` under `tag` (its parent). Only tags construct it.
  FrameTagFormat(FrameTag* tag, const packet::TagFormat& format);
  ~FrameTagFormat() noexcept(false) override;

  /// The tag type: FrameTagType_TimeStamp (0) or FrameTagType_SequenceNumber
  /// (1).
  ///
  /// :return: the tag type
  /// :rtype: int
  /// :raises RuntimeError: the stored type is neither
  ///     (InvalidEnumException of packet::TagType).
  FrameTagType TypeGet() const;
  /// The format of a time-stamp tag: TimeStampFormat_Microseconds (0),
  /// TimeStampFormat_Microseconds_CRC (1) or TimeStampFormat_TenNanoseconds
  /// (2).
  ///
  /// :return: the format
  /// :rtype: int
  /// :raises TechnicalError: the tag is no time-stamp tag (BadCastException,
  ///     "TrellimondPacketTagFormat::TimeStampFormat").
  /// :raises RuntimeError: the stored format is none of these
  ///     (InvalidEnumException).
  TimeStampFormat TimeStampFormatGet() const;
  /// The format of a sequence-number tag:
  /// SequenceNumberFormat_SequenceNumber_0 (0) or
  /// SequenceNumberFormat_SequenceNumber_0_CRC (1).
  ///
  /// :return: the format
  /// :rtype: int
  /// :raises TechnicalError: the tag is no sequence-number tag
  ///     (BadCastException, "TrellimondPacketTagFormat::SequenceNumberFormat").
  /// :raises RuntimeError: the stored format is none of these
  ///     (InvalidEnumException).
  SequenceNumberFormat SequenceNumberFormatGet() const;
  /// The format's text: "TimeStamp-Microseconds",
  /// "TimeStamp-Microseconds_CRC", "TimeStamp-10Nanoseconds",
  /// "SequenceNumber-0" or "SequenceNumber-0_CRC".
  ///
  /// :return: the text
  /// :rtype: str
  /// :raises RuntimeError: the stored format is outside its type's formats
  ///     (InvalidEnumException).
  /// :raises TechnicalError: the stored type is neither tag type
  ///     (BadCastException).
  std::string FormatStringGet() const;

  // The value as copied.
  const packet::TagFormat& ValueGet() const { return format_; }

 protected:
  // Registers "Type" and "Format". Returns true.
  bool Initialize() override;
  // Sends nothing. Returns true.
  bool Finalize() override;

 private:
  packet::TagFormat format_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_TAG_FORMAT_H_
