#ifndef TRELLIMOND_SIM_FRAME_MAKER_H_
#define TRELLIMOND_SIM_FRAME_MAKER_H_

// Makes up the Ethernet frames that a modelled interface sees: Ethernet II,
// IPv4 (with a valid header checksum) and UDP from 10.0.0.2:55001 to
// 10.0.0.1:55000, whose payload starts with the frame's 64-bit sequence
// number (big-endian) followed by the bytes (sequence + i) mod 256. The same
// sequence number and length always give the same bytes. The ports are
// dynamic ones that no common protocol claims, so that packet analysers
// show the frames as plain UDP data rather than as a protocol they would
// find malformed.
//
// Thread-safety: immutable after construction.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

class FrameMaker {
 public:
  using MacAddress = std::array<uint8_t, 6>;

  static constexpr size_t kEthernetHeaderSize = 14;
  static constexpr size_t kIpv4HeaderSize = 20;
  static constexpr size_t kUdpHeaderSize = 8;
  static constexpr size_t kSequenceSize = 8;
  // The shortest frame that holds every header and the sequence number.
  static constexpr size_t kMinimumLength = kEthernetHeaderSize + kIpv4HeaderSize + kUdpHeaderSize + kSequenceSize;
  static constexpr size_t kMaximumLength = 65535;
  static constexpr uint16_t kDestinationPort = 55000;
  static constexpr uint16_t kSourcePort = 55001;

  FrameMaker(MacAddress destination, MacAddress source);

  // Frame `sequence` of `length` bytes (without frame check sequence);
  // `length` is brought into [kMinimumLength, kMaximumLength].
  std::string frame(uint64_t sequence, size_t length) const;

 private:
  MacAddress destination_;
  MacAddress source_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAME_MAKER_H_
