#include "sim/port_model.h"

#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

constexpr size_t kMacTextLength = 17;  // "xx:xx:xx:xx:xx:xx"

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The canonical lower-case form of a MAC address text, or "" when it is none.
std::string canonicalMac(const std::string& text) {
  if (text.size() != kMacTextLength) return std::string();
  const char separator = text[2];
  if (separator != ':' && separator != '-') return std::string();
  unsigned bytes[6];
  for (size_t i = 0; i < 6; ++i) {
    const size_t at = i * 3;
    const int high = hexValue(text[at]);
    const int low = hexValue(text[at + 1]);
    if (high < 0 || low < 0 || (i < 5 && text[at + 2] != separator)) return std::string();
    bytes[i] = static_cast<unsigned>(high * 16 + low);
  }
  char out[kMacTextLength + 1];
  std::snprintf(out, sizeof out, "%02x:%02x:%02x:%02x:%02x:%02x", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                bytes[5]);
  return out;
}

std::string rangeText(int64_t low, int64_t high) {
  return "[" + std::to_string(low) + ", " + std::to_string(high) + "]";
}

}  // namespace

PortModel::PortModel(rpc::RemoteId id, Settings settings, int64_t now)
    : id_(std::move(id)),
      settings_(std::move(settings)),
      flows_{RxFlow(settings_.unicast), RxFlow(settings_.broadcast)},
      now_(now) {
  current_.start = now;
}

void PortModel::setMdl(uint32_t mdl) {
  if (mdl < ServerLayout::kMinimumMdl || mdl > settings_.maximumMdl) {
    throw remote::InvalidConfig("MDL " + std::to_string(mdl) + " is outside " +
                                rangeText(ServerLayout::kMinimumMdl, settings_.maximumMdl));
  }
  settings_.mdl = mdl;
}

void PortModel::setMac(const std::string& text) {
  const std::string canonical = canonicalMac(text);
  if (canonical.empty()) throw remote::BadMACAddress("Invalid MAC address: " + text);
  if (hexValue(canonical[1]) % 2 != 0) throw remote::BadMACAddress("Group MAC address: " + text);
  settings_.mac = canonical;
}

void PortModel::addVlanTag() {
  if (vlan_count_ >= settings_.vlanDepth) {
    throw remote::MaxVLANCountExceeded("This interface stacks at most " + std::to_string(settings_.vlanDepth) +
                                       " VLAN tags");
  }
  ++vlan_count_;
}

void PortModel::setIntervalDuration(int64_t duration) {
  if (duration < kMinimumIntervalDuration || duration > kMaximumIntervalDuration) {
    throw remote::InvalidConfig("Interval duration " + std::to_string(duration) + " ns is outside " +
                                rangeText(kMinimumIntervalDuration, kMaximumIntervalDuration));
  }
  interval_duration_ = duration;
  restartSampling();
}

void PortModel::setIntervalCount(int64_t count) {
  if (count < 1 || count > kMaximumIntervalCount) {
    throw remote::InvalidConfig("Interval count " + std::to_string(count) + " is outside " +
                                rangeText(1, kMaximumIntervalCount));
  }
  interval_count_ = count;
  while (static_cast<int64_t>(completed_.size()) > interval_count_ - 1) completed_.pop_front();
}

void PortModel::resetCounters() {
  active_ = 0;
  cumulative_[kUnicast] = RxTotals();
  cumulative_[kBroadcast] = RxTotals();
  restartSampling();
}

void PortModel::restartSampling() {
  completed_.clear();
  current_ = Interval();
  current_.start = now_;
}

void PortModel::advanceTo(int64_t now) {
  if (now <= now_) return;
  // Intervals that would leave the bounded history again are not built one
  // by one: the totals move to the start of the oldest interval that stays.
  const int64_t running_start = current_.start + (now - current_.start) / interval_duration_ * interval_duration_;
  const int64_t oldest_kept = running_start - (interval_count_ - 1) * interval_duration_;
  if (oldest_kept > current_.start) {
    step(oldest_kept);
    completed_.clear();
    current_ = Interval();
    current_.start = oldest_kept;
  }
  while (now_ < now) {
    const int64_t end = current_.start + interval_duration_;
    step(end < now ? end : now);
    if (now_ == end) closeInterval();
  }
}

void PortModel::step(int64_t to) {
  if (started_) {
    const int64_t active_to = active_ + (to - now_);
    for (int direction : {kUnicast, kBroadcast}) {
      const RxTotals received = flows_[direction].between(active_, active_to, now_);
      cumulative_[direction].add(received);
      current_.received[direction].add(received);
    }
    active_ = active_to;
  }
  now_ = to;
}

void PortModel::closeInterval() {
  Sample sample;
  sample.interval = current_;
  sample.cumulative[kUnicast] = cumulative_[kUnicast];
  sample.cumulative[kBroadcast] = cumulative_[kBroadcast];
  completed_.push_back(sample);
  while (static_cast<int64_t>(completed_.size()) > interval_count_ - 1) completed_.pop_front();
  const int64_t next = current_.start + interval_duration_;
  current_ = Interval();
  current_.start = next;
}

rpc::RecursiveAttribute PortModel::sample(const RxTotals (&received)[2], int64_t start) const {
  return rpc::makeListAttribute({received[kUnicast].table(start, interval_duration_),
                                 received[kBroadcast].table(start, interval_duration_)});
}

rpc::RecursiveAttribute PortModel::counters() const {
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(now_)),
                                 rpc::makeListAttribute({cumulative_[kUnicast].table(now_, interval_duration_),
                                                         cumulative_[kBroadcast].table(now_, interval_duration_)})});
}

rpc::RecursiveAttribute PortModel::history() const {
  std::vector<rpc::RecursiveAttribute> intervals;
  std::vector<rpc::RecursiveAttribute> cumulative;
  intervals.reserve(completed_.size() + 1);
  cumulative.reserve(completed_.size() + 1);
  for (const Sample& stored : completed_) {
    intervals.push_back(sample(stored.interval.received, stored.interval.start));
    cumulative.push_back(sample(stored.cumulative, stored.interval.start));
  }
  intervals.push_back(sample(current_.received, current_.start));
  cumulative.push_back(sample(cumulative_, current_.start));
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(now_)),
                                 rpc::makeListAttribute(std::move(intervals)),
                                 rpc::makeListAttribute(std::move(cumulative))});
}

}  // namespace sim
