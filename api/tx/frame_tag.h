#ifndef TRELLIMOND_API_TX_FRAME_TAG_H_
#define TRELLIMOND_API_TX_FRAME_TAG_H_

// The common part of the frame tags of both sides: the transmit tag of a
// frame (FrameTagTx), which the server writes into every transmitted frame,
// and the receive tag of a receiver, which tells the server where to look
// for it. A tag is no object of its own on the server; each side reaches it
// through its owner's commands (FormatFetch, MetricsFetch and the position
// operations). The tag keeps the format and the metrics it read first as
// child objects until they are dropped.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/child_object.h"
#include "api/base/type_name.h"
#include "api/tx/frame_tag_format.h"
#include "api/tx/frame_tag_metrics.h"
#include "api/tx/tag_format.h"

namespace API {
class FrameTag;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameTag, "class API::FrameTag")

namespace API {

/// A frame tag: a time stamp or a sequence number that the server writes
/// into every transmitted frame (FrameTagTx) or looks for in every received
/// one (the receive tag of a receiver). Its position counts the bytes from
/// the end of the frame back to the start of the tag, so headers of varying
/// length do not move it.
class FrameTag : public AbstractObject {
 public:
  // Positions as the API shows them; the wire carries them as signed 32 bits.
  typedef uint32_t frame_position_type;

  ~FrameTag() noexcept(false) override;

  /// The tag type as stored: FrameTagType_TimeStamp (0) or
  /// FrameTagType_SequenceNumber (1). Sends nothing.
  ///
  /// :return: the tag type
  /// :rtype: int
  FrameTagType TypeGet() const;
  /// The tag's format, read from the owner's server on the first call and
  /// kept: later calls return the same object without a command, until
  /// FormatDestroy drops it.
  ///
  /// :return: the format
  /// :rtype: FrameTagFormat
  /// :raises ConfigError: the server refused the request; nothing is kept.
  FrameTagFormat* FormatGet();
  /// The tag's metrics, read on the first call and kept as FormatGet keeps
  /// the format, until MetricsDestroy drops them.
  ///
  /// :return: the metrics
  /// :rtype: FrameTagMetrics
  FrameTagMetrics* MetricsGet();
  /// The text of the tag's format (FormatGet, which may read it first).
  ///
  /// :return: the text, such as "TimeStamp-10Nanoseconds"
  /// :rtype: str
  std::string FormatStringGet();
  /// Drops the kept format, so that the next FormatGet reads it again; the
  /// dropped object's handles raise ReferenceError. Sends nothing; does
  /// nothing when none is kept.
  void FormatDestroy();
  /// Drops the kept metrics as FormatDestroy drops the format.
  void MetricsDestroy();

  /// The tag's position, in bytes from the end of the frame to the start of
  /// the tag, as the owner reports it (asked anew at every call).
  ///
  /// :return: the position, bytes
  /// :rtype: int
  virtual frame_position_type PositionGet() const = 0;
  /// Sets the tag's position, in bytes from the end of the frame to the
  /// start of the tag; the server accepts positions from the tag's length up
  /// to the frame's length.
  ///
  /// :param position: the position, bytes, from 0 to 2147483647
  /// :raises ConfigError: a position above 2147483647 (OutOfRange), which the
  ///     wire cannot carry; nothing is sent.
  virtual void PositionSet(frame_position_type position) = 0;

 protected:
  // A tag of `type` named `name` under `parent`.
  FrameTag(AbstractObject* parent, std::string name, FrameTagType type);

  // The tag's current format and metrics, as the owner reports them.
  virtual packet::TagFormat FormatFetch() const = 0;
  virtual packet::TagMetrics MetricsFetch() const = 0;

  // The kept children, which a receive tag drops when it changes them.
  ChildObject<FrameTagFormat>& FormatHolder() { return format_; }
  ChildObject<FrameTagMetrics>& MetricsHolder() { return metrics_; }

  // Registers "Type" and "Position" (asked whenever printed). Returns true.
  bool Initialize() override;
  // Drops the metrics, then the format. Sends nothing. Returns true.
  bool Finalize() override;

 private:
  FrameTagType type_;
  ChildObject<FrameTagFormat> format_;
  ChildObject<FrameTagMetrics> metrics_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_TAG_H_
