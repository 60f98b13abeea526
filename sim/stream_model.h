#ifndef TRELLIMOND_SIM_STREAM_MODEL_H_
#define TRELLIMOND_SIM_STREAM_MODEL_H_

// One stream of a modelled port: its settings (100 frames, 10 ms apart,
// sent without initial wait at creation; -1 frames: until stopped), its
// timing modifier, its frames in order, its runs and its transmit counters
// (CounterHistory) and run-time status.
//
// A start begins a run at once: frame i of the run leaves at
// now + initial wait + the schedule's offset of i (TransmitSchedule) as
// frame i mod m of the stream (Transmission), until the run has sent its
// frames or is stopped. Each run numbers its frames from 0 again, so tags
// and modifiers start over; the counters go on until they are cleared. A
// run that asks more of the link than its interface carries (the mean
// rate of its frames on the wire, 24 bytes of preamble, frame check
// sequence and gap added to each, above the interface speed) does not
// start: the run-time status reports OutOfResources, from the interface
// when the stream alone is too much, from a scheduling conflict when it is
// too much together with the other streams that run on the interface.
// Starting a running stream changes nothing.
//
// While a run goes on, the settings, the timing modifier and the list of
// frames cannot change (ConfigAttemptedDuringRun); a change of a frame
// takes effect at once (continueWith).
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/counter_history.h"
#include "sim/transmission.h"
#include "sim/transmit_schedule.h"
#include "sim/tx_frame_model.h"
#include "sim/virtual_switch.h"

namespace sim {

class StreamModel {
 public:
  using History = CounterHistory<1>;
  static constexpr int64_t kWireOverhead = 24;  // bytes per frame beyond its own

  enum class ErrorStatus : int32_t { None = 0, OutOfResources = 1 };
  enum class ErrorSource : int32_t { None = 0, InterfaceHardware = 1, SchedulingConflict = 2, TxUser = 3 };

  // Where the stream sends: its port, the port's interface (layout order)
  // and that interface's speed in bit/s.
  struct Link {
    Quorvane::RPC::RemoteId port;
    size_t interfaceIndex = 0;
    int64_t speed = 0;
  };

  StreamModel(Quorvane::RPC::RemoteId id, Link link, uint64_t seed, int64_t now);

  const Quorvane::RPC::RemoteId& id() const { return id_; }
  const Link& link() const { return link_; }

  // Setters throw InvalidConfig for values out of range (frames below -1,
  // negative times, a burst of no frame) and ConfigAttemptedDuringRun
  // while a run goes on.
  int64_t numberOfFrames() const { return number_of_frames_; }
  void setNumberOfFrames(int64_t count);
  int64_t initialTimeToWait() const { return initial_wait_; }
  void setInitialTimeToWait(int64_t wait);
  const StreamTiming& timing() const { return timing_; }
  void setInterFrameGap(int64_t gap);
  void setMultipleBurst(int64_t burst_gap, int64_t burst_size);
  void setNormalDistribution(int64_t variance);

  const std::vector<Quorvane::RPC::RemoteId>& frames() const { return frames_; }
  // ConfigAttemptedDuringRun while a run goes on.
  void addFrame(const Quorvane::RPC::RemoteId& frame);
  // REQUIRES: no run goes on.
  void removeFrame(const Quorvane::RPC::RemoteId& frame);

  bool running() const { return running_; }
  // Starts a run now with the frames `contents` (in list order), unless one
  // goes on; `others` is the rate (bit/s) of the other streams running on
  // the interface.
  void start(int64_t now, Transmission::Frames contents, double others, VirtualSwitch& network);
  // Ends the run now: no frame is sent at or after now.
  void stop(int64_t now);
  // The run goes on with `contents` from now on. REQUIRES: running().
  void continueWith(int64_t now, Transmission::Frames contents, VirtualSwitch& network);
  // Mean rate on the wire of the run going on, bit/s (0 without one).
  double bitsPerSecond() const { return running_ ? rate_ : 0; }

  // Brings the counters of the stream and of its frames (`frames`, in list
  // order) to `now` and ends a run that has sent all its frames.
  void advanceTo(int64_t now, const std::vector<TxFrameModel*>& frames);
  History& history() { return history_; }
  const History& history() const { return history_; }
  // "Stream.GetRuntimeStatus": LIST[INT64 now, LIST[INT32 keys 1, 100, 101,
  // INT32 values]]: transmit status (1 inactive, 2 active), error status,
  // error source.
  Quorvane::RPC::RecursiveAttribute runtimeStatus() const;

 private:
  void checkIdle() const;
  double wireRate(const TransmitSchedule& schedule, const Transmission::Frames& contents) const;

  Quorvane::RPC::RemoteId id_;
  Link link_;
  uint64_t seed_;
  int64_t number_of_frames_ = 100;
  int64_t initial_wait_ = 0;
  StreamTiming timing_;
  std::vector<Quorvane::RPC::RemoteId> frames_;
  bool running_ = false;
  double rate_ = 0;
  ErrorStatus error_status_ = ErrorStatus::None;
  ErrorSource error_source_ = ErrorSource::None;
  // The run's transmissions not yet wholly counted: the last one is the
  // run's current one while it goes on.
  std::vector<std::shared_ptr<Transmission>> transmissions_;
  History history_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_STREAM_MODEL_H_
