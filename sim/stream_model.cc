/*
 * Implements StreamModel. Each setter checks its range first and then that no run goes on. start()
 * builds a TransmitSchedule at now + initial wait and rejects a run whose wire rate exceeds the
 * link, alone or with `others`. Otherwise it hands a Transmission to the VirtualSwitch and keeps
 * it in transmissions_. advanceTo() folds what every kept transmission sent into the stream's and
 * each frame's CounterHistory, then drops the transmissions that are finished. stop() and
 * continueWith() discard earlier transmissions, so the model must already be advanced to `now`
 * when they are called.
 */
#include "sim/stream_model.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

// Keys and values of the run-time status reply built by runtimeStatus().
constexpr int32_t kTransmitStatusKey = 1;
constexpr int32_t kErrorStatusKey = 100;
constexpr int32_t kErrorSourceKey = 101;
constexpr int32_t kInactive = 1;
constexpr int32_t kActive = 2;

// Throws InvalidConfig naming the setting, the value and the minimum, e.g. "Burst size 0 is below
// 1".
void requireAtLeast(int64_t value, int64_t minimum, const std::string& what) {
  if (value < minimum) {
    throw remote::InvalidConfig(what + " " + std::to_string(value) + " is below " + std::to_string(minimum));
  }
}

// Used with a non-negative b, the initial wait. A sum past INT64_MAX stays at INT64_MAX, so a huge
// wait gives a far-future origin rather than an overflow.
int64_t saturatingSum(int64_t a, int64_t b) {
  return b > std::numeric_limits<int64_t>::max() - a ? std::numeric_limits<int64_t>::max() : a + b;
}

}  // namespace

StreamModel::StreamModel(rpc::RemoteId id, Link link, uint64_t seed, int64_t now)
    : id_(std::move(id)), link_(std::move(link)), seed_(seed), history_(now) {}

void StreamModel::checkIdle() const {
  if (running_) throw remote::ConfigAttemptedDuringRun("The stream " + id_.toString() + " is running");
}

// The range check comes first, so a bad value sent during a run reports InvalidConfig, not
// ConfigAttemptedDuringRun.
void StreamModel::setNumberOfFrames(int64_t count) {
  requireAtLeast(count, TransmitSchedule::kUnlimited, "Number of frames");
  checkIdle();
  number_of_frames_ = count;
}

void StreamModel::setInitialTimeToWait(int64_t wait) {
  requireAtLeast(wait, 0, "Initial time to wait");
  checkIdle();
  initial_wait_ = wait;
}

void StreamModel::setInterFrameGap(int64_t gap) {
  requireAtLeast(gap, 0, "Inter-frame gap");
  checkIdle();
  timing_.gap = gap;
}

// Switches the timing to multi-burst; timing_.gap is kept and becomes the spacing within a burst.
void StreamModel::setMultipleBurst(int64_t burst_gap, int64_t burst_size) {
  requireAtLeast(burst_gap, 0, "Inter-burst gap");
  requireAtLeast(burst_size, 1, "Burst size");
  checkIdle();
  timing_.kind = StreamTiming::Kind::MultiBurst;
  timing_.burstGap = burst_gap;
  timing_.burstSize = burst_size;
}

// Only the kind and the variance change; timing_.gap stays the nominal spacing around which frames
// are jittered.
void StreamModel::setNormalDistribution(int64_t variance) {
  requireAtLeast(variance, 0, "Variance");
  checkIdle();
  timing_.kind = StreamTiming::Kind::NormalDistribution;
  timing_.variance = variance;
}

void StreamModel::addFrame(const rpc::RemoteId& frame) {
  checkIdle();
  frames_.push_back(frame);
}

// Removes every entry equal to `frame`, without the idle check that addFrame makes.
void StreamModel::removeFrame(const rpc::RemoteId& frame) {
  frames_.erase(std::remove(frames_.begin(), frames_.end(), frame), frames_.end());
}

// Mean size of the frames on the wire times frames per second. Example: sizes 64 and 1476 become
// 88 and 1500 with the overhead, mean 794 bytes; at 1000 frames/s that is 6,352,000 bit/s. If
// frames per second is infinite, the rate is infinite too and always exceeds the link.
double StreamModel::wireRate(const TransmitSchedule& schedule, const Transmission::Frames& contents) const {
  if (contents.empty()) return 0;
  double bytes = 0;
  for (const auto& content : contents) bytes += content->sizes().meanSize() + kWireOverhead;
  return schedule.framesPerSecond() * 8 * bytes / static_cast<double>(contents.size());
}

