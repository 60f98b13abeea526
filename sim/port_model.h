#ifndef TRELLIMOND_SIM_PORT_MODEL_H_
#define TRELLIMOND_SIM_PORT_MODEL_H_

// One port of a modelled server: its settings, and the receive counters that
// it keeps while it is started. A started port receives the unicast and
// broadcast flows of the layout; its counters are kept as running totals and
// per sampling interval. Sampling runs from the port's creation (or the last
// reset or change of the interval duration) in intervals of the configured
// duration; the history keeps the running interval and at most
// intervalCount() - 1 completed ones before it. A sample's timestamp
// (counter 120) is the start of its interval, so the running interval keeps
// its timestamp while its counters grow. The cumulative sample of an
// interval holds the totals at the interval's end (the running one: now).
//
// Setters throw the server's errors (Quorvane::Communication classes) for
// values out of range and leave the port unchanged then.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/rx_flow.h"
#include "sim/rx_totals.h"
#include "sim/server_layout.h"

namespace sim {

class PortModel {
 public:
  static constexpr int64_t kDefaultIntervalDuration = 1000000000;       // 1 s
  static constexpr int64_t kMinimumIntervalDuration = 1000000;          // 1 ms
  static constexpr int64_t kMaximumIntervalDuration = 3600000000000;    // 1 h
  static constexpr int64_t kDefaultIntervalCount = 10;
  static constexpr int64_t kMaximumIntervalCount = 1000;

  enum Direction { kUnicast = 0, kBroadcast = 1 };

  struct Settings {
    Quorvane::RPC::RemoteId interfaceId;
    std::string user;  // the "user@host" text of "Port.Create"
    std::string mac;   // "xx:xx:xx:xx:xx:xx"
    uint32_t mdl = 1518;
    uint32_t maximumMdl = 9216;
    int32_t vlanDepth = 0;  // tags the port can stack
    FrameProfile unicast;
    FrameProfile broadcast;
  };

  // A stopped port created at `now` (ns).
  PortModel(Quorvane::RPC::RemoteId id, Settings settings, int64_t now);

  const Quorvane::RPC::RemoteId& id() const { return id_; }
  const Quorvane::RPC::RemoteId& interfaceId() const { return settings_.interfaceId; }
  const std::string& user() const { return settings_.user; }

  uint32_t mdl() const { return settings_.mdl; }
  uint32_t maximumMdl() const { return settings_.maximumMdl; }
  // InvalidConfig unless ServerLayout::kMinimumMdl <= mdl <= maximumMdl().
  void setMdl(uint32_t mdl);

  bool started() const { return started_; }
  void start() { started_ = true; }
  void stop() { started_ = false; }

  const std::string& mac() const { return settings_.mac; }
  // Six hexadecimal pairs separated by ":" or "-"; a group address (lowest
  // bit of the first byte set) is refused. BadMACAddress otherwise.
  void setMac(const std::string& text);

  int32_t vlanCount() const { return vlan_count_; }
  // MaxVLANCountExceeded once the port holds as many tags as it can stack.
  void addVlanTag();

  int64_t intervalDuration() const { return interval_duration_; }
  // InvalidConfig outside [kMinimumIntervalDuration, kMaximumIntervalDuration].
  // Drops the history and starts a new interval now; totals stay.
  void setIntervalDuration(int64_t duration);
  int64_t intervalCount() const { return interval_count_; }
  // InvalidConfig outside [1, kMaximumIntervalCount]; drops the oldest
  // completed intervals that no longer fit.
  void setIntervalCount(int64_t count);

  // Zeroes the totals, drops the history and starts a new interval now; the
  // received flows start over.
  void resetCounters();

  // Brings the counters to time `now`; earlier times are ignored.
  void advanceTo(int64_t now);
  int64_t now() const { return now_; }

  const RxTotals& totals(Direction direction) const { return cumulative_[direction]; }
  // Completed intervals kept; a history reply adds the running one.
  size_t completedIntervals() const { return completed_.size(); }
  // Start of the running interval.
  int64_t intervalStart() const { return current_.start; }

  // "Port.GetCounters": LIST[INT64[now], LIST[unicast table, broadcast table]].
  Quorvane::RPC::RecursiveAttribute counters() const;
  // "Port.GetHistoryCounters": LIST[INT64[now], LIST of interval samples,
  // LIST of cumulative samples], each list oldest first, each sample
  // LIST[unicast table, broadcast table].
  Quorvane::RPC::RecursiveAttribute history() const;

 private:
  struct Interval {
    int64_t start = 0;
    RxTotals received[2];
  };
  struct Sample {
    Interval interval;
    RxTotals cumulative[2];  // at the interval's end
  };

  void step(int64_t to);
  void closeInterval();
  void restartSampling();
  Quorvane::RPC::RecursiveAttribute sample(const RxTotals (&received)[2], int64_t start) const;

  Quorvane::RPC::RemoteId id_;
  Settings settings_;
  RxFlow flows_[2];
  bool started_ = false;
  int32_t vlan_count_ = 0;
  int64_t interval_duration_ = kDefaultIntervalDuration;
  int64_t interval_count_ = kDefaultIntervalCount;
  int64_t now_;
  int64_t active_ = 0;  // ns the port was started since the last reset
  RxTotals cumulative_[2];
  Interval current_;
  std::deque<Sample> completed_;  // oldest first
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PORT_MODEL_H_
