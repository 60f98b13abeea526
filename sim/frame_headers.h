#ifndef TRELLIMOND_SIM_FRAME_HEADERS_H_
#define TRELLIMOND_SIM_FRAME_HEADERS_H_

// The length and checksum fields that a server fills in for a frame when its
// automatic layer-3 and layer-4 settings ask for them. The frame is read as
// Ethernet II with up to four VLAN tags (TPID 0x8100, 0x88a8 or 0x9100), then
// IPv4 (header length from its IHL) or IPv6 (the fixed header; extension
// headers are not followed), then UDP or TCP. Whatever the frame holds
// beyond what it can be read as is left alone, as are fields that lie past
// its end.
//
//   layer-3 length    IPv4 total length, IPv6 payload length: to the frame's end
//   layer-4 length    UDP length: to the frame's end (TCP has no length field)
//   layer-4 checksum  UDP or TCP checksum over the pseudo header and the
//                     segment up to the end of the IP packet (a UDP checksum
//                     of 0 is sent as 0xffff)
//   layer-3 checksum  IPv4 header checksum
//
// Lengths are fixed before checksums, the layer-4 checksum before the
// layer-3 one, so each covers the final bytes.
//
// Thread-safety: stateless.

#include <cstddef>
#include <string>

namespace sim {

class FrameHeaders {
 public:
  struct Automatic {
    bool l3Checksum = false;
    bool l3Length = false;
    bool l4Checksum = false;
    bool l4Length = false;

    bool any() const { return l3Checksum || l3Length || l4Checksum || l4Length; }
  };

  static constexpr size_t kEthernetHeaderSize = 14;

  // Fills in the fields of `automatic` in `frame`.
  static void apply(const Automatic& automatic, std::string& frame);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAME_HEADERS_H_