void StreamModel::start(int64_t now, Transmission::Frames contents, double others, VirtualSwitch& network) {
  if (running_) return;
  auto schedule = std::make_shared<const TransmitSchedule>(saturatingSum(now, initial_wait_), number_of_frames_,
                                                           timing_, seed_);
  const double rate = wireRate(*schedule, contents);
  const auto speed = static_cast<double>(link_.speed);
  // A rate above the link alone is blamed on the interface; a rate that fits alone but not with
  // `others` is a scheduling conflict. The error stays in the status until a later start passes
  // this check.
  if (rate > speed || rate + others > speed) {
    error_status_ = ErrorStatus::OutOfResources;
    error_source_ = rate > speed ? ErrorSource::InterfaceHardware : ErrorSource::SchedulingConflict;
    return;
  }
  // A start that passes the rate check clears the previous error, even if the run then turns out
  // to have no frames.
  error_status_ = ErrorStatus::None;
  error_source_ = ErrorSource::None;
  auto transmission = std::make_shared<Transmission>(std::move(schedule), std::move(contents), link_.interfaceIndex);
  // A run of no frames is over as it starts.
  if (transmission->finished(now, 0)) return;
  network.send(transmission, now);
  // Kept so that advanceTo() can count what it sends; rate_ becomes what bitsPerSecond() reports
  // while running.
  transmissions_.push_back(std::move(transmission));
  running_ = true;
  rate_ = rate;
}

void StreamModel::stop(int64_t now) {
  if (!running_) return;
  // Only the last transmission can still be open; earlier ones were ended by
  // Transmission::continuing.
  transmissions_.back()->endAt(now);
  running_ = false;
  // Everything sent before now has been counted (the model is brought to
  // now before any command), so nothing of the run is needed any more.
  transmissions_.clear();
}

void StreamModel::continueWith(int64_t now, Transmission::Frames contents, VirtualSwitch& network) {
  // continuing() ends the current transmission at now. The next one shares its schedule and index
  // numbering, so the count goes on.
  auto next = Transmission::continuing(*transmissions_.back(), std::move(contents), now);
  network.send(next, now);
  transmissions_.clear();  // counted up to now, as in stop()
  transmissions_.push_back(std::move(next));
}

void StreamModel::advanceTo(int64_t now, const std::vector<TxFrameModel*>& frames) {
  // The callback returns what all kept transmissions sent in [from, to). Slot 0 is the single
  // counter set of CounterHistory<1>.
  history_.advanceTo(now, [&](int64_t from, int64_t to) {
    History::Totals sent;
    for (const auto& transmission : transmissions_) {
      sent[0].merge(transmission->totals(transmission->sentIn(from, to), 0));
    }
    return sent;
  });
  // Position f in `frames` must be frame f of each transmission's contents, because the same index
  // selects its transmissions and its totals.
  for (size_t f = 0; f < frames.size(); ++f) {
    TxFrameModel& frame = *frames[f];
    frame.history().advanceTo(now, [&](int64_t from, int64_t to) {
      History::Totals sent;
      for (const auto& transmission : transmissions_) {
        const Transmission::Range range = transmission->sentIn(from, to);
        const Transmission::Range k = transmission->transmissionsOf(f, range);
        // Hands the frame its transmission numbers k in [begin, end) with the content that was
        // sent, before its totals are merged.
        frame.noteSent(transmission->frameContent(f), k.begin, k.end);
        sent[0].merge(transmission->frameTotals(f, range, 0));
      }
      return sent;
    });
  }
  // Transmissions are dropped only after both histories counted them. An empty list means a
  // limited run has sent everything, which ends it here.
  transmissions_.erase(std::remove_if(transmissions_.begin(), transmissions_.end(),
                                      [now](const auto& transmission) { return transmission->finished(now, 0); }),
                       transmissions_.end());
  if (transmissions_.empty()) running_ = false;
}

// Reports the history's time, then the keys 1, 100 and 101 with the transmit status (2 running, 1
// not) and the error status and source as their enum values.
rpc::RecursiveAttribute StreamModel::runtimeStatus() const {
  return rpc::makeListAttribute(
      {rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(history_.now())),
       rpc::makeListAttribute({rpc::makeIntAttribute({kTransmitStatusKey, kErrorStatusKey, kErrorSourceKey}),
                               rpc::makeIntAttribute({running_ ? kActive : kInactive, static_cast<int>(error_status_),
                                                      static_cast<int>(error_source_)})})});
}

}  // namespace sim
