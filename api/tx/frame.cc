/*
 * Mirrors one frame of a stream, created on the server when it is constructed. Its content and its
 * four automatic length and checksum switches are kept client-side, and each changes only after
 * the server's command returns. Tags, size modifiers, field modifiers and results are children
 * held in the Impl record. Tags and results are made on first use, and there is at most one field
 * modifier and one size modifier at a time. Clearing results goes to the server first, then
 * empties the local snapshot, history and size-modifier result. Finalisation destroys the remote
 * frame.
 */
#include "api/tx/frame.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "api/base/child_object.h"
#include "api/base/private_exceptions.h"
#include "api/commands/frame.h"
#include "api/server/create_remote_object.h"
#include "api/tx/frame_field_modifier_incremental.h"
#include "api/tx/frame_field_modifier_random.h"
#include "api/tx/frame_result_history.h"
#include "api/tx/frame_result_snapshot.h"
#include "api/tx/frame_size_modifier_growing.h"
#include "api/tx/frame_size_modifier_random.h"
#include "api/tx/frame_size_modifier_result_snapshot.h"
#include "api/tx/frame_tag_tx.h"
#include "api/tx/result_slots.h"
#include "api/tx/stream.h"
#include "rpc/remote_errors.h"
#include "rpc/util.h"

namespace API {

namespace Command = Quorvane::Communication::Frame;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeArguments;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

namespace {

// The content of a new frame: 60 bytes of 0.
constexpr size_t kNewFrameBytes = 60;

// Whether `slot` holds `held`: removing a modifier acts only on the one the
// frame holds, never on another frame's.
template <class Held, class T>
bool Holds(const ChildObject<Held>& slot, const T& held) {
  // An empty slot never matches; the cast compares the derived modifier's address with the
  // base-class pointer the slot holds.
  return !slot.empty() && slot.get() == static_cast<const Held*>(&held);
}

// The slot's object when it is a `T`, else null.
template <class T, class Held>
T* HeldAs(const ChildObject<Held>& slot) {
  // Null both for an empty slot and for a slot holding the other kind, so the kind-specific
  // getters tell the two modifiers apart.
  return slot.empty() ? nullptr : dynamic_cast<T*>(slot.get());
}

}  // namespace

// Released in the reverse order of the members: the results (history, then
// snapshot), the field modifier, the size modifier, the sequence tag, the
// time tag.
struct Frame::Impl {
  explicit Impl(Stream* owner) : stream(owner) {}

