/*
 * Fills in the automatic IP and UDP/TCP length and checksum fields of a built frame. readLayout
 * walks the frame once to find the IP header, its length, the protocol and the layer-4 header,
 * checking each against the frame's size. apply then runs fixLengths, the layer-4 checksum and the
 * IPv4 header checksum in that order, all on the same Layout. get16 and put16 are big-endian, and
 * addWords with fold form the ones' complement checksum.
 */
#include "sim/frame_headers.h"

#include <cstdint>

namespace sim {

namespace {

constexpr uint16_t kEtherTypeIpv4 = 0x0800;
constexpr uint16_t kEtherTypeIpv6 = 0x86dd;
constexpr uint16_t kVlanTpids[] = {0x8100, 0x88a8, 0x9100};
constexpr int kMaximumVlanTags = 4;
constexpr size_t kVlanTagSize = 4;
constexpr size_t kIpv4MinimumHeader = 20;
constexpr size_t kIpv6HeaderSize = 40;
constexpr uint8_t kProtocolTcp = 6;
constexpr uint8_t kProtocolUdp = 17;
constexpr size_t kUdpHeaderSize = 8;
constexpr size_t kTcpMinimumHeader = 20;
constexpr size_t kUdpChecksumAt = 6;
constexpr size_t kTcpChecksumAt = 16;

uint16_t get16(const std::string& frame, size_t at) {
  return static_cast<uint16_t>((static_cast<uint8_t>(frame[at]) << 8) | static_cast<uint8_t>(frame[at + 1]));
}

void put16(std::string& frame, size_t at, uint32_t value) {
  frame[at] = static_cast<char>((value >> 8) & 0xff);
  frame[at + 1] = static_cast<char>(value & 0xff);
}

// The ones' complement sum of `length` bytes from `at` (an odd last byte is
// padded with zero), added to `sum`.
uint32_t addWords(const std::string& frame, size_t at, size_t length, uint32_t sum) {
  // Words are summed in 32 bits without folding; fold carries the overflow back in at the end.
  for (size_t i = 0; i + 1 < length; i += 2) sum += get16(frame, at + i);
  // For example, an odd last byte 0xab adds 0xab00.
  if (length % 2 == 1) sum += static_cast<uint32_t>(static_cast<uint8_t>(frame[at + length - 1])) << 8;
  return sum;
}

// Adds the carries back until the sum fits in 16 bits, then returns the complement; for example,
// 0x1fffe folds to 0xffff and gives 0x0000.
uint16_t fold(uint32_t sum) {
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<uint16_t>(~sum & 0xffff);
}

bool isVlanTpid(uint16_t type) {
  for (uint16_t tpid : kVlanTpids) {
    if (type == tpid) return true;
  }
  return false;
}

// Where the IP and layer-4 headers of a frame start, as far as it can be read.
struct Layout {
  size_t ip = 0;  // 0: no IP header
  bool ipv6 = false;
  size_t ipHeader = 0;
  uint8_t protocol = 0;
  size_t l4 = 0;  // 0: no UDP or TCP header within the frame
};

Layout readLayout(const std::string& frame) {
  Layout out;
  // The EtherType follows the two six-byte addresses.
  size_t at = 12;
  if (frame.size() < FrameHeaders::kEthernetHeaderSize) return out;
  uint16_t type = get16(frame, at);
  // At most four VLAN tags are skipped; if a fifth TPID follows, it stays as the type, matches
  // neither IP type, and the frame is read as having no IP header.
  for (int tags = 0; isVlanTpid(type) && tags < kMaximumVlanTags; ++tags) {
    at += kVlanTagSize;
    if (frame.size() < at + 2) return out;
    type = get16(frame, at);
  }
  const size_t ip = at + 2;
  if (type == kEtherTypeIpv4 && frame.size() >= ip + kIpv4MinimumHeader) {
    // The IHL is the low nibble of the first byte, counted in 4-byte words; for example, 0x45
    // gives 20.
    const size_t header = (static_cast<uint8_t>(frame[ip]) & 0x0f) * size_t{4};
    // An IHL below 5, or a header that runs past the frame's end, leaves the layout without an IP
    // header.
    if (header < kIpv4MinimumHeader || frame.size() < ip + header) return out;
    out.ip = ip;
    out.ipHeader = header;
    out.protocol = static_cast<uint8_t>(frame[ip + 9]);
  } else if (type == kEtherTypeIpv6 && frame.size() >= ip + kIpv6HeaderSize) {
    out.ip = ip;
    out.ipv6 = true;
    out.ipHeader = kIpv6HeaderSize;
    // IPv6 keeps its next-header byte at offset 6; extension headers are not followed, so the
    // protocol is whatever that byte holds.
    out.protocol = static_cast<uint8_t>(frame[ip + 6]);
  } else {
    return out;
  }
  const size_t l4 = out.ip + out.ipHeader;
  // UDP needs its 8 fixed bytes and TCP at least 20, with options unread; any other protocol
  // leaves l4 at 0.
  const size_t needed = out.protocol == kProtocolUdp ? kUdpHeaderSize : kTcpMinimumHeader;
  if ((out.protocol == kProtocolUdp || out.protocol == kProtocolTcp) && frame.size() >= l4 + needed) out.l4 = l4;
  return out;
}

// The end of the IP packet as its header states it, within the frame.
size_t packetEnd(const Layout& layout, const std::string& frame) {
  // The IPv4 total length at byte 2 counts from the IP header's start, while the IPv6 payload
  // length at byte 4 excludes the 40-byte header. The end is clipped to the frame's size.
  const size_t stated = layout.ipv6 ? layout.ip + kIpv6HeaderSize + get16(frame, layout.ip + 4)
                                    : layout.ip + get16(frame, layout.ip + 2);
  return stated < frame.size() ? stated : frame.size();
}

void fixLengths(const FrameHeaders::Automatic& automatic, const Layout& layout, std::string& frame) {
  if (automatic.l3Length) {
    if (layout.ipv6) {
      put16(frame, layout.ip + 4, static_cast<uint32_t>(frame.size() - layout.ip - kIpv6HeaderSize));
    } else {
      // The length runs to the frame's end, so trailing tags and padding count as well; for
      // example, a 100-byte frame with IP at 14 gets a total length of 86.
      put16(frame, layout.ip + 2, static_cast<uint32_t>(frame.size() - layout.ip));
    }
  }
  // Only UDP has a length field, and it is written only when its header lies within the frame.
  if (automatic.l4Length && layout.l4 != 0 && layout.protocol == kProtocolUdp) {
    put16(frame, layout.l4 + 4, static_cast<uint32_t>(frame.size() - layout.l4));
  }
}

void fixL4Checksum(const Layout& layout, std::string& frame) {
  const size_t end = packetEnd(layout, frame);
  // A stated packet end at or before the layer-4 header leaves no segment to sum.
  if (end <= layout.l4) return;
  const size_t length = end - layout.l4;
  const size_t checksum_at = layout.l4 + (layout.protocol == kProtocolUdp ? kUdpChecksumAt : kTcpChecksumAt);
  if (checksum_at + 2 > end) return;
  // The checksum field is zeroed first so that its old value does not enter its own sum.
  put16(frame, checksum_at, 0);
  // Pseudo header: the addresses, the protocol and the segment's length.
  uint32_t sum = layout.ipv6 ? addWords(frame, layout.ip + 8, 32, 0) : addWords(frame, layout.ip + 12, 8, 0);
  // The protocol is added as a word whose high byte is zero.
  sum += layout.protocol;
  // The length is added as its low and high 16-bit halves, so a value above 65535 still sums
  // correctly before folding.
  sum += static_cast<uint32_t>(length & 0xffff) + static_cast<uint32_t>(length >> 16);
  uint16_t checksum = fold(addWords(frame, layout.l4, length, sum));
  // UDP would read a checksum of 0 as no checksum at all.
  if (checksum == 0 && layout.protocol == kProtocolUdp) checksum = 0xffff;
  put16(frame, checksum_at, checksum);
}

}  // namespace

void FrameHeaders::apply(const Automatic& automatic, std::string& frame) {
  // With nothing requested, the frame is not parsed at all.
  if (!automatic.any()) return;
  const Layout layout = readLayout(frame);
  // Without a readable IP header, no field is touched, not even the UDP length.
  if (layout.ip == 0) return;
  fixLengths(automatic, layout, frame);
  if (automatic.l4Checksum && layout.l4 != 0) fixL4Checksum(layout, frame);
  if (automatic.l3Checksum && !layout.ipv6) {
    // The field is zeroed before summing so the old checksum does not enter the new one; IPv6 has
    // no header checksum, so this step is skipped for it.
    put16(frame, layout.ip + 10, 0);
    put16(frame, layout.ip + 10, fold(addWords(frame, layout.ip, layout.ipHeader, 0)));
  }
}

}  // namespace sim
