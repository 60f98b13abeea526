#ifndef TRELLIMOND_API_TX_FRAME_TAG_TX_H_
#define TRELLIMOND_API_TX_FRAME_TAG_TX_H_

// The transmit tag of a frame: its commands address the frame's RemoteId
// with the tag type ("Frame.EnableTag", "Frame.GetTagPosition", ...). The
// frame creates it on first request, which tells the server that the tag is
// disabled; the enabled flag is then kept here. A mobile frame's time tag is
// the same class.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/tx/frame_tag.h"
#include "rpc/client_object.h"

namespace API {
class FrameTagTx;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::FrameTagTx, "class API::FrameTagTx")

namespace API {

/// The transmit side of one tag of a frame: a time stamp (the frame's
/// FrameTagTimeGet) or a sequence number (FrameTagSequenceGet) that the
/// server writes into every copy of the frame it transmits, while the tag
/// is enabled. New tags are disabled.
class FrameTagTx : public FrameTag, public proxy::Proxiable<FrameTagTx> {
  TRELLIMOND_OBJECT_TYPE(FrameTagTx)

 public:
  // The tag of `type` of the frame `frame` (its parent), whose client and id
  // (`frame_remote`, borrowed, the same object) carry the commands. Sends
  // nothing; initialising it sends "Frame.EnableTag" [frame id, type, 0].
  // Only frames construct tags.
  FrameTagTx(AbstractObject* frame, const Quorvane::RPC::AbstractClientObject& frame_remote, FrameTagType type);
  ~FrameTagTx() noexcept(false) override;

  // "Frame.GetTagPosition" [frame id, INT32 type]; the INT32 reply read as
  // unsigned (the server's own placement when none was set).
  frame_position_type PositionGet() const override;
  // "Frame.SetTagPosition" [frame id, INT32 type, INT32 position]. Throws
  // PrivateExceptions::OutOfRange for a position above 2147483647, before
  // anything is sent.
  void PositionSet(frame_position_type position) override;
  /// Lets the server place the tag itself: at the end of the frame, without
  /// overlapping another enabled tag (the server's choice for a new tag).
  /// Sends "Frame.SetAutomaticTagPosition"; nothing is kept.
  void PositionAutomaticSet();
  /// Enables or disables the tag on the server ("Frame.EnableTag"); the flag
  /// is kept once the server accepted it. The server may move the other
  /// enabled tag of the frame.
  ///
  /// :param enable: True to write the tag into the frames
  /// :raises ConfigError: the server refused; the flag stays.
  void Enable(bool enable);
  /// Whether the tag is enabled, as last set (False for a new tag). Sends
  /// nothing.
  ///
  /// :return: the flag
  /// :rtype: bool
  bool IsEnabled() const;

 protected:
  // Sends "Frame.EnableTag" with the flag (false), then registers "Enabled"
  // and the attributes of every tag. Returns true; throws what the command
  // throws.
  bool Initialize() override;
  // "Frame.GetTagFormat" and "Frame.GetTagMetrics" [frame id, INT32 type].
  packet::TagFormat FormatFetch() const override;
  packet::TagMetrics MetricsFetch() const override;

 private:
  // The tag type as sent. Throws InvalidEnumException<FrameTagType> for a
  // type other than 0 and 1.
  int32_t WireTypeGet() const;

  const Quorvane::RPC::AbstractClientObject* frame_remote_;
  bool enabled_ = false;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_FRAME_TAG_TX_H_
