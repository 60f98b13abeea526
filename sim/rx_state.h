#ifndef TRELLIMOND_SIM_RX_STATE_H_
#define TRELLIMOND_SIM_RX_STATE_H_

// The receive side of a modelled server: the receivers of its ports by id
// (triggers, size distributions, latency receivers, out-of-sequence
// detectors and captures), each of which judges what reaches its port over
// the virtual switch while the port is started. Look-ups assume ids that
// ModelState has checked; an id of another kind is the server's
// InvalidConfig error.
//
// Thread-safety: none; ModelState's owner guards it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "rpc/remote_id.h"
#include "sim/capture_model.h"
#include "sim/latency_model.h"
#include "sim/out_of_sequence_model.h"
#include "sim/port_model.h"
#include "sim/size_distribution_model.h"
#include "sim/trigger_model.h"
#include "sim/virtual_switch.h"

namespace sim {

class RxState {
 public:
  using RemoteId = Quorvane::RPC::RemoteId;

  // The kinds of the receivers' objects, which are also the namespaces of
  // their commands.
  static constexpr char kTrigger[] = "Trigger";
  static constexpr char kSizeDistribution[] = "SizeDistribution";
  static constexpr char kLatencyBasic[] = "Latency.Basic";
  static constexpr char kLatencyTracker[] = "Latency.Tracker";
  static constexpr char kOutOfSequence[] = "OutOfSequence";
  static constexpr char kCapture[] = "Capture";
  // Captures that may exist at once: each keeps up to
  // CaptureModel::kMaximumBytes of frames.
  static constexpr size_t kMaximumCaptures = 8;

  // Throws the server's NotAllowed error when no more receivers of `kind`
  // may be made.
  void checkRoomFor(const std::string& kind) const;

  // A new receiver `id` of port `port`, counting from `now`.
  TriggerModel& addTrigger(const RemoteId& id, const RemoteId& port, int64_t now);
  SizeDistributionModel& addSizeDistribution(const RemoteId& id, const RemoteId& port, int64_t now);
  LatencyModel& addLatency(const RemoteId& id, LatencyModel::Kind kind, const RemoteId& port, int64_t now);
  OutOfSequenceModel& addOutOfSequence(const RemoteId& id, const RemoteId& port, int64_t now);
  CaptureModel& addCapture(const RemoteId& id, const RemoteId& port, int64_t now);

  TriggerModel& trigger(const RemoteId& id);
  SizeDistributionModel& sizeDistribution(const RemoteId& id);
  // Basic or distribution, as `kind` says.
  LatencyModel& latency(const RemoteId& id, LatencyModel::Kind kind);
  OutOfSequenceModel& outOfSequence(const RemoteId& id);
  CaptureModel& capture(const RemoteId& id);

  // Drops the receiver `id` (anything else is ignored).
  void forget(const RemoteId& id);
  // Brings every receiver to `now` with what reached its port (`ports`) on
  // `network`.
  void advanceTo(int64_t now, const VirtualSwitch& network, const std::map<RemoteId, PortModel>& ports);
  void clear();

 private:
  std::map<RemoteId, TriggerModel> triggers_;
  std::map<RemoteId, SizeDistributionModel> distributions_;
  std::map<RemoteId, LatencyModel> latencies_;
  std::map<RemoteId, OutOfSequenceModel> sequences_;
  std::map<RemoteId, CaptureModel> captures_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_RX_STATE_H_
