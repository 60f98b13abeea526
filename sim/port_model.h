#ifndef TRELLIMOND_SIM_PORT_MODEL_H_
#define TRELLIMOND_SIM_PORT_MODEL_H_

// One port of a modelled server: its settings, its MAC address, and the
// receive counters that it keeps while it is started. A started port
// receives the unicast and broadcast flows of the layout and what reaches
// it on the virtual switch (frames to its address count as unicast, frames
// to group addresses as broadcast); its counters are kept as running totals
// and per sampling interval (CounterHistory).
//
// Setters throw the server's errors (Quorvane::Communication classes) for
// values out of range and leave the port unchanged then.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/counter_history.h"
#include "sim/rx_flow.h"
#include "sim/rx_totals.h"
#include "sim/server_layout.h"
#include "sim/virtual_switch.h"

namespace sim {

class PortModel {
 public:
  using History = CounterHistory<2>;
  static constexpr int64_t kDefaultIntervalDuration = History::kDefaultIntervalDuration;
  static constexpr int64_t kMinimumIntervalDuration = History::kMinimumIntervalDuration;
  static constexpr int64_t kMaximumIntervalDuration = History::kMaximumIntervalDuration;
  static constexpr int64_t kDefaultIntervalCount = History::kDefaultIntervalCount;
  static constexpr int64_t kMaximumIntervalCount = History::kMaximumIntervalCount;

  enum Direction { kUnicast = 0, kBroadcast = 1 };

  // One IEEE 802.1Q tag of the port's stack, outermost first.
  struct VlanTag {
    static constexpr int32_t kDefaultProtocolId = 0x8100;
    int32_t id = 0;
    int32_t priority = 0;
    bool dropEligible = false;
    int32_t protocolId = kDefaultProtocolId;
  };

  struct Settings {
    Quorvane::RPC::RemoteId interfaceId;
    size_t interfaceIndex = 0;  // position of the interface in the layout
    std::string user;           // the "user@host" text of "Port.Create"
    VirtualSwitch::MacAddress mac{};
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

  size_t interfaceIndex() const { return settings_.interfaceIndex; }
  // "xx:xx:xx:xx:xx:xx", lower case.
  std::string mac() const { return VirtualSwitch::macText(settings_.mac); }
  const VirtualSwitch::MacAddress& macAddress() const { return settings_.mac; }
  // Six groups of one or two hexadecimal digits, or three of four, with one
  // kind of separator (":", "-" or "."), or twelve digits without one; a
  // group address (lowest bit of the first byte set) is refused.
  // BadMACAddress otherwise. The
  // switch must learn the new address too (ModelState::setPortMac).
  void setMac(const std::string& text);
  void setMac(const VirtualSwitch::MacAddress& mac);

  int32_t vlanCount() const { return static_cast<int32_t>(vlan_tags_.size()); }
  // MaxVLANCountExceeded once the port holds as many tags as it can stack.
  void addVlanTag();
  const std::vector<VlanTag>& vlanTags() const { return vlan_tags_; }
  // Tag `index` (from 0, in the order added); InvalidConfig when the port
  // has no such tag.
  VlanTag& vlanTag(int32_t index);

  int64_t intervalDuration() const { return history_.intervalDuration(); }
  // InvalidConfig outside [kMinimumIntervalDuration, kMaximumIntervalDuration].
  // Drops the history and starts a new interval now; totals stay.
  void setIntervalDuration(int64_t duration) { history_.setIntervalDuration(duration); }
  int64_t intervalCount() const { return history_.intervalCount(); }
  // InvalidConfig outside [1, kMaximumIntervalCount]; drops the oldest
  // completed intervals that no longer fit.
  void setIntervalCount(int64_t count) { history_.setIntervalCount(count); }

  // Zeroes the totals, drops the history and starts a new interval now; the
  // received flows start over.
  void resetCounters();

  // Brings the counters to time `now` (earlier times are ignored), with what
  // reached the port on `network` (none when null) while it was started.
  void advanceTo(int64_t now, const VirtualSwitch* network = nullptr);
  int64_t now() const { return history_.now(); }

  const RxTotals& totals(Direction direction) const { return history_.totals()[direction]; }
  // The layout's flow of `direction` as the port receives it: frame n
  // arrived once the port had been started flow(direction).arrival(n) ns
  // since the last reset, and activeTime() is that time at now().
  const RxFlow& flow(Direction direction) const { return flows_[direction]; }
  int64_t activeTime() const { return active_; }
  // Completed intervals kept; a history reply adds the running one.
  size_t completedIntervals() const { return history_.completedIntervals(); }
  // Start of the running interval.
  int64_t intervalStart() const { return history_.intervalStart(); }

  // "Port.GetCounters": LIST[INT64[now], LIST[unicast table, broadcast table]].
  Quorvane::RPC::RecursiveAttribute counters() const { return history_.counters(); }
  // "Port.GetHistoryCounters": LIST[INT64[now], LIST of interval samples,
  // LIST of cumulative samples], each list oldest first, each sample
  // LIST[unicast table, broadcast table]; hands the samples out
  // (CounterHistory::takeHistory).
  Quorvane::RPC::RecursiveAttribute takeHistory() { return history_.takeHistory(); }
  // Completed intervals that the next history reply hands out.
  size_t intervalsToHandOut() const { return history_.intervalsToHandOut(); }

 private:
  History::Totals received(int64_t from, int64_t to, const VirtualSwitch* network);

  Quorvane::RPC::RemoteId id_;
  Settings settings_;
  RxFlow flows_[2];
  bool started_ = false;
  std::vector<VlanTag> vlan_tags_;
  int64_t active_ = 0;  // ns the port was started since the last reset
  History history_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PORT_MODEL_H_
