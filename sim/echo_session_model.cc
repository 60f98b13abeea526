/*
 * Implements the echo session's closed-form counting. bursts_ holds the open bursts in start
 * order, with a running loop always last. settle() folds each burst whose outcomes are all known
 * into settled_, and counts() adds settled_ to a fresh count of every open burst. send, stopLoop
 * and clear call settle() before changing the bursts; startLoop does so through stopLoop.
 */
#include "sim/echo_session_model.h"

#include <algorithm>
#include <utility>

#include "rpc/remote_errors.h"

namespace sim {

namespace remote = Quorvane::Communication;

namespace {

// a * b, or the largest count when that would not fit: a total of round
// trips over years of requests a nanosecond apart.
int64_t saturatingProduct(int64_t a, int64_t b) {
  int64_t product = 0;
  // __builtin_mul_overflow reports true when the exact product does not fit, and then INT64_MAX is
  // returned instead.
  return __builtin_mul_overflow(a, b, &product) ? INT64_MAX : product;
}

int64_t saturatingSum(int64_t a, int64_t b) {
  int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? INT64_MAX : sum;
}

}  // namespace

// Returns the number of requests sent up to `time`. For example, start 100, interval 10 and count
// 5 give 3 at time 125, since 25 / 10 + 1 = 3. An interval of 0 sends the whole count at start.
int64_t EchoSessionModel::sentBy(const Burst& burst, int64_t time) {
  if (time < burst.start) return 0;
  if (burst.interval == 0) return burst.count;
  return std::min(burst.count, (time - burst.start) / burst.interval + 1);
}

EchoSessionModel::Counts EchoSessionModel::countsOf(const Burst& burst, int64_t now) {
  Counts counts;
  counts.txRequests = sentBy(burst, now) - burst.skipped.txRequests;
  if (burst.roundTrip) {
    // Shifting time back by the round trip counts a request as replied once its reply time is
    // reached. The skipped counts make clear() start each burst from zero.
    const int64_t replies = sentBy(burst, now - *burst.roundTrip) - burst.skipped.rxReplies;
    counts.rxReplies = replies;
    if (replies > 0) {
      counts.roundTripMinimum = counts.roundTripMaximum = *burst.roundTrip;
      counts.roundTripTotal = saturatingProduct(replies, *burst.roundTrip);
    }
  } else {
    counts.lost = sentBy(burst, now - kReplyTimeout) - burst.skipped.lost;
  }
  return counts;
}

bool EchoSessionModel::settled(const Burst& burst, int64_t now) {
  // True once the last request's reply time, or its loss timeout when there is no answer, has
  // passed.
  return sentBy(burst, now - burst.roundTrip.value_or(kReplyTimeout)) == burst.count;
}

void EchoSessionModel::add(Counts& into, const Counts& more) {
  if (more.rxReplies > 0) {
    // Takes more's minimum when `into` has no replies yet, because the 0 held by an empty `into`
    // would otherwise always win.
    into.roundTripMinimum =
        into.rxReplies > 0 ? std::min(into.roundTripMinimum, more.roundTripMinimum) : more.roundTripMinimum;
    into.roundTripMaximum = std::max(into.roundTripMaximum, more.roundTripMaximum);
  }
  into.rxRequests += more.rxRequests;
  into.rxReplies += more.rxReplies;
  into.txRequests += more.txRequests;
  into.txReplies += more.txReplies;
  into.lost += more.lost;
  into.roundTripTotal = saturatingSum(into.roundTripTotal, more.roundTripTotal);
}

bool EchoSessionModel::looping(int64_t now) const {
  return !bursts_.empty() && bursts_.back().loop && sentBy(bursts_.back(), now) < bursts_.back().count;
}

void EchoSessionModel::settle(int64_t now) {
  // stable_partition keeps the order of the remaining bursts, so a loop stays last.
  auto done = std::stable_partition(bursts_.begin(), bursts_.end(),
                                    [now](const Burst& burst) { return settled(burst, now); });
  for (auto it = bursts_.begin(); it != done; ++it) add(settled_, countsOf(*it, now));
  bursts_.erase(bursts_.begin(), done);
}

void EchoSessionModel::send(int64_t now, std::optional<int64_t> round_trip) {
  settle(now);
  // Requests of one instant to one destination share a burst (the loop
  // stays last, so the single goes before it).
  for (Burst& burst : bursts_) {
    if (!burst.loop && burst.start == now && burst.roundTrip == round_trip) {
      ++burst.count;
      return;
    }
  }
  if (bursts_.size() >= kMaximumBursts) {
    throw remote::NotAllowed("The echo session has " + std::to_string(kMaximumBursts) +
                             " bursts of requests under way");
  }
  // A new single burst goes before a running loop to keep the loop at the back.
  const auto position = !bursts_.empty() && bursts_.back().loop ? bursts_.end() - 1 : bursts_.end();
  bursts_.insert(position, Burst{now, 0, 1, round_trip, false, {}});
}

void EchoSessionModel::startLoop(int64_t now, std::optional<int64_t> round_trip) {
  stopLoop(now);
  if (bursts_.size() >= kMaximumBursts) {
    throw remote::NotAllowed("The echo session has " + std::to_string(kMaximumBursts) +
                             " bursts of requests under way");
  }
  bursts_.push_back(Burst{now, settings_.interval, settings_.count, round_trip, true, {}});
}

void EchoSessionModel::stopLoop(int64_t now) {
  if (!bursts_.empty() && bursts_.back().loop) {
    Burst& loop = bursts_.back();
    // Truncates the loop to the requests sent so far, turning it into a finished burst that
    // settles later.
    loop.count = sentBy(loop, now);
    loop.loop = false;
  }
  settle(now);
}

void EchoSessionModel::clear(int64_t now) {
  // Settling first lets the folded bursts vanish with the reset totals, while the open bursts
  // record what they had counted so far.
  settle(now);
  settled_ = Counts();
  for (Burst& burst : bursts_) {
    const Counts seen = countsOf(burst, now);
    burst.skipped.txRequests += seen.txRequests;
    burst.skipped.rxReplies += seen.rxReplies;
    burst.skipped.lost += seen.lost;
  }
}

EchoSessionModel::Counts EchoSessionModel::counts(int64_t now) const {
  Counts total = settled_;
  for (const Burst& burst : bursts_) add(total, countsOf(burst, now));
  return total;
}

}  // namespace sim
