#ifndef TRELLIMOND_API_TX_FRAME_TAG_METRICS_H_
#define TRELLIMOND_API_TX_FRAME_TAG_METRICS_H_

// The metrics of a frame tag as its tag read them once
// (FrameTag::MetricsGet): a read-only copy that the tag owns until it drops
// it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/tag_format.h"

namespace API {
class FrameTag;
class FrameTagMetrics;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameTagMetrics, "class API::FrameTagMetrics")

namespace API {

/// The metrics of a frame tag as the tag read them: the bytes the tag takes
/// in a frame and the boundary its start needs. A copy, never updated: the
/// tag hands out the same object until it drops it (FrameTag.MetricsDestroy),
/// after which its handles raise ReferenceError.
class FrameTagMetrics : public AbstractObject, public proxy::Proxiable<FrameTagMetrics> {
  TRELLIMOND_OBJECT_TYPE(FrameTagMetrics)

 public:
  // A copy of `metrics` of `tag` (its parent). Only tags construct it.
  FrameTagMetrics(FrameTag* tag, const packet::TagMetrics& metrics);
  ~FrameTagMetrics() noexcept(false) override;

  /// The number of bytes of a frame that the tag overwrites (not
  /// necessarily in one piece: with an alignment above one, a byte holding
  /// the offset to the aligned tag may lie apart).
  ///
  /// :return: the length, bytes
  /// :rtype: int
  uint32_t LengthGet() const;
  /// The boundary the tag starts on: a multiple of this many bytes within
  /// the frame; 1 means none.
  ///
  /// :return: the alignment, bytes
  /// :rtype: int
  uint32_t AlignmentGet() const;
  /// The tag whose metrics these are, as a FrameTag.
  ///
  /// :return: the tag
  /// :rtype: FrameTag
  FrameTag* FrameTagGet() const;

 protected:
  // Registers "Length" and "Alignment". Returns true.
  bool Initialize() override;
  // Sends nothing. Returns true.
  bool Finalize() override;

 private:
  FrameTag* tag_;
  packet::TagMetrics metrics_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_TAG_METRICS_H_
