/*
 * Builds the summary of what a receiver reads from transmissions k of frame f. Because the flags,
 * sizes, residues and arrival pattern all repeat, it visits at most one joint period and gives
 * each position a weight equal to the number of transmissions it stands for. With a plain pattern,
 * a uniform judgement uses the size pattern's closed forms, and varying flags walk one period of
 * flags and residues. An impaired pattern with a uniform judgement goes to ImpairedArrivals; with
 * varying flags, ImpairedSummary also adds copies, reordering and jitter to the period. Counts are
 * summed in __int128 and saturated to the int64 limit on output.
 */
#include "sim/arrival_summary.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "sim/impaired_arrivals.h"

namespace sim {

namespace {

constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();

int64_t saturate(__int128 value) { return value > kMaximum ? kMaximum : static_cast<int64_t>(value); }

int64_t multiplySaturated(int64_t a, int64_t b) { return saturate(static_cast<__int128>(a) * b); }

// Dividing before multiplying keeps the product small: lcm(4, 6) = 4 / 2 * 6 = 12. Results past
// the int64 limit saturate.
int64_t lcmSaturated(int64_t a, int64_t b) { return multiplySaturated(a / std::gcd(a, b), b); }

// C++ % rounds toward zero, so -3 % 5 is -3; adding the modulus gives 2. Residues must lie in [0,
// modulus) because they index the histogram.
int64_t floorMod(int64_t value, int64_t modulus) {
  const int64_t rest = value % modulus;
  return rest < 0 ? rest + modulus : rest;
}

// The tagged frames' send-time residues, counted wide until the end.
class Residues {
 public:
  explicit Residues(int64_t resolution) : histogram_(static_cast<size_t>(std::max<int64_t>(resolution, 0)), 0) {}

  // REQUIRES: residue in [0, resolution), which floorMod provides.
  void add(int64_t residue, int64_t weight) { histogram_[static_cast<size_t>(residue)] += weight; }
  void into(std::vector<std::pair<int64_t, int64_t>>& out) const {
    for (size_t r = 0; r < histogram_.size(); ++r) {
      // Only non-zero buckets are written, in ascending residue order.
      if (histogram_[r] != 0) out.emplace_back(static_cast<int64_t>(r), saturate(histogram_[r]));
    }
  }

