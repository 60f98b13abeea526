/*
 * Counts what arrives of frame f_'s transmissions k_ under an impairing pattern without visiting
 * each transmission. Totals start from the SizePattern's closed forms over all of k_, and each
 * impairment adds or takes away signed arithmetic progressions of k. where() turns a congruence on
 * the stream index n = k * m + f + 1 into such a progression through a modular inverse, and
 * multiplesOf() removes the lost members by inclusion and exclusion. forEachMember() visits one
 * member per phase of whatever repeats along a progression, with the number of members it stands
 * for as its weight. totals() and summarise() are the entry points; summarise() builds on
 * totals(), sizeCounts() and latencies().
 */
#include "sim/impaired_arrivals.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

#include "sim/frame_judgement.h"

namespace sim {

namespace {

// A period equal to this makes forEachMember() visit every member on its own, and saturate()
// clamps to it on both sides.
constexpr int64_t kMaximum = std::numeric_limits<int64_t>::max();

// Clamps a 128-bit sum into int64_t symmetrically: anything below -kMaximum gives -kMaximum, not
// the type's minimum.
int64_t saturate(__int128 value) {
  return value > kMaximum ? kMaximum : value < -kMaximum ? -kMaximum : static_cast<int64_t>(value);
}

// Remainder in 0..modulus-1 for a positive modulus: C++ % truncates toward zero, so -3 % 5 is -3,
// which becomes 2.
int64_t floorMod(__int128 value, int64_t modulus) {
  const auto rest = static_cast<int64_t>(value % modulus);
  return rest < 0 ? rest + modulus : rest;
}

// x with a * x = 1 modulo `modulus` (a and modulus coprime, modulus >= 1).
int64_t inverse(int64_t a, int64_t modulus) {
  // Extended Euclid, keeping t * a = r (mod modulus) for both pairs; when r1 reaches 0, r0 is the
  // gcd (1 here) and t0 the inverse, possibly negative. For a = 3 and modulus = 7, r goes (7,3),
  // (3,1), (1,0) and t0 ends at -2, which floorMod makes 5, as 3 * 5 = 15 = 1 mod 7. A modulus of
  // 1 skips the loop and gives 0.
  __int128 r0 = modulus;
  __int128 r1 = floorMod(a, modulus);
  __int128 t0 = 0;
  __int128 t1 = 1;
  while (r1 != 0) {
    const __int128 q = r0 / r1;
    std::tie(r0, r1) = std::make_pair(r1, r0 - q * r1);
    std::tie(t0, t1) = std::make_pair(t1, t0 - q * t1);
  }
  return floorMod(t0, modulus);
}

// n = r1 mod m1 and n = r2 mod m2 as one residue modulo lcm(m1, m2); none
// when no n is both.
std::optional<std::pair<int64_t, int64_t>> combine(int64_t m1, int64_t r1, int64_t m2, int64_t r2) {
  const int64_t g = std::gcd(m1, m2);
  // Both congruences hold together only when gcd(m1, m2) divides r2 - r1; the test also works for
  // a negative difference, since only zero matters.
  if ((r2 - r1) % g != 0) return std::nullopt;
  // Dividing before multiplying keeps the intermediate no larger than the result.
  const int64_t lcm = m1 / g * m2;
  // t solves (m1 / g) * t = (r2 - r1) / g modulo m2 / g, and r1 + m1 * t meets both congruences.
  // For m1 = 3, r1 = 0, m2 = 4, r2 = 3: t = 3 * inverse(3, 4) = 9 = 1 mod 4, giving residue 3
  // modulo 12.
  const int64_t t = floorMod(static_cast<__int128>((r2 - r1) / g) * inverse(m1 / g, m2 / g), m2 / g);
  return std::make_pair(lcm, floorMod(r1 + static_cast<__int128>(m1) * t, lcm));
}

int64_t lcmOf(int64_t a, int64_t b) { return ArrivalPattern::lcm(a, b); }

}  // namespace

ImpairedArrivals::ImpairedArrivals(const Transmission& transmission, size_t f, Transmission::Range k,
                                   const ArrivalPattern& pattern)
    : transmission_(transmission), f_(f), k_(k), pattern_(pattern), impairments_(pattern.impairments()) {}

ImpairedArrivals::Progression ImpairedArrivals::where(int64_t modulus, int64_t residue) const {
  // k * m + f + 1 = residue (mod modulus).
  const auto m = static_cast<int64_t>(transmission_.frameCount());
  // rhs is residue - f - 1 reduced into the modulus, so the congruence becomes k * m = rhs.
  const int64_t rhs = floorMod(static_cast<__int128>(residue) - static_cast<int64_t>(f_) - 1, modulus);
  const int64_t g = std::gcd(m, modulus);
  Progression out;
  // k * m = rhs has a solution only when gcd(m, modulus) divides rhs, and then k repeats every
  // modulus / g. With m = 2 and f = 0, n = 2k + 1 is odd and never a multiple of 4, so the
  // progression is empty.
  if (rhs % g != 0 || k_.empty()) return out;
  const int64_t step = modulus / g;
  // Dividing through by g leaves m / g coprime with step, so its inverse exists.
  const int64_t k0 = floorMod(static_cast<__int128>(rhs / g) * inverse(m / g, step), step);
  out.step = step;
  // Smallest k at or after k_.begin with the residue found. For m = 2, f = 1, modulus 4 and k_ =
  // [0, 10): step 2, k0 = 1, first 1, count 5 (k = 1, 3, 5, 7, 9; n = 4, 8, ...).
  out.first = k_.begin + floorMod(static_cast<__int128>(k0) - k_.begin, step);
  out.count = out.first < k_.end ? (k_.end - 1 - out.first) / step + 1 : 0;
  return out;
}

ImpairedArrivals::Signed ImpairedArrivals::lost() const {
  Signed out;
  // A loss period of zero means nothing is lost.
  if (impairments_.loss > 0) out.emplace_back(1, where(impairments_.loss, 0));
  return out;
}

ImpairedArrivals::Signed ImpairedArrivals::multiplesOf(int64_t every, bool without_last) const {
  Signed out;
  if (every == 0) return out;
  out.emplace_back(1, where(every, 0));
  // Multiples of both every and loss were counted above as kept; taking away the multiples of
  // their lcm leaves only the kept ones.
  if (impairments_.loss > 0) out.emplace_back(-1, where(lcmOf(every, impairments_.loss), 0));
  // The last frame has n = transmission_.end(). It is taken away only when it was counted above: a
  // multiple of every that was not lost, and so not subtracted already.
  if (without_last && lastInRange() && (transmission_.end() % every) == 0 && !impairments_.lost(transmission_.end())) {
    const int64_t last = (transmission_.end() - 1) / static_cast<int64_t>(transmission_.frameCount());
    out.emplace_back(-1, Progression{last, 1, 1});
  }
  return out;
}

bool ImpairedArrivals::lastInRange() const {
  // An open transmission has no last frame.
  if (transmission_.end() == Transmission::kOpen) return false;
  const int64_t last = transmission_.end() - 1;
  const auto m = static_cast<int64_t>(transmission_.frameCount());
  return last % m == static_cast<int64_t>(f_) && last / m >= k_.begin && last / m < k_.end;
}

template <class Visit>
void ImpairedArrivals::forEachMember(const Progression& p, int64_t period, Visit visit) const {
  if (p.count == 0) return;
  // Members j and j + q have the same values when q * step is a multiple of the period.
  const int64_t q = period == kMaximum ? kMaximum : period / std::gcd(period, p.step);
  const int64_t phases = std::min(p.count, q);
  for (int64_t j = 0; j < phases; ++j) visit(p.first + j * p.step, (p.count - 1 - j) / q + 1);
}

int64_t ImpairedArrivals::countOf(const Signed& set) const {
  int64_t out = 0;
  for (const auto& [sign, p] : set) out += sign * p.count;
  return out;
}

std::map<int32_t, int64_t> ImpairedArrivals::sizeCounts() const {
  const SizePattern& sizes = transmission_.frame(f_).sizes();
  std::map<int32_t, int64_t> counts;
  // Starts from the sizes of every transmission in k_ as sent; doubled() already excludes the lost
  // ones, so the two corrections never overlap.
  sizes.countInto(k_.begin, k_.end, counts);
  const auto apply = [&](const Signed& set, int direction) {
    for (const auto& [sign, p] : set) {
      forEachMember(p, sizes.period(), [&](int64_t at, int64_t weight) {
        counts[sizes.sizeOf(at)] += direction * sign * weight;
      });
    }
  };
  apply(lost(), -1);
  apply(doubled(), 1);
  // Sizes whose corrections cancel to zero are dropped, so begin() and rbegin() in totals() are
  // sizes that did arrive.
  for (auto it = counts.begin(); it != counts.end();) it = it->second == 0 ? counts.erase(it) : std::next(it);
  return counts;
}

std::optional<std::pair<int64_t, int64_t>> ImpairedArrivals::ends() const {
  // Nothing arrives when the range is empty or every transmission in it is lost; the walks below
  // rely on this check to stop.
  if (k_.empty() || countOf(lost()) == k_.size()) return std::nullopt;
  // Lost transmissions of one frame are a progression: never all of a
  // stretch unless all of the range, so these stop within a step or two.
  const auto arrives = [&](int64_t at) { return pattern_.copies(transmission_.indexOf(f_, at)) > 0; };
  int64_t first = k_.begin;
  while (!arrives(first)) ++first;
  int64_t last = k_.end - 1;
  while (!arrives(last)) --last;
  return std::make_pair(first, last);
}

std::pair<int64_t, int64_t> ImpairedArrivals::times(int64_t first, int64_t last) const {
  const auto index = [&](int64_t at) { return transmission_.indexOf(f_, at); };
  // In a stream of one frame a reordered transmission comes after the next.
  int64_t begin = pattern_.arrival(index(first));
  // A reordered first transmission arrives after its successor, so the earliest arrival is the
  // successor's when it lies in k_ and was not lost.
  if (ownSuccessor() && pattern_.reordered(index(first)) && first + 1 < k_.end &&
      pattern_.copies(index(first + 1)) > 0) {
    begin = pattern_.arrival(index(first + 1));
  }
  int64_t end = pattern_.arrival(index(last));
  // Likewise a reordered, not lost predecessor of the last arrives after it, so the later of the
  // two arrivals is taken.
  if (ownSuccessor() && last > k_.begin && pattern_.reordered(index(last - 1)) &&
      pattern_.copies(index(last - 1)) > 0) {
    end = std::max(end, pattern_.arrival(index(last - 1)));
  }
  return {begin, end};
}

RxTotals ImpairedArrivals::totals() const {
  RxTotals out;
  const auto span = ends();
  if (!span) return out;
  const SizePattern& sizes = transmission_.frame(f_).sizes();
  // Bytes are summed in 128 bits and saturated once at the end.
  __int128 bytes = sizes.bytesBetween(k_.begin, k_.end);
  const auto apply = [&](const Signed& set, int direction) {
    for (const auto& [sign, p] : set) {
      forEachMember(p, sizes.period(), [&](int64_t at, int64_t weight) {
        bytes += static_cast<__int128>(direction * sign * weight) * sizes.sizeOf(at);
      });
    }
  };
  apply(lost(), -1);
  apply(doubled(), 1);
  // Each copy of a doubled transmission counts as a packet of its own.
  out.packets = k_.size() - countOf(lost()) + countOf(doubled());
  out.bytes = saturate(bytes);
  std::tie(out.first, out.last) = times(span->first, span->second);
  const std::map<int32_t, int64_t> counts = sizeCounts();
  // counts is not empty here, because ends() found a transmission that arrived.
  out.minimumSize = counts.begin()->first;
  out.maximumSize = counts.rbegin()->first;
  return out;
}

int64_t ImpairedArrivals::valueOf(int64_t at, int64_t resolution, bool shifted) const {
  const int64_t i = transmission_.indexOf(f_, at);
  const int64_t sent = transmission_.schedule().timeOf(i);
  const int64_t arrival = shifted ? pattern_.shiftedArrival(i) : pattern_.unshiftedArrival(i);
  // For sent 1234, resolution 1000 and an arrival 50 after the send time plus the link delay, the
  // value is 234 + 50 = 284.
  return floorMod(sent, resolution) + arrival - sent - pattern_.delay();
}

void ImpairedArrivals::latencies(int64_t resolution, std::vector<std::pair<int64_t, __int128>>& out) const {
  const auto m = static_cast<int64_t>(transmission_.frameCount());
  // Latency values repeat when both the send-time residues and the jitter of frame f do, so one
  // pass over a period of k covers the whole range.
  int64_t period = lcmOf(ArrivalSummary::residuePeriod(transmission_, resolution), pattern_.jitterPeriodOf(f_));
  const int64_t cycle = transmission_.schedule().cycle();
  // A shifted value holds the time to the successor: it repeats with the schedule's cycle.
  if (impairments_.reorder > 0) period = lcmOf(period, cycle / std::gcd(cycle, m));
  // Gathered flat and summed per value at the end: cheaper than a map.
  std::vector<std::pair<int64_t, __int128>> values;
  // Baseline: every transmission of k_ with its unshifted value, one call per phase.
  ArrivalPattern::forEachPhase(k_, period, [&](int64_t at, int64_t weight) {
    values.emplace_back(valueOf(at, resolution, false), weight);
  });
  const auto apply = [&](const Signed& set, int direction, bool shifted) {
    for (const auto& [sign, p] : set) {
      forEachMember(p, period, [&](int64_t at, int64_t weight) {
        values.emplace_back(valueOf(at, resolution, shifted), static_cast<__int128>(direction * sign) * weight);
      });
    }
  };
  apply(lost(), -1, false);
  apply(doubled(), 1, false);
  // Reordered frames, and the copies of the doubled ones among them, move
  // from their own value to the shifted one.
  Signed moved = reordered();
  // A doubled transmission that is also reordered got a second unshifted value through doubled(),
  // so that copy moves too: the multiples of lcm(reorder, duplicate), without the lost ones and
  // the last frame.
  if (impairments_.duplicate > 0 && impairments_.reorder > 0) {
    const Signed both = multiplesOf(lcmOf(impairments_.reorder, impairments_.duplicate), true);
    moved.insert(moved.end(), both.begin(), both.end());
  }
  apply(moved, -1, false);
  apply(moved, 1, true);
  // Sorting brings equal values together so their weights can be summed; a value whose sum reaches
  // zero is dropped.
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [value, frames] : values) {
    if (!out.empty() && out.back().first == value) {
      out.back().second += frames;
    } else {
      out.emplace_back(value, frames);
    }
    if (out.back().second == 0) out.pop_back();
  }
}

