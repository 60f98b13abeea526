/*
 * Implements the base of a frame's field modifiers. The constructor takes charge of the server's
 * modifier in remote_ before reading the offset and length that the getters return. Setters send
 * first and keep the value only once the server accepted it. Finalize and Remote's destructor both
 * reach Remote::Destroy, which sends the destroy command at most once.
 */
#include "api/tx/frame_field_modifier.h"

#include "api/commands/frame_modifier.h"

namespace API {

namespace Command = Quorvane::Communication::FrameModifier;

void FrameFieldModifier::Remote::Destroy() noexcept {
  // The flag makes Finalize followed by the destructor send one destroy command, not two.
  if (destroyed_) return;
  destroyed_ = true;
  try {
    Quorvane::RPC::destroyRemoteObject<Command::DestroyFieldModifier>(getClient(), getRemoteId());
  } catch (...) {
    // Removing a modifier never fails because of its server.
  }
}

FrameFieldModifier::FrameFieldModifier(Frame* frame, std::string name, Quorvane::RPC::RemoteId id)
    : AbstractObject(frame, std::move(name)), frame_(frame), remote_(frame->getClient(), std::move(id)) {
  // remote_ is already built here, so a throwing read destroys the server's modifier through
  // remote_'s destructor.
  offset_ = Quorvane::RPC::perform<Command::GetFieldModifierOffset>(
      remote_.getClient(), Quorvane::RPC::makeObjectArguments(remote_.getRemoteId()),
      &Quorvane::RPC::AbstractClientObject::CheckReplyInt);
  length_ = Quorvane::RPC::perform<Command::GetFieldModifierLength>(
      remote_.getClient(), Quorvane::RPC::makeObjectArguments(remote_.getRemoteId()),
      &Quorvane::RPC::AbstractClientObject::CheckReplyInt);
}

FrameFieldModifier::~FrameFieldModifier() noexcept(false) = default;

Frame* FrameFieldModifier::FrameGet() const { return frame_; }

int32_t FrameFieldModifier::OffsetGet() const { return offset_; }

void FrameFieldModifier::OffsetSet(int32_t offset) {
  Send<Command::SetFieldModifierOffset>(offset);
  offset_ = offset;
}

int32_t FrameFieldModifier::LengthGet() const { return length_; }

void FrameFieldModifier::LengthSet(int32_t length) {
  Send<Command::SetFieldModifierLength>(length);
  length_ = length;
}

bool FrameFieldModifier::Finalize() {
  remote_.Destroy();
  return true;
}

}  // namespace API
