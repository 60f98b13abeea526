#ifndef TRELLIMOND_SIM_FRAME_TAG_CODEC_H_
#define TRELLIMOND_SIM_FRAME_TAG_CODEC_H_

// How the modelled server writes a frame tag into a transmitted frame, and
// how a receiver reads it back. A tag is a time stamp (type 0) or a sequence
// number (type 1) in one of the formats of its type; every value is written
// big-endian, and the "_CRC" formats append the CRC-16/CCITT-FALSE
// (polynomial 0x1021, initial value 0xffff, no reflection, no final XOR) of
// the value bytes, big-endian:
//
//   type format  text                          bytes  value
//   0    0       "TimeStamp-Microseconds"      8      send time / 1000 (ns since 1970)
//   0    1       "TimeStamp-Microseconds_CRC"  8 + 2  the same, then its CRC
//   0    2       "TimeStamp-10Nanoseconds"     8      send time / 10
//   1    0       "SequenceNumber-0"            4      sequence number mod 2^32, from 0
//   1    1       "SequenceNumber-0_CRC"        4 + 2  the same, then its CRC
//
// Tags need no alignment (metrics [length, 1]). The transmit side uses
// kTransmitFormats.
//
// Thread-safety: stateless.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

class FrameTagCodec {
 public:
  static constexpr int32_t kTimeStamp = 0;
  static constexpr int32_t kSequenceNumber = 1;
  static constexpr int32_t kTypeCount = 2;

  struct Format {
    int32_t type = kTimeStamp;
    int32_t format = 0;
  };

  // The format of each tag type that the server's frames carry: time stamps
  // in 10 ns, sequence numbers without CRC.
  static constexpr Format kTransmitFormats[kTypeCount] = {{kTimeStamp, 2}, {kSequenceNumber, 0}};

  static bool valid(Format format);
  // Bytes the tag occupies. REQUIRES: valid(format).
  static size_t length(Format format);
  static constexpr uint32_t alignment(Format) { return 1; }
  // Nanoseconds per unit of a time-stamp format (1 for sequence numbers).
  // REQUIRES: valid(format).
  static int64_t resolution(Format format);
  // Whether the format appends a CRC. REQUIRES: valid(format).
  static bool hasCrc(Format format);

  // Writes the tag for a frame sent at `time` (ns since 1970) with sequence
  // number `sequence` at out[0 .. length(format)). REQUIRES: valid(format).
  static void write(Format format, int64_t time, uint64_t sequence, char* out);
  // The value a tag of `format` holds in `bytes` (length(format) of them):
  // the time stamp in ns (to the format's resolution) or the sequence
  // number; nothing when its CRC does not match.
  static std::optional<int64_t> read(Format format, const char* bytes);

  static uint16_t crc16(const char* bytes, size_t length);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_FRAME_TAG_CODEC_H_
