#ifndef TRELLIMOND_API_RX_PCAP_FILE_WRITER_H_
#define TRELLIMOND_API_RX_PCAP_FILE_WRITER_H_

// Writes frames to a file in the classic pcap format: a 24-byte global
// header, then per frame a 16-byte record header and the frame's bytes,
// every field little-endian. Time stamps are given in nanoseconds and
// written as seconds and a fraction in [0, 1 s[ (floor division, so that a
// time before the epoch gives a valid record), in microseconds or
// nanoseconds as the file's magic number says. A record stores at most
// kRecordSnapLength bytes of a frame (and its full length); the global
// header's snapshot length is at least that, so that readers keep what the
// records hold.
//
// Every failure is reported: a file that cannot be opened, a write or the
// final flush that fails. The file is opened for binary output, created or
// truncated.
//
// Thread-safety: one writer per save, used by one thread.

#include <cstdint>
#include <fstream>
#include <string>

namespace API {

class PcapFileWriter {
 public:
  enum Resolution : int32_t { kMicroseconds = 0, kNanoseconds = 1 };

  // The most bytes of one frame that a record stores.
  static constexpr uint32_t kRecordSnapLength = 128000;
  // The snapshot length the global header announces (libpcap's largest).
  static constexpr uint32_t kHeaderSnapLength = 262144;

  // Creates or truncates `file_name` and writes the global header with the
  // magic number of `resolution` (0xa1b2c3d4 or 0xa1b23c4d). Throws
  // PrivateExceptions::InvalidArgumentException "Could not open <name>" for
  // an empty name, a name holding a NUL or a file that cannot be opened, and
  // "Could not write <name>" when the header cannot be written.
  PcapFileWriter(const std::string& file_name, Resolution resolution);
  // Closes the file without reporting (Close reports).
  ~PcapFileWriter();

  PcapFileWriter(const PcapFileWriter&) = delete;
  PcapFileWriter& operator=(const PcapFileWriter&) = delete;

  // Writes the record of a frame of `length` bytes at `data` taken at
  // `timestamp_ns`. Throws InvalidArgumentException "Could not write <name>"
  // when the stream has failed.
  void WritePacket(int64_t timestamp_ns, const uint8_t* data, uint32_t length);
  // Flushes and closes the file. Throws as WritePacket when that fails.
  void Close();

 private:
  [[noreturn]] void ThrowWriteFailed() const;

  std::string file_name_;
  Resolution resolution_;
  std::ofstream out_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_PCAP_FILE_WRITER_H_
