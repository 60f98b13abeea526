/*
 * Models a packet capture on one interface. While it runs, advanceTo collects every source of
 * frames that arrived since the last time (the flows of the started ports on the interface, or the
 * dump's own flow when none is started, plus the switch's transmissions), merges them by arrival
 * time and appends pcap records to `data_` until the capacity is reached. part hands out the
 * captured bytes. Filter and snapshot length change only while stopped, and start resets the
 * buffer and writes the pcap global header.
 */
#include "sim/packet_dump_model.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "rpc/remote_errors.h"
#include "sim/arrival_cursor.h"
#include "sim/pcap_writer.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

// Depth must never drop below zero and must end at zero: "(a))(" fails at its second ')'.
bool balancedParentheses(const std::string& text) {
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

}  // namespace

PacketDumpModel::PacketDumpModel(rpc::RemoteId id, Settings settings, int64_t now)
    : id_(std::move(id)),
      settings_(std::move(settings)),
      flow_(settings_.frames),
      now_(now) {}

void PacketDumpModel::setFilter(const std::string& filter) {
  if (running_) throw remote::ConfigAttemptedDuringRun("The filter cannot change while the packet dump runs");
  // Only printable ASCII from space to tilde is accepted; the error shows at most
  // kMaximumFilterLength characters of the filter.
  const bool printable = std::all_of(filter.begin(), filter.end(),
                                     [](char c) { return c >= kFirstPrintable && c <= kLastPrintable; });
  if (filter.size() > kMaximumFilterLength || !printable || !balancedParentheses(filter)) {
    throw remote::BadFilter(filter.substr(0, kMaximumFilterLength));
  }
  filter_ = filter;
}

void PacketDumpModel::setSnapshotLength(int32_t length) {
  if (running_) {
    throw remote::ConfigAttemptedDuringRun("The snapshot length cannot change while the packet dump runs");
  }
  // Accepts lengths in [1, kMaximumSnapshotLength].
  if (length < 1 || length > kMaximumSnapshotLength) {
    throw remote::InvalidConfig("Snapshot length " + std::to_string(length) + " is outside [1, " +
                                std::to_string(kMaximumSnapshotLength) + "]");
  }
  snapshot_length_ = length;
}

void PacketDumpModel::start() {
  if (running_) throw remote::InProgressError("The packet dump is already running");
  running_ = true;
  full_ = false;
  // The dump's own flow is timed from this moment.
  capture_start_ = now_;
  // The length in effect for this capture is copied, and both the header and every record use that
  // copy.
  capture_snapshot_length_ = snapshot_length_;
  frames_captured_ = frames_dropped_ = 0;
  data_.clear();
  // The global header is written first, so the capacity check of each record includes it.
  PcapWriter(data_, static_cast<uint32_t>(capture_snapshot_length_)).writeGlobalHeader();
}

namespace {

constexpr FrameMaker::MacAddress kBroadcast = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

}  // namespace

// Frames of one origin in the order they arrive: frames `next` to `end` - 1
// of a layout's flow (`flow`, frame n arriving at `origin` plus its arrival
// time, made up with `destination`), or the transmissions of one frame of a
// stream that arrived (`cursor`).
struct PacketDumpModel::Source {
  const RxFlow* flow = nullptr;
  FrameMaker::MacAddress destination{};
  int64_t origin = 0;
  int64_t next = 0;
  int64_t end = 0;
  const Transmission* transmission = nullptr;
  size_t frame = 0;
  std::optional<ArrivalCursor> cursor;

  // Each query dispatches on `flow`: a flow source when it is set, otherwise the arrival cursor.
  bool done() const { return flow != nullptr ? next >= end : cursor->done(); }
  int64_t arrival() const { return flow != nullptr ? origin + flow->arrival(next) : cursor->arrival(); }
  int64_t remaining() const { return flow != nullptr ? end - next : cursor->remaining(); }
  void step() {
    if (flow != nullptr) {
      ++next;
    } else {
      cursor->next();
    }
  }
};

