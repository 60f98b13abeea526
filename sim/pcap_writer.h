#ifndef TRELLIMOND_SIM_PCAP_WRITER_H_
#define TRELLIMOND_SIM_PCAP_WRITER_H_

// Writes a capture in the classic pcap format: a 24-byte global header
// (magic 0xa1b2c3d4, version 2.4, time zone 0, accuracy 0, the snapshot
// length, link type 1 = Ethernet), then per frame a 16-byte record header
// (seconds, microseconds, captured length, original length) and the first
// captured-length bytes of the frame. All fields are little-endian, whatever
// the host.
//
// Thread-safety: none; one writer fills one buffer.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

class PcapWriter {
 public:
  static constexpr uint32_t kMagic = 0xa1b2c3d4;
  static constexpr uint16_t kVersionMajor = 2;
  static constexpr uint16_t kVersionMinor = 4;
  static constexpr uint32_t kLinkTypeEthernet = 1;
  static constexpr size_t kGlobalHeaderSize = 24;
  static constexpr size_t kRecordHeaderSize = 16;

  // Appends to `out` (borrowed; it must outlive the writer). Frames are cut
  // to `snapshot_length` bytes.
  PcapWriter(std::string& out, uint32_t snapshot_length);

  void writeGlobalHeader();
  // Bytes that writeRecord() would append for a frame of `frame_length`.
  size_t recordSize(size_t frame_length) const;
  // One record at `timestamp` ns since 1970 (non-negative).
  void writeRecord(int64_t timestamp, const std::string& frame);

 private:
  void put16(uint16_t value);
  void put32(uint32_t value);

  std::string& out_;
  uint32_t snapshot_length_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_PCAP_WRITER_H_
