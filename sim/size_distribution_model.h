#ifndef TRELLIMOND_SIM_SIZE_DISTRIBUTION_MODEL_H_
#define TRELLIMOND_SIM_SIZE_DISTRIBUTION_MODEL_H_

// A size-distribution trigger of a modelled port: it counts the frames that
// reach its port and pass its BPF filter as a basic trigger does (without
// sampling intervals), and how many of them had each size from
// kSmallestSize to kLargestSize bytes (the frame without its check
// sequence); smaller and larger frames are counted apart. Counting runs
// from its creation or the last clear on; a new filter applies to the
// frames that arrive from then on, and the counts go on.
//
// "SizeDistribution.GetCounters": LIST[INT64[now], counter table, LIST[INT32
// sizes, INT64 frames]] with the sizes ascending and only those counted;
// counters 100 to 160 as a basic trigger's (120: now), 170 frames below
// kSmallestSize, 180 frames above kLargestSize.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstdint>
#include <map>
#include <utility>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/arrival_judge.h"
#include "sim/rx_totals.h"

namespace sim {

class SizeDistributionModel {
 public:
  static constexpr int32_t kSmallestSize = 60;
  static constexpr int32_t kLargestSize = 1514;
  static constexpr int kBelowMinimum = 170;
  static constexpr int kAboveMaximum = 180;

  SizeDistributionModel(Quorvane::RPC::RemoteId port, int64_t now) : port_(std::move(port)), now_(now) {}

  const Quorvane::RPC::RemoteId& port() const { return port_; }
  ArrivalJudge& judge() { return judge_; }

  // Zeroes every count.
  void clear();
  void advanceTo(int64_t now, const RxPort& port);
  Quorvane::RPC::RecursiveAttribute counters() const;

 private:
  Quorvane::RPC::RemoteId port_;
  ArrivalJudge judge_;
  int64_t now_;
  RxTotals totals_;
  std::map<int32_t, int64_t> sizes_;  // within [kSmallestSize, kLargestSize]
  int64_t below_ = 0;
  int64_t above_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SIZE_DISTRIBUTION_MODEL_H_
