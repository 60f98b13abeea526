#ifndef TRELLIMOND_SIM_PACKET_DUMP_MODEL_H_
#define TRELLIMOND_SIM_PACKET_DUMP_MODEL_H_

// One packet dump of a modelled server. A start begins a new capture: a pcap
// global header with the snapshot length of that moment, then one record per
// frame that reaches the dump's interface, in the order of arrival:
//
//   - the frames of the layout's unicast and broadcast flows that the
//     started ports on the interface receive, exactly those that their
//     counters count (made up by FrameMaker, frame n of a flow being the
//     port's n-th since its counters were last reset);
//   - while no port on the interface is started, the layout's captured flow
//     instead (frame n at the capture's start plus the flow's arrival time
//     of n): what an idle interface shows;
//   - the frames that streams send to the interface over the virtual switch,
//     with their bytes as sent.
//
// A frame of a flow comes first when two arrive at once. So for a single
// started port, a capture holds exactly the frames its counters count over
// the same span. The capture grows as the model's time advances until it is
// stopped or holds its capacity; frames that no longer fit are counted as
// dropped. The bytes are served by offset, also after the stop, until the
// next start.
//
// The filter is kept as text and not applied. Filter and snapshot length
// cannot change while a capture runs.
//
// Setters throw the server's errors (Quorvane::Communication classes) and
// leave the dump unchanged then.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <map>

#include "rpc/remote_id.h"
#include "sim/frame_maker.h"
#include "sim/port_model.h"
#include "sim/rx_flow.h"
#include "sim/server_layout.h"
#include "sim/virtual_switch.h"

namespace sim {

class PacketDumpModel {
 public:
  static constexpr int32_t kDefaultSnapshotLength = 65535;
  static constexpr int32_t kMaximumSnapshotLength = 262144;
  static constexpr size_t kMaximumFilterLength = 1024;
  // The most bytes one part carries, whatever the client asks for.
  static constexpr int32_t kMaximumPartLength = 4 * 1024 * 1024;

  struct Settings {
    Quorvane::RPC::RemoteId interfaceId;
    size_t interfaceIndex = 0;  // position of the interface in the layout
    FrameProfile frames;
    FrameMaker::MacAddress destination{};
    FrameMaker::MacAddress source{};
    size_t capacity = 16 * 1024 * 1024;  // bytes of one capture, headers included
  };

  PacketDumpModel(Quorvane::RPC::RemoteId id, Settings settings, int64_t now);

  const Quorvane::RPC::RemoteId& id() const { return id_; }
  const Quorvane::RPC::RemoteId& interfaceId() const { return settings_.interfaceId; }

  const std::string& filter() const { return filter_; }
  // BadFilter for a text longer than kMaximumFilterLength, with bytes
  // outside printable ASCII or with unbalanced parentheses;
  // ConfigAttemptedDuringRun while running.
  void setFilter(const std::string& filter);
  int32_t snapshotLength() const { return snapshot_length_; }
  // InvalidConfig outside [1, kMaximumSnapshotLength]; ConfigAttemptedDuringRun
  // while running.
  void setSnapshotLength(int32_t length);

  bool running() const { return running_; }
  // Starts a new capture now, dropping the previous one; InProgressError while
  // running.
  void start();
  // Ends the capture now; its bytes stay. Does nothing when not running.
  void stop() { running_ = false; }

  // Brings the capture to time `now` (earlier times are ignored), with what
  // reached the interface on `network` (none when null) and what the layout's
  // flows brought the started ones of `ports` on the interface. The ports
  // must have been brought to `now` already, and none started or stopped
  // since the dump's last advance.
  void advanceTo(int64_t now, const VirtualSwitch* network = nullptr,
                 const std::map<Quorvane::RPC::RemoteId, PortModel>* ports = nullptr);

  // Up to `maximum` bytes from `offset` on (never more than kMaximumPartLength;
  // empty at the end). InvalidConfig for a negative offset, one past the end
  // of the capture or a maximum below 1.
  std::string part(int64_t offset, int32_t maximum) const;

  const std::string& data() const { return data_; }
  int64_t framesCaptured() const { return frames_captured_; }
  int64_t framesDropped() const { return frames_dropped_; }
  int64_t captureStart() const { return capture_start_; }

 private:
  struct Source;

  // Writes the frames of `sources` in the order of arrival until the
  // capture is full; then counts the rest as dropped.
  void capture(std::vector<Source>& sources);
  // The sources of the layout's flows in [from, now_): the started ports'
  // flows, or the captured flow when none is started.
  void addFlowSources(int64_t from, const std::map<Quorvane::RPC::RemoteId, PortModel>* ports,
                      std::vector<Source>& sources) const;

  Quorvane::RPC::RemoteId id_;
  Settings settings_;
  RxFlow flow_;
  std::string filter_;
  int32_t snapshot_length_ = kDefaultSnapshotLength;
  int32_t capture_snapshot_length_ = kDefaultSnapshotLength;  // of the running capture
  bool running_ = false;
  bool full_ = false;
  int64_t now_;
  int64_t capture_start_ = 0;
  int64_t frames_captured_ = 0;
  int64_t frames_dropped_ = 0;
  std::string data_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PACKET_DUMP_MODEL_H_