 private:
  std::vector<__int128> histogram_;
};

// The same flags for every transmission: the counts come from the size
// pattern's closed forms, the residues from one residue period.
void summariseUniform(const Transmission& transmission, size_t f, Transmission::Range k, int64_t delay,
                      uint8_t flags, const ArrivalSummary::Needs& needs, ArrivalSummary& out) {
  // When nothing matches, the summary keeps its defaults.
  if ((flags & FrameJudgement::kMatches) == 0) return;
  const SizePattern& sizes = transmission.frame(f).sizes();
  const auto timeOf = [&](int64_t at) { return transmission.schedule().timeOf(transmission.indexOf(f, at)); };
  const int64_t count = k.size();
  RxTotals& matched = out.matched;
  matched.packets = count;
  matched.bytes = sizes.bytesBetween(k.begin, k.end);
  // Times are send times of stream indices plus the fixed delay, for the first and last
  // transmission of k.
  matched.first = timeOf(k.begin) + delay;
  matched.last = timeOf(k.end - 1) + delay;
  const auto [smallest, largest] = sizes.extremes(k.begin, k.end);
  matched.minimumSize = smallest;
  matched.maximumSize = largest;
  if (needs.sizes) sizes.countInto(k.begin, k.end, out.sizes);
  if ((flags & FrameJudgement::kTagged) == 0) {
    out.untagged = count;
    return;
  }
  out.tagged = count;
  // Every transmission is tagged, so these are the ends of k, and longestGap stays at its default.
  out.firstTagged = k.begin;
  out.lastTagged = k.end - 1;
  if (needs.resolution <= 0) return;
  Residues residues(needs.resolution);
  const int64_t period = ArrivalSummary::residuePeriod(transmission, needs.resolution);
  for (int64_t j = 0; j < std::min(count, period); ++j) {
    // With count 10 and period 4, the weights are 3, 3, 2, 2, standing for transmissions 0/4/8,
    // 1/5/9, 2/6 and 3/7.
    residues.add(floorMod(timeOf(k.begin + j), needs.resolution), (count - 1 - j) / period + 1);
  }
  residues.into(out.residues);
}

// Flags that vary: one joint period of flags and residues, visited once;
// position j of it stands for transmissions k.begin + j + n * period.
void summariseVarying(const Transmission& transmission, size_t f, Transmission::Range k, int64_t delay,
                      const FrameJudgement& judgement, const ArrivalSummary::Needs& needs, ArrivalSummary& out) {
  const SizePattern& sizes = transmission.frame(f).sizes();
  const auto timeOf = [&](int64_t at) { return transmission.schedule().timeOf(transmission.indexOf(f, at)); };
  const int64_t residue_period =
      needs.resolution > 0 ? ArrivalSummary::residuePeriod(transmission, needs.resolution) : 1;
  const int64_t period = lcmSaturated(judgement.period(), residue_period);
  const int64_t count = k.size();
  Residues residues(needs.resolution);
  __int128 packets = 0;
  __int128 bytes = 0;
  RxTotals& matched = out.matched;
  int64_t first_matched = -1;
  int64_t last_matched = -1;
  int64_t first_tagged = -1;
  int64_t previous_tagged = -1;
  for (int64_t j = 0; j < std::min(count, period); ++j) {
    const int64_t at = k.begin + j;
    const uint8_t flags = judgement.flagsOf(at);
    if ((flags & FrameJudgement::kMatches) == 0) continue;
    const int64_t weight = (count - 1 - j) / period + 1;
    // The last transmission this position stands for. With count 10, period 4 and j = 1, the
    // weight is 3 and last is k.begin + 9.
    const int64_t last = at + (weight - 1) * period;
    const int32_t size = sizes.sizeOf(at);
    packets += weight;
    bytes += static_cast<__int128>(weight) * size;
    matched.minimumSize = std::min(matched.minimumSize.value_or(size), size);
    matched.maximumSize = std::max(matched.maximumSize.value_or(size), size);
    if (needs.sizes) out.sizes[size] += weight;
    // Positions are visited in ascending order, so the first match is the earliest transmission.
    // Later positions can have a smaller last, hence the max.
    if (first_matched < 0) first_matched = at;
    last_matched = std::max(last_matched, last);
    if ((flags & FrameJudgement::kTagged) == 0) {
      out.untagged += weight;
      continue;
    }
    out.tagged += weight;
    if (first_tagged < 0) {
      first_tagged = j;
    } else {
      // Gaps are measured in positions within the period, between consecutive tagged positions.
      out.longestGap = std::max(out.longestGap, j - previous_tagged - 1);
    }
    previous_tagged = j;
    out.lastTagged = std::max(out.lastTagged, last);
    if (needs.resolution > 0) residues.add(floorMod(timeOf(at), needs.resolution), weight);
  }
  matched.packets = saturate(packets);
  matched.bytes = saturate(bytes);
  residues.into(out.residues);
  if (first_matched >= 0) {
    matched.first = timeOf(first_matched) + delay;
    matched.last = timeOf(last_matched) + delay;
  }
  if (first_tagged < 0) return;
  out.firstTagged = k.begin + first_tagged;
  // From the last tagged position of one period to the first of the next.
  if (first_tagged + period < count) {
    out.longestGap = std::max(out.longestGap, period - previous_tagged - 1 + first_tagged);
  }
}

// Transmissions that arrive impaired or with jitter and that the receiver
// judges variously (a uniform judgement has ImpairedArrivals): one joint
// period of flags, sizes, residues and the arrival pattern, visited once.
class ImpairedSummary {
 public:
  ImpairedSummary(const Transmission& transmission, size_t f, Transmission::Range k, const ArrivalPattern& pattern,
                  const FrameJudgement& judgement, const ArrivalSummary::Needs& needs)
      : transmission_(transmission), f_(f), k_(k), pattern_(pattern), judgement_(judgement), needs_(needs) {
    // The period covers the flags, sizes and arrival pattern. Residues are added only when a
    // resolution is asked for.
    period_ = ArrivalPattern::lcm(ArrivalPattern::lcm(judgement.period(), sizes().period()), pattern.periodOf(f));
    if (needs.resolution > 0) {
      period_ = ArrivalPattern::lcm(period_, ArrivalSummary::residuePeriod(transmission, needs.resolution));
    }
  }