  Stream* stream;
  // Value-initialised to all false and indexed by the Switch constants.
  std::array<bool, kSwitches> switches{};
  std::string bytes = std::string(kNewFrameBytes, '\0');
  ChildObject<FrameTagTx> time_tag;
  ChildObject<FrameTagTx> sequence_tag;
  ChildObject<FrameSizeModifier> size_modifier;
  ChildObject<FrameFieldModifier> field_modifier;
  ResultSlots<FrameResultSnapshot, FrameResultHistory> results;
};

namespace {

// Reads a switch with `GetCommand` into `value` when the server offers the
// command; else `value` stays.
template <class GetCommand>
void SwitchRead(const Frame& frame, bool& value) {
  // Checked first, so a server without this getter leaves the switch at false instead of failing
  // the frame's construction.
  if (!frame.getClient().hasCommand(Quorvane::RPC::commandName<GetCommand>())) return;
  value = perform<GetCommand>(frame.getClient(), makeObjectArguments(frame.getRemoteId()),
                              &AbstractClientObject::CheckReplyBool);
}

}  // namespace

Frame::Frame(Stream* stream)
    : AbstractObject(stream, "Frame"), ClientObject(*stream, CreateRemoteObject<Command::Create>(*stream)),
      impl_(new Impl(stream)) {
  try {
    SwitchRead<Command::GetL3AutoChecksumEnabled>(*this, impl_->switches[kL3AutoChecksum]);
    SwitchRead<Command::GetL3AutoLengthEnabled>(*this, impl_->switches[kL3AutoLength]);
    SwitchRead<Command::GetL4AutoChecksumEnabled>(*this, impl_->switches[kL4AutoChecksum]);
    SwitchRead<Command::GetL4AutoLengthEnabled>(*this, impl_->switches[kL4AutoLength]);
  } catch (...) {
    // The server made the frame: it must not outlive a construction that
    // failed.
    Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
    throw;
  }
}

Frame::~Frame() noexcept = default;

void Frame::BytesSet(const std::string& bytes) {
  std::vector<char> content;
  try {
    // The parser's std::invalid_argument and std::out_of_range become the API's own exceptions
    // below, and nothing is sent when parsing fails.
    content = Quorvane::Util::ByteStringFromHex(bytes);
  } catch (const std::invalid_argument& error) {
    throw PrivateExceptions::InvalidArgumentException(std::string(error.what()));
  } catch (const std::out_of_range& error) {
    throw PrivateExceptions::OutOfRange(std::string(error.what()));
  }
  std::string raw(content.begin(), content.end());
  perform<Command::SetBytes>(getClient(), makeArguments(getRemoteId(), raw), &AbstractClientObject::CheckReply);
  // Kept only once the server accepted it, so that BytesGet never shows a
  // content the frame does not have.
  impl_->bytes = std::move(raw);
}

// Read from the kept copy, never asked of the server; a new frame yields the hex form of 60 zero
// bytes.
std::string Frame::BytesGet() const { return Quorvane::Util::BytesToHex(impl_->bytes.data(), impl_->bytes.size()); }

template <class Command>
void Frame::SwitchSet(Switch which, bool enable) {
  // When perform throws, the kept switch below is left as it was.
  perform<Command>(getClient(), makeArguments(getRemoteId(), enable), &AbstractClientObject::CheckReply);
  impl_->switches[which] = enable;
}

void Frame::L3AutoChecksumEnable(bool enable) { SwitchSet<Command::SetL3AutoChecksumEnabled>(kL3AutoChecksum, enable); }
// The getters read only the kept switches and send nothing.
bool Frame::L3AutoChecksumGet() const { return impl_->switches[kL3AutoChecksum]; }
void Frame::L3AutoLengthEnable(bool enable) { SwitchSet<Command::SetL3AutoLengthEnabled>(kL3AutoLength, enable); }
bool Frame::L3AutoLengthGet() const { return impl_->switches[kL3AutoLength]; }
void Frame::L4AutoChecksumEnable(bool enable) { SwitchSet<Command::SetL4AutoChecksumEnabled>(kL4AutoChecksum, enable); }
bool Frame::L4AutoChecksumGet() const { return impl_->switches[kL4AutoChecksum]; }
void Frame::L4AutoLengthEnable(bool enable) { SwitchSet<Command::SetL4AutoLengthEnabled>(kL4AutoLength, enable); }
bool Frame::L4AutoLengthGet() const { return impl_->switches[kL4AutoLength]; }

FrameTagTx* Frame::FrameTagTimeGet() {
  // Created once, on the first call, as a time-stamp tag; later calls return the same tag.
  if (impl_->time_tag.empty()) CreateChild<FrameTagTx>(impl_->time_tag, this, *this, FrameTagType_TimeStamp);
  return impl_->time_tag.get();
}

FrameTagTx* Frame::FrameTagSequenceGet() {
  // The sequence-number tag has its own slot, so it and the time tag can exist together.
  if (impl_->sequence_tag.empty()) {
    CreateChild<FrameTagTx>(impl_->sequence_tag, this, *this, FrameTagType_SequenceNumber);
  }
  return impl_->sequence_tag.get();
}

namespace {

// Adds a field modifier of class T to the empty `slot` of `frame`.
template <class T>
T* FieldModifierAdd(ChildObject<FrameFieldModifier>& slot, Frame* frame) {
  // The frame holds one field modifier of either kind: adding an incremental one while a random
  // one is held throws as well.
  if (!slot.empty()) throw Quorvane::Communication::UnsupportedConfig("Multiple Frame Field Modifiers");
  return CreateChild<T>(slot, frame);
}

template <class T>
std::vector<T*> FieldModifierList(const ChildObject<FrameFieldModifier>& slot) {
  // Zero or one element: empty when no field modifier is held or when the held one is of the other
  // kind.
  T* modifier = HeldAs<T>(slot);
  return modifier == nullptr ? std::vector<T*>() : std::vector<T*>{modifier};
}

}  // namespace

FrameFieldModifierIncremental* Frame::ModifierFieldIncrementalAdd() {
  return FieldModifierAdd<FrameFieldModifierIncremental>(impl_->field_modifier, this);
}

std::vector<FrameFieldModifierIncremental*> Frame::ModifierFieldIncrementalGet() const {
  return FieldModifierList<FrameFieldModifierIncremental>(impl_->field_modifier);
}

void Frame::ModifierFieldIncrementalDestroy(FrameFieldModifierIncremental& modifier) {
  // A modifier that the slot does not hold, such as another frame's, changes nothing.
  if (Holds(impl_->field_modifier, modifier)) impl_->field_modifier.reset();
}

FrameFieldModifierRandom* Frame::ModifierFieldRandomAdd() {
  return FieldModifierAdd<FrameFieldModifierRandom>(impl_->field_modifier, this);
}

std::vector<FrameFieldModifierRandom*> Frame::ModifierFieldRandomGet() const {
  return FieldModifierList<FrameFieldModifierRandom>(impl_->field_modifier);
}

void Frame::ModifierFieldRandomDestroy(FrameFieldModifierRandom& modifier) {
  if (Holds(impl_->field_modifier, modifier)) impl_->field_modifier.reset();
}

FrameSizeModifier* Frame::ModifierSizeGet() const {
  // Null when no size modifier is set; otherwise the held one, of whichever kind.
  return impl_->size_modifier.empty() ? nullptr : impl_->size_modifier.get();
}

FrameSizeModifierGrowing* Frame::ModifierSizeGrowingSet() {
  // Unlike the field-modifier add, no check is made for a size modifier already in the slot before
  // CreateChild is given it.
  return CreateChild<FrameSizeModifierGrowing>(impl_->size_modifier, this);
}

FrameSizeModifierGrowing* Frame::ModifierSizeGrowingGet() const {
  // Null when the slot is empty or holds the random kind.
  return HeldAs<FrameSizeModifierGrowing>(impl_->size_modifier);
}

void Frame::ModifierSizeGrowingDestroy(FrameSizeModifierGrowing& modifier) {
  if (Holds(impl_->size_modifier, modifier)) impl_->size_modifier.reset();
}

FrameSizeModifierRandom* Frame::ModifierSizeRandomSet() {
  return CreateChild<FrameSizeModifierRandom>(impl_->size_modifier, this);
}

FrameSizeModifierRandom* Frame::ModifierSizeRandomGet() const {
  return HeldAs<FrameSizeModifierRandom>(impl_->size_modifier);
}

void Frame::ModifierSizeRandomDestroy(FrameSizeModifierRandom& modifier) {
  if (Holds(impl_->size_modifier, modifier)) impl_->size_modifier.reset();
}

FrameResultSnapshot* Frame::ResultGet() {
  // The snapshot is given a function that asks the history, creating it on first use, for its
  // sampling interval.
  return impl_->results.SnapshotGet(this, *this, [this] { return ResultHistoryGet()->SamplingIntervalDurationGet(); });
}

FrameResultHistory* Frame::ResultHistoryGet() { return impl_->results.HistoryGet(this, *this); }

void Frame::ResultClear() {
  // Sent first: if perform throws, no local result is cleared.
  perform<Command::ClearCounters>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
  impl_->results.Clear();
  // The size modifier's result snapshot is only looked up, never created, so clearing does not
  // make or fetch a new one.
  if (FrameSizeModifier* modifier = ModifierSizeGet()) {
    if (FrameSizeModifierResultSnapshot* result = modifier->ResultFind()) result->Clear();
  }
}

Stream* Frame::StreamGet() const { return impl_->stream; }

bool Frame::Initialize() {
  // Registered with the getters, which return kept client-side values rather than reading from the
  // server.
  AttributeRegister("Contents", &Frame::BytesGet);
  AttributeRegister("EnableL3AutoChecksum", &Frame::L3AutoChecksumGet);
  AttributeRegister("EnableL3AutoLength", &Frame::L3AutoLengthGet);
  AttributeRegister("EnableL4AutoChecksum", &Frame::L4AutoChecksumGet);
  AttributeRegister("EnableL4AutoLength", &Frame::L4AutoLengthGet);
  return true;
}

bool Frame::Finalize() {
  // Removes the remote frame that the constructor created; the local children go with the Impl
  // record.
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