void PacketDumpModel::addFlowSources(int64_t from, const std::map<rpc::RemoteId, PortModel>* ports,
                                     std::vector<Source>& sources) const {
  // `span` is the time that passed since the last advance.
  const int64_t span = now_ - from;
  const auto add = [&](const RxFlow& flow, const FrameMaker::MacAddress& destination, int64_t active_from) {
    if (flow.framesPerSecond() == 0) return;
    // For example, framesAfter giving 4 at active_from and 9 at active_from + span makes frames 5
    // to 9, five frames, the source.
    const int64_t first = flow.framesAfter(active_from) + 1;
    const int64_t end = flow.framesAfter(active_from + span) + 1;
    // Frame n arrived at from + (arrival(n) - active_from).
    if (first >= end) return;
    Source source;
    source.flow = &flow;
    source.destination = destination;
    source.origin = from - active_from;
    source.next = first;
    source.end = end;
    sources.push_back(std::move(source));
  };
  bool any_started = false;
  if (ports != nullptr) {
    for (const auto& [id, port] : *ports) {
      if (port.interfaceIndex() != settings_.interfaceIndex || !port.started()) continue;
      any_started = true;
      // The port was started all through [from, now_): it is ahead by span.
      const int64_t active_from = port.activeTime() - span;
      add(port.flow(PortModel::kUnicast), port.macAddress(), active_from);
      add(port.flow(PortModel::kBroadcast), kBroadcast, active_from);
    }
  }
  // The dump's own flow counts only when no port on its interface was started, timed from the
  // capture's start.
  if (!any_started) add(flow_, settings_.destination, from - capture_start_);
}

void PacketDumpModel::advanceTo(int64_t now, const VirtualSwitch* network,
                                const std::map<rpc::RemoteId, PortModel>* ports) {
  // Time never goes back, and `now_` moves on even while stopped, so a later start begins at the
  // latest time.
  if (now <= now_) return;
  const int64_t from = now_;
  now_ = now;
  if (!running_) return;
  std::vector<Source> sources;
  addFlowSources(from, ports, sources);
  if (network != nullptr) {
    network->forEachArrival(
        settings_.interfaceIndex, from, now,
        [&](const Transmission& transmission, size_t f, Transmission::Range k, const ArrivalPattern& pattern) {
          Source source;
          source.transmission = &transmission;
          source.frame = f;
          // The cursor walks the arrived transmissions `k` of frame `f` with their arrival
          // pattern.
          source.cursor.emplace(transmission, f, k, pattern);
          sources.push_back(std::move(source));
        });
  }
  capture(sources);
}

void PacketDumpModel::capture(std::vector<Source>& sources) {
  PcapWriter writer(data_, static_cast<uint32_t>(capture_snapshot_length_));
  std::string frame;
  // A linear scan picks the earliest source each time; with equal times the earlier source in
  // `sources` wins, because the comparison is strict.
  while (!full_) {
    Source* earliest = nullptr;
    int64_t earliest_time = 0;
    for (Source& source : sources) {
      if (source.done()) continue;
      const int64_t time = source.arrival();
      if (earliest == nullptr || time < earliest_time) {
        earliest = &source;
        earliest_time = time;
      }
    }
    if (earliest == nullptr) break;
    if (earliest->flow != nullptr) {
      const auto size = static_cast<size_t>(earliest->flow->sizeOf(earliest->next));
      // A flow frame is made from its number and size, with the source's destination MAC.
      frame = FrameMaker(earliest->destination, settings_.source).frame(static_cast<uint64_t>(earliest->next), size);
    } else {
      earliest->transmission->build(earliest->transmission->indexOf(earliest->frame, earliest->cursor->transmission()),
                                    frame);
    }
    // Once a frame does not fit, the capture is full: later frames are
    // dropped even when they are smaller, as a full capture buffer does.
    if (writer.recordSize(frame.size()) > settings_.capacity - data_.size()) {
      // `full_` stays set until the next start, so later advances write nothing and only count
      // drops.
      full_ = true;
      break;
    }
    writer.writeRecord(earliest_time, frame);
    ++frames_captured_;
    earliest->step();
  }
  for (const Source& source : sources) {
    // Every frame that was not written, including the one that did not fit, counts as dropped.
    frames_dropped_ += source.remaining();
  }
}

std::string PacketDumpModel::part(int64_t offset, int32_t maximum) const {
  // An offset equal to the size is allowed and returns an empty string, the end of the capture.
  if (offset < 0 || offset > static_cast<int64_t>(data_.size())) {
    throw remote::InvalidConfig("Offset " + std::to_string(offset) + " is outside the capture of " +
                                std::to_string(data_.size()) + " bytes");
  }
  if (maximum < 1) throw remote::InvalidConfig("Maximum length " + std::to_string(maximum) + " is below 1");
  // For example, a capture of 100 bytes, offset 90 and maximum 50 give the last 10 bytes.
  const auto length = static_cast<size_t>(std::min(maximum, kMaximumPartLength));
  return data_.substr(static_cast<size_t>(offset), length);
}

}  // namespace sim
