#ifndef TRELLIMOND_API_RX_TAGGED_RX_H_
#define TRELLIMOND_API_RX_TAGGED_RX_H_

// The base of the receivers that look for a frame tag in the frames they
// receive (the latency analysers look for the time stamp, the
// out-of-sequence detector for the sequence number). The tag's format,
// metrics and position are nine remote commands that every derived class
// sends in its own namespace (TaggedRxRemote gives them once); this class
// builds the receive tag (FrameTagRx) on them and the two whole-tag
// operations. The tag kind is fixed at construction.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/child_object.h"
#include "api/base/type_name.h"
#include "api/rx/frame_tag_rx.h"
#include "api/rx/rx.h"
#include "api/tx/tag_format.h"

namespace API {
class FrameTagTx;
class TaggedRx;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TaggedRx, "class API::TaggedRx")

namespace API {

/// A receive analyser that looks for a frame tag in the frames it receives:
/// a latency analyser (the time-stamp tag) or an out-of-sequence detector
/// (the sequence-number tag). Its receive tag (FrameTagGet) tells the
/// server where the tag lies and how it is encoded.
class TaggedRx : public Rx {
 public:
  ~TaggedRx() noexcept(false) override;

  /// The analyser's receive tag, made on the first call (sending nothing);
  /// later calls return the same object.
  ///
  /// :return: the receive tag
  /// :rtype: FrameTagRx
  FrameTagRx* FrameTagGet();
  /// Gives the receive tag the format, metrics and position of a transmit
  /// tag of the same type, in this order (reading the transmit tag may ask
  /// its frame's server; the format is not sent when the analyser's current
  /// one equals it). A failing step stops the copy; the steps before stay.
  ///
  /// :param tag: the transmit tag (a frame's FrameTagTimeGet for a latency
  ///     analyser, FrameTagSequenceGet for an out-of-sequence detector)
  /// :raises ConfigError: the tag is of the other type
  ///     (InvalidArgumentException, "FrameTag is of incorrect Type");
  ///     nothing is read or sent. A server refused.
  void FrameTagSet(FrameTagTx& tag);
  /// Returns the analyser's tag format, metrics and position to the
  /// server's defaults (three commands, in this order; the receive tag is
  /// made first when it does not exist yet). A failing step stops there.
  ///
  /// :raises ConfigError: the server refused.
  void FrameTagDefaultSet();
  // The kind of tag the receiver looks for.
  FrameTagType TagTypeGet() const { return type_; }

  // The receiver's tag commands, which its FrameTagRx uses. Each is one
  // remote command in the receiver's namespace and throws what it throws;
  // TagFormatSet throws std::logic_error "Invalid tag format" for a tag
  // type other than 0 and 1 before anything is sent.
  virtual void TagFormatSet(const packet::TagFormat& format) = 0;
  virtual void TagMetricsSet(const packet::TagMetrics& metrics) = 0;
  virtual void TagPositionSet(int32_t position) = 0;
  virtual void TagFormatDefaultSet() = 0;
  virtual void TagMetricsDefaultSet() = 0;
  virtual void TagPositionDefaultSet() = 0;
  virtual packet::TagFormat TagFormatGet() const = 0;
  virtual packet::TagMetrics TagMetricsGet() const = 0;
  virtual int32_t TagPositionGet() const = 0;

 protected:
  // A receiver named `name` under `parent` that looks for tags of `type`.
  TaggedRx(MetaData* parent, std::string name, FrameTagType type);

  // The last step of every derived finalise: releases the receive tag (its
  // kept format and metrics go with it). Sends nothing; returns true.
  bool FrameTagRelease();

 private:
  FrameTagType type_;
  ChildObject<FrameTagRx> tag_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TAGGED_RX_H_