  void into(ArrivalSummary& out) {
    ArrivalPattern::forEachPhase(k_, period_, [&](int64_t at, int64_t weight) { visit(at, weight, out); });
    out.matched.packets = saturate(packets_);
    out.matched.bytes = saturate(bytes_);
    if (first_matched_ >= 0) {
      // Arrival times include jitter and any reordering shift, but they are taken from the first
      // and last matching transmissions sent.
      out.matched.first = pattern_.arrival(indexOf(first_matched_));
      out.matched.last = pattern_.arrival(indexOf(last_matched_));
    }
    // Here the residues hold each frame's added latency (residueOf), not its send-time remainder.
    // The map keeps them in ascending order.
    for (const auto& [value, frames] : latencies_) out.residues.emplace_back(value, saturate(frames));
    if (first_tagged_ < 0) return;
    out.firstTagged = k_.begin + first_tagged_;
    if (first_tagged_ + period_ < k_.size()) {
      out.longestGap = std::max(out.longestGap, period_ - previous_tagged_ - 1 + first_tagged_);
    }
  }

 private:
  const SizePattern& sizes() const { return transmission_.frame(f_).sizes(); }
  int64_t indexOf(int64_t at) const { return transmission_.indexOf(f_, at); }
  bool arrivesTagged(int64_t at) const {
    const uint8_t flags = judgement_.flagsOf(at);
    return pattern_.copies(indexOf(at)) > 0 && (flags & FrameJudgement::kMatches) != 0 &&
           (flags & FrameJudgement::kTagged) != 0;
  }

  void visit(int64_t at, int64_t weight, ArrivalSummary& out) {
    const int64_t i = indexOf(at);
    const int copies = pattern_.copies(i);
    const uint8_t flags = judgement_.flagsOf(at);
    if (copies == 0 || (flags & FrameJudgement::kMatches) == 0) return;
    // A doubled frame counts twice, in packets, bytes and sizes alike.
    const int64_t frames = weight * copies;
    const int32_t size = sizes().sizeOf(at);
    const int64_t last = at + (weight - 1) * period_;
    RxTotals& matched = out.matched;
    packets_ += frames;
    bytes_ += static_cast<__int128>(frames) * size;
    matched.minimumSize = std::min(matched.minimumSize.value_or(size), size);
    matched.maximumSize = std::max(matched.maximumSize.value_or(size), size);
    // The first and last matching transmission sent give the times.
    if (first_matched_ < 0) first_matched_ = at;
    last_matched_ = std::max(last_matched_, last);
    if (needs_.sizes) out.sizes[size] += frames;
    if ((flags & FrameJudgement::kTagged) == 0) {
      out.untagged += frames;
      return;
    }
    out.tagged += frames;
    // Only the extra copies count as duplicates: weight 3 of a doubled frame adds 3.
    out.duplicates += weight * (copies - 1);
    // The transmissions a weight stands for share the pattern, except that
    // the last of them may be the run's last frame, which nothing follows:
    // it arrives in place.
    const int64_t last_index = indexOf(last);
    const bool last_in_place = pattern_.reordered(i) && !pattern_.reordered(last_index);
    // Within one frame's flow only a stream of one frame has the successor.
    if (transmission_.frameCount() == 1 && pattern_.reordered(i) && at + 1 < k_.end && arrivesTagged(at + 1)) {
      // With weight 3 whose last transmission arrives in place, 2 frames count as late.
      out.late += last_in_place ? weight - 1 : weight;
    }
    const int64_t j = at - k_.begin;
    if (first_tagged_ < 0) {
      first_tagged_ = j;
    } else {
      out.longestGap = std::max(out.longestGap, j - previous_tagged_ - 1);
    }
    previous_tagged_ = j;
    out.lastTagged = std::max(out.lastTagged, last);
    if (needs_.resolution > 0) {
      if (last_in_place) {
        // The in-place last transmission's copies take their own latency, without the wait for a
        // successor; the others keep the reordered one.
        latencies_[residueOf(i)] += frames - copies;
        latencies_[residueOf(last_index)] += copies;
      } else {
        latencies_[residueOf(i)] += frames;
      }
    }
  }

