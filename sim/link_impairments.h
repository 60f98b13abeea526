#ifndef TRELLIMOND_SIM_LINK_IMPAIRMENTS_H_
#define TRELLIMOND_SIM_LINK_IMPAIRMENTS_H_

// Scripted impairments of the virtual switch, per pair of test interfaces
// (sender, receiver), so that a test can predict what each receiver counts.
// Every kind is periodic in the stream index i of each run of a stream the
// sender sends (counted from 1 as n = i + 1), for the frames that reach the
// receiver:
//
//   - loss `every` = E:      frames n = E, 2E, ... never arrive;
//   - reorder E:             frame n = E, 2E, ... swaps places with frame
//                            n + 1: it arrives just after its successor;
//   - duplicate E:           frames n = E, 2E, ... arrive twice, the copy
//                            right after the original.
//
// E = 0 clears the kind; a reorder period is 2 or more. The kinds combine:
// a lost frame is neither reordered nor duplicated. The periods of one pair
// combine into a cycle of lcm(periods) frames, at most kMaximumCycle: the
// receivers' closed forms visit one cycle (with their own periods) per
// reading rather than every frame, so this bounds their work whatever the
// rate.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace sim {

class LinkImpairments {
 public:
  static constexpr int64_t kMaximumEvery = 1 << 20;
  static constexpr int64_t kMaximumCycle = 1 << 20;

  struct Pattern {
    int64_t loss = 0;
    int64_t reorder = 0;
    int64_t duplicate = 0;

    bool none() const { return loss == 0 && reorder == 0 && duplicate == 0; }
    // Frames after which the pattern repeats: the lcm of the periods set
    // (kMaximumCycle + 1 for any cycle beyond kMaximumCycle).
    int64_t cycle() const;
    // Frame n (from 1) of the run is lost, reordered or doubled.
    bool lost(int64_t n) const { return loss != 0 && n % loss == 0; }
    bool reordered(int64_t n) const { return reorder != 0 && n % reorder == 0 && !lost(n); }
    bool doubled(int64_t n) const { return duplicate != 0 && n % duplicate == 0 && !lost(n); }
  };

  // Sets `kind` ("loss", "reorder" or "duplicate") of the pair to `every`.
  // Throws std::invalid_argument for another kind, `every` outside
  // [0, kMaximumEvery] (or 1 for "reorder") and a cycle above kMaximumCycle;
  // the interfaces are the caller's to check.
  void set(const std::string& kind, size_t sender, size_t receiver, int64_t every);
  // The pattern of the pair; none() when nothing is set.
  const Pattern& of(size_t sender, size_t receiver) const;
  bool empty() const { return patterns_.empty(); }
  void clear() { patterns_.clear(); }

 private:
  std::map<std::pair<size_t, size_t>, Pattern> patterns_;  // only patterns with a kind set
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_LINK_IMPAIRMENTS_H_
