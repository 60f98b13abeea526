#ifndef TRELLIMOND_SIM_SEEDED_RANDOM_H_
#define TRELLIMOND_SIM_SEEDED_RANDOM_H_

// Pseudo-random numbers for the model's random modifiers: a counter-based
// generator (SplitMix64), so that the n-th number of a seed is computed
// directly and a seed always gives the same numbers, on every run and in
// every build. The normal deviates come from the Box-Muller transform over
// the same numbers.
//
// Thread-safety: a value type.

#include <cmath>
#include <cstdint>
#include <string>

namespace sim {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  // The SplitMix64 finaliser: a bijective mix of `value`.
  static uint64_t mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
  }
  // A seed of `text` and `salt` (FNV-1a of the text, mixed).
  static uint64_t seedOf(const std::string& text, uint64_t salt) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ULL;
    return mix(hash ^ mix(salt));
  }
  // Number `index` of the stream of `seed`.
  static uint64_t at(uint64_t seed, uint64_t index) { return mix(seed ^ mix(index)); }

  uint64_t next() { return at(state_, counter_++); }

  // Uniform in [0, range) for range >= 1, by rejection so that no value is
  // favoured.
  uint64_t below(uint64_t range) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    for (;;) {
      const uint64_t value = next();
      if (value < limit) return value % range;
    }
  }

  // A standard normal deviate.
  double normal() {
    constexpr double kTwoPi = 6.283185307179586476925;
    // 53 random bits in (0, 1]: never 0, so the logarithm is finite.
    const double u1 = (static_cast<double>(next() >> 11) + 1.0) / 9007199254740992.0;
    const double u2 = static_cast<double>(next() >> 11) / 9007199254740992.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
  }

 private:
  uint64_t state_;
  uint64_t counter_ = 0;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SEEDED_RANDOM_H_
