/*
 * Implements the out-of-sequence detector. The constructor creates the remote object, and
 * Initialize then sets the empty filter, which also clears the counters. Filter changes and clears
 * go to the server first and change local state only once the command returns. The snapshot and
 * history are created lazily through ResultSlots. Finalize releases them, then destroys the remote
 * object and its tag.
 */
#include "api/rx/out_of_sequence.h"

#include "api/rx/out_of_sequence_result_history.h"
#include "api/rx/out_of_sequence_result_snapshot.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"
#include "api/tx/result_slots.h"

namespace API {

namespace Command = Quorvane::Communication::OutOfSequence;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

struct OutOfSequence::Impl {
  std::string filter;
  ResultSlots<OutOfSequenceResultSnapshot, OutOfSequenceResultHistory> results;
};

OutOfSequence::OutOfSequence(TrellimondPort* port)
    : TaggedRxRemote(port, "OutOfSequence", FrameTagType_SequenceNumber),
      ClientObject(*port, CreateRemoteObject<Command::Create>(*port)), impl_(new Impl) {}

OutOfSequence::~OutOfSequence() noexcept = default;

void OutOfSequence::FilterSet(const std::string& filter) {
  perform<Command::SetFilter>(getClient(), AbstractClientObject::MakeArguments<std::string>(getRemoteId(), filter),
                              &AbstractClientObject::CheckReply);
  // Stored only after perform returns, so a refused filter leaves the previous one recorded.
  impl_->filter = filter;
  ResultClear();
}

std::string OutOfSequence::FilterGet() const { return impl_->filter; }

void OutOfSequence::ResultClear() {
  perform<Command::ClearCounters>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
  // Local results are cleared only after the server accepted the clear, so a refusal leaves them
  // unchanged.
  impl_->results.Clear();
}

OutOfSequenceResultSnapshot* OutOfSequence::ResultGet() {
  // The interval source is a callback, so the history is created only when a reply lacks the
  // interval duration.
  return impl_->results.SnapshotGet(this, *this, [this] { return ResultHistoryGet()->SamplingIntervalDurationGet(); });
}

OutOfSequenceResultHistory* OutOfSequence::ResultHistoryGet() { return impl_->results.HistoryGet(this, *this); }

bool OutOfSequence::Initialize() {
  AttributeRegister("Filter", [this] { return FilterGet(); });
  // Initialize's result is FilterClear's.
  return FilterClear();
}

bool OutOfSequence::Finalize() {
  // The result objects go first, while the remote id they refresh through still exists.
  impl_->results.Release();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return FrameTagRelease();
}

}  // namespace API
