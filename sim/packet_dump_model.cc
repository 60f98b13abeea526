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
    throw remote::BadFilter("Invalid filter: " + filter.substr(0, kMaximumFilterLength));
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

void PacketDumpModel::advanceTo(int64_t now) {
  if (now <= now_) return;
  now_ = now;
  if (!running_ || flow_.framesPerSecond() == 0) return;
  const int64_t seen = flow_.framesAfter(now_ - capture_start_);
  PcapWriter writer(data_, static_cast<uint32_t>(capture_snapshot_length_));
  while (!full_ && frames_seen_ < seen) {
    const int64_t n = frames_seen_ + 1;
    const auto length = static_cast<size_t>(flow_.sizeOf(n));
    // Once a frame does not fit, the capture is full: later frames are
    // dropped even when they are smaller, as a full capture buffer does.
    if (writer.recordSize(length) > settings_.capacity - data_.size()) {
      full_ = true;
      break;
    }
    writer.writeRecord(capture_start_ + flow_.arrival(n), maker_.frame(static_cast<uint64_t>(n), length));
    ++frames_captured_;
    frames_seen_ = n;
  }
  if (full_) {
    frames_dropped_ += seen - frames_seen_;
    frames_seen_ = seen;
  }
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
