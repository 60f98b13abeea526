/*
 * Implements a port's transmit stream as a remote object whose settings are kept client-side and
 * whose children live in Impl. Frames keep the order they were added in. The size slot and the
 * timing slot each hold one modifier, and a newer one replaces the held one. Results and run-time
 * status are made on first request and kept until Finalize, which releases every child before
 * destroying the remote stream.
 */
#include "api/tx/stream.h"

#include "api/base/child_object.h"
#include "api/base/units.h"
#include "api/commands/stream.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"
#include "api/tx/frame.h"
#include "api/tx/multiple_burst_modifier.h"
#include "api/tx/normal_distribution_timing_modifier.h"
#include "api/tx/result_slots.h"
#include "api/tx/stream_growing_size_modifier.h"
#include "api/tx/stream_random_size_modifier.h"
#include "api/tx/stream_result_history.h"
#include "api/tx/stream_result_snapshot.h"
#include "api/tx/stream_runtime_status.h"
#include "api/tx/stream_settings.h"

namespace API {

namespace Command = Quorvane::Communication::Stream;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

// Each slot owns its children, and Finalize empties the slots in its own order.
struct Stream::Impl {
  StreamSettings settings;
  std::vector<ChildObject<Frame>> frames;
  ChildObject<AbstractModifier> size_modifier;
  ChildObject<AbstractModifier> timing_modifier;
  ResultSlots<StreamResultSnapshot, StreamResultHistory> results;
  ChildObject<StreamRuntimeStatus> runtime_status;
};

// The remote stream is created while the ClientObject base is built, so the remote id exists
// before port_ and impl_ are set.
Stream::Stream(TrellimondPort* port)
    : AbstractObject(port, "Stream"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)),
      port_(port), impl_(new Impl) {}

Stream::~Stream() noexcept = default;

int64_t Stream::NumberOfFramesGet() const { return impl_->settings.NumberOfFramesGet(); }
// Setters pass the stream along with the value, while getters only read the client-side settings.
void Stream::NumberOfFramesSet(int64_t count) { impl_->settings.NumberOfFramesSet(*this, count); }
int64_t Stream::InterFrameGapGet() const { return impl_->settings.InterFrameGapGet(); }
void Stream::InterFrameGapSet(int64_t duration) { impl_->settings.InterFrameGapSet(*this, duration); }
int64_t Stream::InitialTimeToWaitGet() const { return impl_->settings.InitialTimeToWaitGet(); }
void Stream::InitialTimeToWaitSet(int64_t duration) { impl_->settings.InitialTimeToWaitSet(*this, duration); }

void Stream::ResultClear() {
  // The server is cleared first, so if the command throws, the results kept here stay untouched.
  perform<Command::ClearCounters>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
  impl_->results.Clear();
}

StreamResultSnapshot* Stream::ResultGet() {
  // The snapshot gets a callback for the sampling interval, not a value; calling it creates the
  // history on demand through ResultHistoryGet.
  return impl_->results.SnapshotGet(this, *this, [this] { return ResultHistoryGet()->SamplingIntervalDurationGet(); });
}

StreamResultHistory* Stream::ResultHistoryGet() { return impl_->results.HistoryGet(this, *this); }

void Stream::Start() {
  perform<Command::Start>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

void Stream::Stop() {
  perform<Command::Stop>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

// CreateChild appends to the vector, which keeps the order that FrameGet reports.
Frame* Stream::FrameAdd() { return CreateChild<Frame>(impl_->frames, this); }

std::vector<Frame*> Stream::FrameGet() const {
  std::vector<Frame*> frames;
  frames.reserve(impl_->frames.size());
  // The new vector of borrowed pointers lets the size modifiers' Set loops walk the frames as they
  // stood at the call.
  for (const ChildObject<Frame>& holder : impl_->frames) frames.push_back(holder.get());
  return frames;
}

void Stream::FrameDestroy(Frame& frame) { RemoveChild(impl_->frames, &frame); }

StreamRandomSizeModifier* Stream::RandomSizeModifierAdd() {
  // This shares the size_modifier slot with GrowingSizeModifierAdd, so adding either kind replaces
  // the one held; the timing adders share the timing slot the same way.
  return CreateChild<StreamRandomSizeModifier>(impl_->size_modifier, this);
}

StreamGrowingSizeModifier* Stream::GrowingSizeModifierAdd() {
  return CreateChild<StreamGrowingSizeModifier>(impl_->size_modifier, this);
}

MultipleBurstModifier* Stream::MultipleBurstModifierAdd() {
  return CreateChild<MultipleBurstModifier>(impl_->timing_modifier, this);
}

NormalDistributionTimingModifier* Stream::NormalDistributionTimingModifierAdd() {
  return CreateChild<NormalDistributionTimingModifier>(impl_->timing_modifier, this);
}

AbstractModifier* Stream::ModifierFrameGet() const {
  // An empty slot yields null here, whereas ModifierTimingGet calls get() without a check, which
  // raises on an empty slot as its declaration states.
  return impl_->size_modifier.empty() ? nullptr : impl_->size_modifier.get();
}

// Only the local holder is dropped, and the frames' own size modifiers stay as they were pushed.
void Stream::ModifierFrameDestroy() { impl_->size_modifier.reset(); }

AbstractModifier* Stream::ModifierTimingGet() const { return impl_->timing_modifier.get(); }

void Stream::ModifierTimingDestroy() { impl_->timing_modifier.reset(); }

StreamRuntimeStatus* Stream::StatusGet() {
  if (impl_->runtime_status.empty()) CreateChild<StreamRuntimeStatus>(impl_->runtime_status, this, *this);
  return impl_->runtime_status.get();
}

TrellimondPort* Stream::PortGet() const { return port_; }

bool Stream::Initialize() {
  AttributeRegister("NumberOfFrames", [this] { return NumberOfFramesGet(); });
  // The two durations are wrapped in Duration, and the frame count is registered as a plain
  // number.
  AttributeRegister("InterPacketGap", [this] { return Duration(InterFrameGapGet()); });
  AttributeRegister("InitialTimeToWait", [this] { return Duration(InitialTimeToWaitGet()); });
  return true;
}

bool Stream::Finalize() {
  // The children first, each sending its own destroy (the frames in their
  // order), then the stream.
  impl_->runtime_status.reset();
  impl_->results.Release();
  impl_->timing_modifier.reset();
  impl_->size_modifier.reset();
  ReleaseChildren(impl_->frames);
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

// Schedule groups reach the server through the port, not through a pointer kept here.
TrellimondServer* Stream::ScheduleGroupServerGet() { return port_->ServerGet(); }

}  // namespace API
