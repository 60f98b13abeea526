#include "sim/packet_dump_model.h"

#include <algorithm>
#include <utility>

#include "rpc/remote_errors.h"
#include "sim/pcap_writer.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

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
      maker_(settings_.destination, settings_.source),
      now_(now) {}

void PacketDumpModel::setFilter(const std::string& filter) {
  if (running_) throw remote::ConfigAttemptedDuringRun("The filter cannot change while the packet dump runs");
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
  capture_start_ = now_;
  capture_snapshot_length_ = snapshot_length_;
  frames_seen_ = frames_captured_ = frames_dropped_ = 0;
  data_.clear();
  PcapWriter(data_, static_cast<uint32_t>(capture_snapshot_length_)).writeGlobalHeader();
}

// Frames of one origin that arrive in order: frames `next` to `end` - 1 of
// the layout's flow (no transmission), or transmissions `next` to `end` - 1
// of one frame of a stream.
struct PacketDumpModel::Source {
  const Transmission* transmission = nullptr;
  size_t frame = 0;
  int64_t next = 0;
  int64_t end = 0;
  int64_t delay = 0;

  bool done() const { return next >= end; }
};

void PacketDumpModel::advanceTo(int64_t now, const VirtualSwitch* network) {
  if (now <= now_) return;
  const int64_t from = now_;
  now_ = now;
  if (!running_) return;
  std::vector<Source> sources;
  if (flow_.framesPerSecond() != 0) {
    sources.push_back(Source{nullptr, 0, frames_seen_ + 1, flow_.framesAfter(now_ - capture_start_) + 1, 0});
  }
  if (network != nullptr) {
    network->forEachArrival(settings_.interfaceIndex, from, now,
                            [&](const Transmission& transmission, size_t f, Transmission::Range k) {
                              sources.push_back(Source{&transmission, f, k.begin, k.end, network->linkDelay()});
                            });
  }
  capture(sources);
}

void PacketDumpModel::capture(std::vector<Source>& sources) {
  const auto arrival = [this](const Source& source) {
    if (source.transmission == nullptr) return capture_start_ + flow_.arrival(source.next);
    return source.transmission->schedule().timeOf(source.transmission->indexOf(source.frame, source.next)) +
           source.delay;
  };
  PcapWriter writer(data_, static_cast<uint32_t>(capture_snapshot_length_));
  std::string frame;
  while (!full_) {
    Source* earliest = nullptr;
    int64_t earliest_time = 0;
    for (Source& source : sources) {
      if (source.done()) continue;
      const int64_t time = arrival(source);
      if (earliest == nullptr || time < earliest_time) {
        earliest = &source;
        earliest_time = time;
      }
    }
    if (earliest == nullptr) break;
    if (earliest->transmission == nullptr) {
      frame = maker_.frame(static_cast<uint64_t>(earliest->next), static_cast<size_t>(flow_.sizeOf(earliest->next)));
    } else {
      earliest->transmission->build(earliest->transmission->indexOf(earliest->frame, earliest->next), frame);
    }
    // Once a frame does not fit, the capture is full: later frames are
    // dropped even when they are smaller, as a full capture buffer does.
    if (writer.recordSize(frame.size()) > settings_.capacity - data_.size()) {
      full_ = true;
      break;
    }
    writer.writeRecord(earliest_time, frame);
    ++frames_captured_;
    ++earliest->next;
  }
  for (const Source& source : sources) {
    if (!source.done()) frames_dropped_ += source.end - source.next;
  }
  if (!sources.empty() && sources.front().transmission == nullptr) frames_seen_ = sources.front().end - 1;
}

std::string PacketDumpModel::part(int64_t offset, int32_t maximum) const {
  if (offset < 0 || offset > static_cast<int64_t>(data_.size())) {
    throw remote::InvalidConfig("Offset " + std::to_string(offset) + " is outside the capture of " +
                                std::to_string(data_.size()) + " bytes");
  }
  if (maximum < 1) throw remote::InvalidConfig("Maximum length " + std::to_string(maximum) + " is below 1");
  const auto length = static_cast<size_t>(std::min(maximum, kMaximumPartLength));
  return data_.substr(static_cast<size_t>(offset), length);
}

}  // namespace sim
