#ifndef TRELLIMOND_SIM_ARRIVAL_JUDGE_H_
#define TRELLIMOND_SIM_ARRIVAL_JUDGE_H_

// The eyes of one receiver on its port: the frames that reach the port over
// the virtual switch while it is started (frames to its address and to
// group addresses, VirtualSwitch), judged by the receiver's filter and tag
// (FrameJudgement), one judgement per frame content and setting, kept
// until the content is no longer sent or a setting changes.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "sim/arrival_summary.h"
#include "sim/bpf_filter.h"
#include "sim/frame_content.h"
#include "sim/frame_judgement.h"
#include "sim/rx_tag.h"
#include "sim/transmission.h"
#include "sim/virtual_switch.h"

namespace sim {

// Where a receiver's port stands on the switch.
struct RxPort {
  const VirtualSwitch* network = nullptr;
  size_t interface = 0;
  VirtualSwitch::MacAddress mac{};
  bool receiving = false;  // the port is started
};

class ArrivalJudge {
 public:
  // Judgements kept at most, and the bytes their tables take at most; more
  // are dropped all at once (they are made again when needed).
  static constexpr size_t kMaximumJudgements = 1024;
  static constexpr size_t kMaximumMemory = 1024 * 1024;

  // A receiver that reads `tag` (none: no tag).
  explicit ArrivalJudge(std::optional<RxTag> tag = std::nullopt) : tag_(std::move(tag)) {}

  const BpfFilter& filter() const { return filter_; }
  void setFilter(BpfFilter filter);
  // REQUIRES: a receiver with a tag.
  const RxTag& tag() const { return *tag_; }
  void setTag(RxTag tag);

  // Calls visit(transmission, f, k, judgement, pattern) for the
  // transmissions k of each frame f that arrived at `port` in [from, to)
  // (VirtualSwitch::forEachArrival), once per frame of a stream;
  // `judgement` is a shared pointer that may be kept until the transmission
  // is gone.
  template <class Visit>
  void forEachArrival(const RxPort& port, int64_t from, int64_t to, Visit&& visit) {
    if (!port.receiving || port.network == nullptr) return;
    port.network->forEachArrival(port.interface, from, to,
                                 [&](const Transmission& transmission, size_t f, Transmission::Range k,
                                     const ArrivalPattern& pattern) {
                                   const FrameContent& content = transmission.frame(f);
                                   if (!content.toGroup() && content.destination() != port.mac) return;
                                   visit(transmission, f, k, judgement(transmission, f), pattern);
                                 });
    prune();
  }

  // The same as summaries of what the receiver reads (ArrivalSummary):
  // visit(transmission, f, summary).
  template <class Visit>
  void forEachSummary(const RxPort& port, int64_t from, int64_t to, const ArrivalSummary::Needs& needs,
                      Visit&& visit) {
    forEachArrival(port, from, to,
                   [&](const Transmission& transmission, size_t f, Transmission::Range k,
                       const std::shared_ptr<const FrameJudgement>& judgement, const ArrivalPattern& pattern) {
                     visit(transmission, f, ArrivalSummary::of(transmission, f, k, pattern, *judgement, needs));
                   });
  }

 private:
  const std::shared_ptr<const FrameJudgement>& judgement(const Transmission& transmission, size_t f);
  // Drops the judgements of contents that nothing sends any more.
  void prune();
  void forgetAll();

  BpfFilter filter_;
  std::optional<RxTag> tag_;
  std::unordered_map<const FrameContent*, std::shared_ptr<const FrameJudgement>> judgements_;
  size_t memory_ = 0;  // of the judgements kept
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_ARRIVAL_JUDGE_H_