void ImpairedArrivals::summarise(uint8_t flags, const ArrivalSummary::Needs& needs, ArrivalSummary& out) const {
  // Frames that do not match leave the summary untouched, as does a range where nothing arrived.
  if ((flags & FrameJudgement::kMatches) == 0) return;
  const auto span = ends();
  if (!span) return;
  out.matched = totals();
  if (needs.sizes) out.sizes = sizeCounts();
  if ((flags & FrameJudgement::kTagged) == 0) {
    out.untagged = out.matched.packets;
    return;
  }
  out.tagged = out.matched.packets;
  out.duplicates = countOf(doubled());
  // firstTagged and lastTagged hold k values, not arrival times.
  out.firstTagged = span->first;
  out.lastTagged = span->second;
  // Lost transmissions are never neighbours: a gap is one wide. Those
  // before the first and after the last are no gap.
  const int64_t inside = countOf(lost()) - (span->first - k_.begin) - (k_.end - 1 - span->second);
  out.longestGap = inside > 0 ? 1 : 0;
  if (ownSuccessor() && impairments_.reorder > 0) {
    // Late: reordered, and the successor arrived (it is not lost).
    int64_t late = countOf(reordered());
    if (impairments_.loss > 1) {
      // Reordered transmissions whose successor is lost are not late: n = 0 mod reorder with n + 1
      // = 0 mod loss. A loss of 1 is skipped; with it every transmission is lost, and summarise()
      // has already returned.
      const auto before_lost = combine(impairments_.reorder, 0, impairments_.loss, impairments_.loss - 1);
      if (before_lost) {
        // Such an n is never lost itself (loss > 1), so each of them was counted in reordered(),
        // except the transmission's last frame, which reordered() had left out.
        late -= where(before_lost->first, before_lost->second).count;
        // The transmission's last frame, if one of those, was taken away already.
        const int64_t n = transmission_.end();
        // That last frame, if it met both congruences, was subtracted twice, so it is counted back
        // once.
        if (lastInRange() && impairments_.reordered(n) && (n + 1) % impairments_.loss == 0) ++late;
      }
    }
    out.late = late;
  }
  if (needs.resolution > 0) {
    std::vector<std::pair<int64_t, __int128>> values;
    latencies(needs.resolution, values);
    // Frame counts were summed in 128 bits and are saturated into the summary.
    for (const auto& [value, frames] : values) out.residues.emplace_back(value, saturate(frames));
  }
}

}  // namespace sim
