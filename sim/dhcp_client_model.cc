/*
 * Derives a DHCP client's phase, bound time and message counters from parameters fixed when each
 * exchange starts, with no timers. start folds the previous exchange's counters into before_ and
 * bumps the generation. release either counts a Release message or cuts the running exchange
 * short. counters adds before_ to what the current exchange has done by the time asked.
 */
#include "sim/dhcp_client_model.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

void add(DhcpClientModel::Counters& to, const DhcpClientModel::Counters& more) {
  to.sent += more.sent;
  to.received += more.received;
  // Times hold the latest message of each kind, so merging takes the maximum rather than a sum.
  to.first = std::max(to.first, more.first);
  to.answer = std::max(to.answer, more.answer);
  to.request = std::max(to.request, more.request);
  to.reply = std::max(to.reply, more.reply);
}

}  // namespace

DhcpClientModel::Phase DhcpClientModel::phase(int64_t now) const {
  // A cut exchange reads as Idle at any time asked, even before the cut.
  if (generation_ == 0 || cut_) return Phase::Idle;
  if (now < end_) return Phase::Exchanging;
  if (!answered_) return Phase::Failed;
  return released_ ? Phase::Idle : Phase::Bound;
}

uint64_t DhcpClientModel::start(int64_t now, bool answered, int64_t round_trip, RetransmissionSchedule schedule,
                                uint32_t transaction_id) {
  add(before_, exchangeCounters(now));
  ++generation_;
  start_ = now;
  round_trip_ = round_trip;
  answered_ = answered;
  released_ = false;
  cut_.reset();
  schedule_ = std::move(schedule);
  // Example: an answered exchange with a 5 ms round trip starting at t binds at t + 10 ms; an
  // unanswered one ends when the schedule gives up.
  end_ = answered ? now + 2 * round_trip : now + schedule_.giveUp();
  transaction_id_ = transaction_id;
  return generation_;
}

bool DhcpClientModel::release(int64_t now) {
  switch (phase(now)) {
    case Phase::Bound:
      ++before_.sent;  // the Release message
      released_ = true;
      return true;
    case Phase::Exchanging:
      // cut_ is set only while exchanging; releasing a bound client leaves it unset, so boundAt
      // still reports the bind.
      cut_ = now;
      released_ = true;
      return true;
    default:
      return false;
  }
}

std::optional<int64_t> DhcpClientModel::boundAt() const {
  // A cut before the reply means no lease was bound.
  if (generation_ == 0 || !answered_ || (cut_ && *cut_ < end_)) return std::nullopt;
  return end_;
}

DhcpClientModel::Counters DhcpClientModel::counters(int64_t now) const {
  Counters out = before_;
  add(out, exchangeCounters(now));
  return out;
}

DhcpClientModel::Counters DhcpClientModel::exchangeCounters(int64_t now) const {
  Counters out;
  if (generation_ == 0) return out;
  // Counting stops at the cut, so later queries see the exchange frozen there.
  const int64_t until = cut_ ? std::min(now, *cut_) : now;
  if (until < start_) return out;
  if (answered_) {
    out.sent = 1;
    out.first = start_;
    if (until >= start_ + round_trip_) {
      out.received = 1;
      out.sent = 2;
      out.answer = out.request = start_ + round_trip_;
    }
    if (until >= end_) {
      out.received = 2;
      out.reply = end_;
    }
    return out;
  }
  // Unanswered: sentBy counts the transmissions made by the elapsed time, and first is the offset
  // of the last one sent.
  out.sent = schedule_.sentBy(until - start_);
  if (out.sent > 0) out.first = start_ + schedule_.offsetOf(out.sent - 1);
  return out;
}

}  // namespace sim
