#include "sim/arrival_judge.h"

namespace sim {

void ArrivalJudge::setFilter(BpfFilter filter) {
  filter_ = std::move(filter);
  forgetAll();
}

void ArrivalJudge::setTag(RxTag tag) {
  tag_ = std::move(tag);
  forgetAll();
}

void ArrivalJudge::forgetAll() {
  judgements_.clear();
  memory_ = 0;
}

const std::shared_ptr<const FrameJudgement>& ArrivalJudge::judgement(const Transmission& transmission, size_t f) {
  const FrameContent* content = &transmission.frame(f);
  const auto found = judgements_.find(content);
  if (found != judgements_.end()) return found->second;
  auto made = std::make_shared<const FrameJudgement>(transmission, f, filter_, tag_);
  if (judgements_.size() >= kMaximumJudgements || memory_ + made->memory() > kMaximumMemory) forgetAll();
  memory_ += made->memory();
  return judgements_.emplace(content, std::move(made)).first->second;
}

void ArrivalJudge::prune() {
  // A judgement holds its content: when nothing else does, no transmission
  // sends it any more, and its address may be reused.
  for (auto it = judgements_.begin(); it != judgements_.end();) {
    if (it->second->content().use_count() == 1) {
      memory_ -= it->second->memory();
      it = judgements_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sim
