/*
 * Implements the size-distribution snapshot. CounterSnapshot keeps the common counters, and the
 * per-size counts are kept here in sizes_. RecordApply replaces those counts on each refresh and
 * RecordClear empties them. Reads never send commands.
 */
#include "api/rx/trigger_size_distribution_result_snapshot.h"

namespace API {

namespace {
// The ids of the below-minimum and above-maximum counts in the shared counter table.
constexpr uint32_t kBelowMinimum = 170;
constexpr uint32_t kAboveMaximum = 180;
}  // namespace

TriggerSizeDistributionResultSnapshot::TriggerSizeDistributionResultSnapshot(
    AbstractObject* trigger, const Quorvane::RPC::AbstractClientObject& remote)
    : CounterSnapshot(trigger, "TriggerSizeDistributionResult", remote, nullptr) {
  RefreshSingle();
}

TriggerSizeDistributionResultSnapshot::~TriggerSizeDistributionResultSnapshot() noexcept(false) = default;

int64_t TriggerSizeDistributionResultSnapshot::PacketCountGet() const { return CounterSnapshot::PacketCountGet(); }

int64_t TriggerSizeDistributionResultSnapshot::PacketCountGet(int32_t size) const {
  // For example, with sizes_ {64: 10, 128: 3}, size 128 gives 3 and size 100 gives 0.
  const auto found = sizes_.find(size);
  return found == sizes_.end() ? 0 : found->second;
}

int64_t TriggerSizeDistributionResultSnapshot::PacketCountBelowMinimumGet() const {
  return counters_.Get(kBelowMinimum);
}

int64_t TriggerSizeDistributionResultSnapshot::PacketCountAboveMaximumGet() const {
  return counters_.Get(kAboveMaximum);
}

bool TriggerSizeDistributionResultSnapshot::Initialize() {
  // The base attributes are registered first, then the two out-of-range counts.
  CounterSnapshot::Initialize();
  AttributeRegister("PacketCount.BelowMinimum", [this] { return PacketCountBelowMinimumGet(); });
  AttributeRegister("PacketCount.AboveMaximum", [this] { return PacketCountAboveMaximumGet(); });
  return true;
}

void TriggerSizeDistributionResultSnapshot::RecordApply(
    const Quorvane::Communication::SizeDistribution::SizeDistributionCounters& item) {
  // The whole map is replaced, so a size missing from the newest record is dropped rather than
  // kept from an earlier one.
  sizes_ = item.sizes;
}

void TriggerSizeDistributionResultSnapshot::RecordClear() { sizes_.clear(); }

}  // namespace API