  // What stream index i adds to its latency beyond the link's delay: the
  // send time's remainder below the tag's resolution, the jitter and, for a
  // reordered frame, the wait for its successor.
  int64_t residueOf(int64_t i) const {
    const int64_t sent = transmission_.schedule().timeOf(i);
    // With resolution 100, a send at 1234, delay 50 and jitter 7, the frame arrives at 1291 and
    // the result is 34 + 1291 - 1234 - 50 = 41.
    return floorMod(sent, needs_.resolution) + pattern_.arrival(i) - sent - pattern_.delay();
  }

  const Transmission& transmission_;
  size_t f_;
  Transmission::Range k_;
  const ArrivalPattern& pattern_;
  const FrameJudgement& judgement_;
  const ArrivalSummary::Needs& needs_;
  int64_t period_ = 1;
  __int128 packets_ = 0;
  __int128 bytes_ = 0;
  std::map<int64_t, __int128> latencies_;
  int64_t first_matched_ = -1;  // transmissions
  int64_t last_matched_ = -1;
  int64_t first_tagged_ = -1;  // positions in the period
  int64_t previous_tagged_ = -1;
};

}  // namespace

int64_t ArrivalSummary::residuePeriod(const Transmission& transmission, int64_t resolution) {
  const TransmitSchedule& schedule = transmission.schedule();
  // With resolution 100 and a schedule period of 30, the step is 30 and the gcd is 10, giving 10
  // cycles; a step of 0 gives 1 cycle. The stream count is then turned into transmissions of one
  // frame: 60 stream indices over 3 frames is 60 / gcd(60, 3) = 20.
  const int64_t step = floorMod(schedule.period(), resolution);
  const int64_t cycles = resolution / std::gcd(step, resolution);
  const int64_t in_stream = multiplySaturated(schedule.cycle(), cycles);
  return in_stream / std::gcd(in_stream, static_cast<int64_t>(transmission.frameCount()));
}

ArrivalSummary ArrivalSummary::of(const Transmission& transmission, size_t f, Transmission::Range k, int64_t delay,
                                  const FrameJudgement& judgement, const Needs& needs) {
  ArrivalSummary out;
  // An empty k yields the default summary in both overloads.
  if (k.empty()) return out;
  if (judgement.uniform()) {
    summariseUniform(transmission, f, k, delay, judgement.uniformFlags(), needs, out);
  } else {
    summariseVarying(transmission, f, k, delay, judgement, needs, out);
  }
  return out;
}

ArrivalSummary ArrivalSummary::of(const Transmission& transmission, size_t f, Transmission::Range k,
                                  const ArrivalPattern& pattern, const FrameJudgement& judgement, const Needs& needs) {
  // A plain pattern only adds its fixed delay, so the delay-based overload gives the same result.
  if (pattern.plain()) return of(transmission, f, k, pattern.delay(), judgement, needs);
  ArrivalSummary out;
  if (k.empty()) return out;
  if (judgement.uniform()) {
    ImpairedArrivals(transmission, f, k, pattern).summarise(judgement.uniformFlags(), needs, out);
  } else {
    ImpairedSummary(transmission, f, k, pattern, judgement, needs).into(out);
  }
  return out;
}

}  // namespace sim
