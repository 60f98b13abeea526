/*
 * Builds repeatable test frames from the two stored MAC addresses. frame() clamps the length and
 * zero-fills a buffer of that size. It then writes the Ethernet II header, the IPv4 header with
 * its checksum computed last over the finished header, the UDP header, and a payload of the
 * sequence number followed by a byte pattern. Every field goes in through putBigEndian at a fixed
 * offset, and bytes never written, such as the IPv4 flags and fragment offset and the UDP
 * checksum, stay zero.
 */
#include "sim/frame_maker.h"

#include <algorithm>

namespace sim {

namespace {

constexpr uint16_t kEtherTypeIpv4 = 0x0800;
constexpr uint8_t kIpv4VersionAndLength = 0x45;  // version 4, 5 words of header
constexpr uint8_t kTimeToLive = 64;
constexpr uint8_t kProtocolUdp = 17;
constexpr uint8_t kSourceAddress[4] = {10, 0, 0, 2};
constexpr uint8_t kDestinationAddress[4] = {10, 0, 0, 1};

// Writes the low `bytes` bytes of `value`, most significant first, starting at out[at]; for
// example, 0x0800 with bytes 2 gives 0x08 then 0x00. The caller must have sized `out` to hold
// them.
void putBigEndian(std::string& out, size_t at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    out[at + i] = static_cast<char>((value >> (8 * (bytes - 1 - i))) & 0xff);
  }
}

// RFC 791 header checksum: the ones' complement of the ones' complement sum
// of the header's 16-bit words.
uint16_t headerChecksum(const std::string& frame, size_t at, size_t length) {
  uint32_t sum = 0;
  // Reads the header as 16-bit big-endian words, so `length` must be even, which the 20-byte IPv4
  // header is. The checksum field is summed as zero because frame() calls this before writing that
  // field into the zero-filled buffer.
  for (size_t i = 0; i < length; i += 2) {
    sum += (static_cast<uint32_t>(static_cast<uint8_t>(frame[at + i])) << 8) |
           static_cast<uint8_t>(frame[at + i + 1]);
  }
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<uint16_t>(~sum & 0xffff);
}

}  // namespace

FrameMaker::FrameMaker(MacAddress destination, MacAddress source) : destination_(destination), source_(source) {}

std::string FrameMaker::frame(uint64_t sequence, size_t length) const {
  // kMinimumLength is 14 + 20 + 8 + 8 = 50, so a request for 10 bytes gives 50. The 65535 cap
  // keeps the IPv4 and UDP length fields, which are smaller than the frame length, within 16 bits.
  length = std::clamp(length, kMinimumLength, kMaximumLength);
  std::string out(length, '\0');
  std::copy(destination_.begin(), destination_.end(), out.begin());
  std::copy(source_.begin(), source_.end(), out.begin() + 6);
  putBigEndian(out, 12, kEtherTypeIpv4, 2);

  const size_t ip = kEthernetHeaderSize;
  out[ip] = static_cast<char>(kIpv4VersionAndLength);
  // The IPv4 total length leaves out the Ethernet header, so a 60-byte frame gives 46.
  putBigEndian(out, ip + 2, length - kEthernetHeaderSize, 2);
  putBigEndian(out, ip + 4, sequence & 0xffff, 2);  // identification
  out[ip + 8] = static_cast<char>(kTimeToLive);
  out[ip + 9] = static_cast<char>(kProtocolUdp);
  std::copy(std::begin(kSourceAddress), std::end(kSourceAddress), out.begin() + ip + 12);
  std::copy(std::begin(kDestinationAddress), std::end(kDestinationAddress), out.begin() + ip + 16);
  // Computed only after every other header field is in place, while its own two bytes are still
  // zero.
  putBigEndian(out, ip + 10, headerChecksum(out, ip, kIpv4HeaderSize), 2);

  const size_t udp = ip + kIpv4HeaderSize;
  putBigEndian(out, udp, kSourcePort, 2);
  putBigEndian(out, udp + 2, kDestinationPort, 2);
  // The UDP length runs from the UDP header to the end of the frame, so a 60-byte frame gives 60 -
  // 34 = 26.
  putBigEndian(out, udp + 4, length - udp, 2);  // checksum 0: none, as IPv4 allows

  const size_t payload = udp + kUdpHeaderSize;
  putBigEndian(out, payload, sequence, kSequenceSize);
  // The pattern uses each byte's offset in the whole frame, not in the payload: with sequence 0,
  // the first pattern byte sits at offset 50 and holds 50.
  for (size_t i = payload + kSequenceSize; i < length; ++i) {
    out[i] = static_cast<char>((sequence + i) & 0xff);
  }
  return out;
}

}  // namespace sim
