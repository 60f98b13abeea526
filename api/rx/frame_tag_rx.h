#ifndef TRELLIMOND_API_RX_FRAME_TAG_RX_H_
#define TRELLIMOND_API_RX_FRAME_TAG_RX_H_

// The receive tag of a receiver that looks for a frame tag (TaggedRx): it
// tells the server where in a received frame the tag lies and how it is
// encoded. It sends nothing itself: every read and change is one of its
// receiver's tag operations. The format and metrics it read are kept as
// children (FrameTag) until a change drops them: a format change drops
// both, a metrics change the metrics.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/frame_tag.h"

namespace API {
class FrameTagRx;
class TaggedRx;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameTagRx, "class API::FrameTagRx")

namespace API {

/// The receive side of a frame tag: where a receive analyser (a TaggedRx:
/// a latency or an out-of-sequence analyser) finds the tag in the frames it
/// receives, and how the tag is encoded. Every function is one of the
/// analyser's commands; the format and metrics it hands out are copies read
/// once, which a change of the format (both) or of the metrics (the
/// metrics) drops, so that the next FormatGet or MetricsGet reads them
/// anew, and the dropped objects' handles raise ReferenceError.
class FrameTagRx : public FrameTag, public proxy::Proxiable<FrameTagRx> {
  TRELLIMOND_OBJECT_TYPE(FrameTagRx)

 public:
  // The tag of `type` of `receiver` (its parent and owner). Sends nothing.
  // Only receivers construct their tag.
  FrameTagRx(TaggedRx* receiver, FrameTagType type);
  ~FrameTagRx() noexcept(false) override;

  // The receiver's tag position (asked at every call), read as unsigned.
  frame_position_type PositionGet() const override;
  // The receiver's tag position set. Throws PrivateExceptions::OutOfRange
  // for a position above 2147483647, before anything is sent.
  void PositionSet(frame_position_type position) override;

  /// Sets the analyser's tag format to `format` (a format object of any
  /// tag, such as the transmit tag's), then drops the kept format and
  /// metrics. Nothing is sent when `format` is the tag's own format object
  /// or equals it (the current format is read first when none is kept).
  ///
  /// :param format: the format to set
  /// :raises ConfigError: `format` is of the other tag type
  ///     (InvalidArgumentException, "FrameTagFormat is for different Frame
  ///     Tag Type"); nothing is sent and the kept objects stay. The server
  ///     refused (its error).
  void FormatSet(const FrameTagFormat& format);
  /// Sets the analyser's tag format from its text, one of the texts of the
  /// tag's type compared regardless of case, without trimming:
  /// "TimeStamp-Microseconds", "TimeStamp-Microseconds_CRC",
  /// "TimeStamp-10Nanoseconds" for a time-stamp tag, "SequenceNumber-0",
  /// "SequenceNumber-0_CRC" for a sequence-number tag. Always sent (even
  /// when it equals the current format); then the kept format and metrics
  /// are dropped.
  ///
  /// :param format: the format text
  /// :raises ConfigError: the text names no format of the tag's type
  ///     (ParseEnumException); nothing is sent. The server refused.
  void FormatSetFromString(const std::string& format);
  /// Returns the analyser's tag format to the server's default, then drops
  /// the kept format and metrics.
  ///
  /// :raises ConfigError: the server refused; the kept objects stay.
  void FormatDefaultSet();
  /// Sets the analyser's tag metrics to those of `metrics` (a metrics
  /// object of any tag), then drops the kept metrics (the kept format
  /// stays). Always sent.
  ///
  /// :param metrics: the metrics to set
  /// :raises ConfigError: the server refused; the kept metrics stay.
  void MetricsSet(const FrameTagMetrics& metrics);
  /// Returns the analyser's tag metrics to the server's default, then drops
  /// the kept metrics.
  ///
  /// :raises ConfigError: the server refused; the kept metrics stay.
  void MetricsDefaultSet();
  /// Returns the analyser's tag position to the server's default. Nothing
  /// kept changes.
  ///
  /// :raises ConfigError: the server refused.
  void PositionDefaultSet();

 protected:
  // The receiver's tag format and metrics reads.
  packet::TagFormat FormatFetch() const override;
  packet::TagMetrics MetricsFetch() const override;

 private:
  // Drops the kept metrics, then the kept format.
  void KeptDrop();

  TaggedRx* receiver_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_FRAME_TAG_RX_H_
