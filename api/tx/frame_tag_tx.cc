/*
 * Sends each transmit-tag operation as a frame command addressed by the frame's remote id, with
 * the tag type checked and sent as a 32-bit value by WireTypeGet before any request is built.
 * Position reads and format or metrics fetches go to the server on every call. Only the enabled
 * flag is cached: it is updated after the server accepts a change and pushed once during
 * initialisation.
 */
#include "api/tx/frame_tag_tx.h"

#include <cstdint>
#include <limits>
#include <string>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "api/commands/frame.h"

namespace API {

namespace Command = Quorvane::Communication::Frame;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeArguments;
using Quorvane::RPC::perform;

FrameTagTx::FrameTagTx(AbstractObject* frame, const AbstractClientObject& frame_remote, FrameTagType type)
    : FrameTag(frame, "FrameTagTx", type), frame_remote_(&frame_remote) {}

FrameTagTx::~FrameTagTx() noexcept(false) = default;

// The type is stored as given at construction, so this guard makes an out-of-range value throw
// before any command is built.
int32_t FrameTagTx::WireTypeGet() const {
  const FrameTagType type = TypeGet();
  if (type != FrameTagType_TimeStamp && type != FrameTagType_SequenceNumber) {
    throw InvalidEnumException<FrameTagType>(type);
  }
  return type;
}

FrameTag::frame_position_type FrameTagTx::PositionGet() const {
  const int position = perform<Command::GetTagPosition>(
      frame_remote_->getClient(), makeArguments(frame_remote_->getRemoteId(), WireTypeGet()),
      &AbstractClientObject::CheckReplyInt);
  // A negative INT32 reply wraps to a large unsigned value; for example, -1 becomes 4294967295.
  return static_cast<frame_position_type>(position);
}

void FrameTagTx::PositionSet(frame_position_type position) {
  // The type is checked first, so an invalid type is reported ahead of an out-of-range position.
  const int32_t type = WireTypeGet();
  // The wire carries a signed 32-bit position: a larger one would arrive as
  // a negative number.
  if (position > static_cast<frame_position_type>(std::numeric_limits<int32_t>::max())) {
    throw PrivateExceptions::OutOfRange(std::to_string(position));
  }
  perform<Command::SetTagPosition>(frame_remote_->getClient(),
                                   makeArguments(frame_remote_->getRemoteId(), type, static_cast<int32_t>(position)),
                                   &AbstractClientObject::CheckReply);
}

void FrameTagTx::PositionAutomaticSet() {
  perform<Command::SetAutomaticTagPosition>(frame_remote_->getClient(),
                                            makeArguments(frame_remote_->getRemoteId(), WireTypeGet()),
                                            &AbstractClientObject::CheckReply);
}

void FrameTagTx::Enable(bool enable) {
  perform<Command::EnableTag>(frame_remote_->getClient(),
                              makeArguments(frame_remote_->getRemoteId(), WireTypeGet(), enable),
                              &AbstractClientObject::CheckReply);
  // Assigned only after perform returns, so when the command throws, the flag keeps its previous
  // value.
  enabled_ = enable;
}

bool FrameTagTx::IsEnabled() const { return enabled_; }

bool FrameTagTx::Initialize() {
  // Pushes the initial false flag so that the server matches IsEnabled before the tag is used.
  // This runs before the base class registers its attributes.
  Enable(enabled_);
  AttributeRegister("Enabled", &FrameTagTx::IsEnabled);
  return FrameTag::Initialize();
}

packet::TagFormat FrameTagTx::FormatFetch() const {
  return perform<Command::GetTagFormat>(
      frame_remote_->getClient(), makeArguments(frame_remote_->getRemoteId(), WireTypeGet()),
      [](const Quorvane::RPC::Client& client, const std::string& payload) {
        return packet::TagFormat::FromAttribute(Quorvane::RPC::checkReplyValue(client, payload));
      });
}

packet::TagMetrics FrameTagTx::MetricsFetch() const {
  return perform<Command::GetTagMetrics>(
      frame_remote_->getClient(), makeArguments(frame_remote_->getRemoteId(), WireTypeGet()),
      [](const Quorvane::RPC::Client& client, const std::string& payload) {
        return packet::TagMetrics::FromAttribute(Quorvane::RPC::checkReplyValue(client, payload));
      });
}

}  // namespace API
