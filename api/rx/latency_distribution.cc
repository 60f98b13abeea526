/*
 * Drives a latency-distribution tracker on the server. The constructor creates the tracker and
 * reads its range. FilterSet and RangeSet send a command and change the kept copy in Impl only
 * once the server accepted it. Bucket queries go to the server on every call, and the result
 * objects live in Impl's child slots. Initialize registers the Filter attribute and sets the empty
 * filter; Finalize destroys the remote tracker, then releases the frame tag.
 */
#include "api/rx/latency_distribution.h"

#include "api/base/child_object.h"
#include "api/rx/latency_distribution_result_history.h"
#include "api/rx/latency_distribution_result_snapshot.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"
#include "rpc/recursive_attribute.h"

namespace API {

namespace Command = Quorvane::Communication::Latency::Tracker;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeArguments;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

namespace {

using Range = std::pair<int64_t, int64_t>;

// The reply of "Latency.Tracker.GetRange": LIST[INT64 minimum, INT64 maximum].
Range CheckReplyRange(const Quorvane::RPC::Client& client, const std::string& payload) {
  const Quorvane::RPC::RecursiveAttribute value = Quorvane::RPC::checkReplyValue(client, payload);
  const auto& bounds = value.elements<Quorvane::RPC::RecursiveAttribute>();
  // Starts at {0, 0}; the maximum comes from element 1 and the minimum from element 0, e.g. [0,
  // 1000000000] gives {0, 1000000000}.
  Range range{0, 0};
  Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(bounds, 1), range.second);
  Quorvane::RPC::readInt64Attribute(bounds[0], range.first);
  return range;
}

}  // namespace

// The range and filter as last accepted by the server, and the slots of the two result objects.
struct LatencyDistribution::Impl {
  Range range;
  std::string filter;
  // The history is released before the snapshot, as the record goes.
  ChildObject<LatencyDistributionResultSnapshot> snapshot;
  ChildObject<LatencyDistributionResultHistory> history;
};

LatencyDistribution::LatencyDistribution(TrellimondPort* port)
    : TaggedRxRemote(port, "LatencyDistribution"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {
  try {
    const Range range = perform<Command::GetRange>(getClient(), makeObjectArguments(getRemoteId()), &CheckReplyRange);
    // Impl exists only once the range is known, with an empty filter and empty result slots.
    impl_.reset(new Impl{range, {}, {}, {}});
  } catch (...) {
    // The tracker exists on the server by now: a failed construction must not
    // leave it behind.
    Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
    throw;
  }
}

LatencyDistribution::~LatencyDistribution() noexcept = default;

void LatencyDistribution::FilterSet(const std::string& bpfString) {
  // A refusal throws here, before the kept filter changes; the results are left alone.
  perform<Command::SetFilter>(getClient(), AbstractClientObject::MakeArguments<std::string>(getRemoteId(), bpfString),
                              &AbstractClientObject::CheckReply);
  impl_->filter = bpfString;
}

std::string LatencyDistribution::FilterGet() const { return impl_->filter; }

void LatencyDistribution::RangeSet(int64_t minimum, int64_t maximum) {
  // Minimum and maximum are not compared here; a refused range throws before the kept one changes.
  perform<Command::SetRange>(getClient(), makeArguments(getRemoteId(), minimum, maximum),
                             &AbstractClientObject::CheckReply);
  impl_->range = Range(minimum, maximum);
}

std::pair<int64_t, int64_t> LatencyDistribution::RangeGet() const { return impl_->range; }

int64_t LatencyDistribution::RangeMinimumGet() const { return impl_->range.first; }

int64_t LatencyDistribution::RangeMaximumGet() const { return impl_->range.second; }

// Not cached, so each call is a round trip; the reply is read as a 32-bit int, the bucket width as
// a 64-bit one.
int32_t LatencyDistribution::BucketCountGet() const {
  return perform<Command::GetBucketCount>(getClient(), makeObjectArguments(getRemoteId()),
                                          &AbstractClientObject::CheckReplyInt);
}

int64_t LatencyDistribution::BucketWidthGet() const {
  return perform<Command::GetBucketWidth>(getClient(), makeObjectArguments(getRemoteId()),
                                          &Quorvane::RPC::readInt64Reply);
}

void LatencyDistribution::ResultClear() {
  perform<Command::Reset>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

LatencyDistributionResultSnapshot* LatencyDistribution::ResultGet() {
  // A new snapshot each time; the slot releases the one before only once the
  // new one stands.
  return CreateChild<LatencyDistributionResultSnapshot>(impl_->snapshot, this, *this);
}

LatencyDistributionResultHistory* LatencyDistribution::ResultHistoryGet() {
  // Once the slot is filled, later calls return the same history and send nothing.
  if (impl_->history.empty()) CreateChild<LatencyDistributionResultHistory>(impl_->history, this, *this);
  return impl_->history.get();
}

bool LatencyDistribution::Initialize() {
  AttributeRegister("Filter", [this] { return FilterGet(); });
  // Initialize returns FilterClear's result.
  return FilterClear();
}

bool LatencyDistribution::Finalize() {
  // The destroy is sent before the frame tag is released; FrameTagRelease's result becomes
  // Finalize's.
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return FrameTagRelease();
}

}  // namespace API
