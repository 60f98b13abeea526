/*
 * Implements the latency distribution snapshot on top of the counter-snapshot base. The
 * constructor fetches once; the base decodes each reply and passes it to RecordApply, which keeps
 * the bucket counts beside the decoded table. The three packet-count getters read that table and
 * give 0 for a counter the server left out.
 */
#include "api/rx/latency_distribution_result_snapshot.h"

#include "api/base/units.h"
#include "api/rx/receive_result_attributes.h"

namespace API {

LatencyDistributionResultSnapshot::LatencyDistributionResultSnapshot(
    AbstractObject* distribution, const Quorvane::RPC::AbstractClientObject& remote)
    : CounterSnapshot(distribution, "LatencyDistributionResult", remote, nullptr) {
  // A virtual call from a constructor body reaches this class's overrides, so the fetch's
  // RecordApply fills buckets_ here.
  RefreshSingle();
}

LatencyDistributionResultSnapshot::~LatencyDistributionResultSnapshot() noexcept(false) = default;

int64_t LatencyDistributionResultSnapshot::PacketCountInvalidGet() const {
  return counters_.Find(LatencyCounterId::kDistributionInvalid).value_or(0);
}

int64_t LatencyDistributionResultSnapshot::PacketCountBelowMinimumGet() const {
  return counters_.Find(LatencyCounterId::kBelowMinimum).value_or(0);
}

int64_t LatencyDistributionResultSnapshot::PacketCountAboveMaximumGet() const {
  return counters_.Find(LatencyCounterId::kAboveMaximum).value_or(0);
}

bool LatencyDistributionResultSnapshot::Initialize() {
  CounterSnapshot::Initialize();
  RegisterLatencyDistributionAttributes(*this, *this);
  // Range bounds are exposed as Duration values, not raw integers.
  AttributeRegister("Range.Minimum", [this] { return Duration(RangeMinimumGet()); });
  AttributeRegister("Range.Maximum", [this] { return Duration(RangeMaximumGet()); });
  return true;
}

void LatencyDistributionResultSnapshot::RecordApply(const Quorvane::Communication::Latency::Tracker::Result& item) {
  // The whole bucket list is replaced, so a reply with fewer buckets leaves no stale tail.
  buckets_ = item.buckets;
}

void LatencyDistributionResultSnapshot::RecordClear() { buckets_.clear(); }

}  // namespace API
