/*
 * Appends classic pcap bytes to a borrowed string: writeGlobalHeader once, then writeRecord for
 * each frame. Every field goes out byte by byte, least significant first, through put16 and put32,
 * so the output is little-endian on any host.
 */
#include "sim/pcap_writer.h"

#include <algorithm>

namespace sim {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int64_t kNanosecondsPerMicrosecond = 1000;

}  // namespace

PcapWriter::PcapWriter(std::string& out, uint32_t snapshot_length) : out_(out), snapshot_length_(snapshot_length) {}

void PcapWriter::put16(uint16_t value) {
  out_.push_back(static_cast<char>(value & 0xff));
  out_.push_back(static_cast<char>(value >> 8));
}

void PcapWriter::put32(uint32_t value) {
  put16(static_cast<uint16_t>(value & 0xffff));
  put16(static_cast<uint16_t>(value >> 16));
}

void PcapWriter::writeGlobalHeader() {
  put32(kMagic);
  put16(kVersionMajor);
  put16(kVersionMinor);
  put32(0);  // time zone offset
  put32(0);  // timestamp accuracy
  put32(snapshot_length_);
  put32(kLinkTypeEthernet);
}

// Lets a caller check a record against the room left before writing it; a 1514-byte frame with
// snapshot length 128 takes 16 + 128 = 144 bytes.
size_t PcapWriter::recordSize(size_t frame_length) const {
  return kRecordHeaderSize + std::min<size_t>(frame_length, snapshot_length_);
}

void PcapWriter::writeRecord(int64_t timestamp, const std::string& frame) {
  const size_t captured = std::min<size_t>(frame.size(), snapshot_length_);
  put32(static_cast<uint32_t>(timestamp / kNanosecondsPerSecond));
  // 1500000123456 ns gives 1500 s here and 123456 / 1000 = 123 µs; the sub-microsecond rest is
  // dropped.
  put32(static_cast<uint32_t>(timestamp % kNanosecondsPerSecond / kNanosecondsPerMicrosecond));
  put32(static_cast<uint32_t>(captured));
  // The original length stays the full frame size even when the bytes are cut to the snapshot
  // length.
  put32(static_cast<uint32_t>(frame.size()));
  out_.append(frame, 0, captured);
}

}  // namespace sim
