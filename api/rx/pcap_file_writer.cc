/*
 * Writes a classic pcap file. The constructor opens the file and writes the global header,
 * WritePacket appends one record header and the frame's bytes per call, and Close flushes and
 * closes. Every stream failure throws "Could not write <name>", and the name is kept for that
 * message.
 */
#include "api/rx/pcap_file_writer.h"

#include <algorithm>

#include "api/base/private_exceptions.h"

namespace API {

namespace {

constexpr uint32_t kMicrosecondMagic = 0xa1b2c3d4;
constexpr uint32_t kNanosecondMagic = 0xa1b23c4d;
constexpr uint16_t kVersionMajor = 2;
constexpr uint16_t kVersionMinor = 4;
constexpr uint32_t kLinkTypeEthernet = 1;
constexpr int64_t kNanosecondsPerSecond = 1000000000;

// Appends `value` to `out` least significant byte first.
template <class T>
char* PutLittleEndian(char* out, T value) {
  // The value is widened before shifting, so each byte is taken from the same bit pattern;
  // 0xa1b2c3d4 is written as d4 c3 b2 a1.
  for (size_t i = 0; i < sizeof(T); ++i) *out++ = static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff);
  return out;
}

}  // namespace

PcapFileWriter::PcapFileWriter(const std::string& file_name, Resolution resolution)
    : file_name_(file_name), resolution_(resolution) {
  // A NUL would open a shorter name than the one the caller records.
  if (file_name.empty() || file_name.find('\0') != std::string::npos) {
    throw PrivateExceptions::InvalidArgumentException("Could not open " + file_name);
  }
  out_.open(file_name, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out_) throw PrivateExceptions::InvalidArgumentException("Could not open " + file_name);
  char header[24];
  // Header layout is 4+2+2+4+4+4+4 = 24 bytes: magic, major, minor, time zone, accuracy, snapshot
  // length, link type.
  char* at = PutLittleEndian(header, resolution == kNanoseconds ? kNanosecondMagic : kMicrosecondMagic);
  at = PutLittleEndian(at, kVersionMajor);
  at = PutLittleEndian(at, kVersionMinor);
  at = PutLittleEndian(at, int32_t{0});   // time zone
  at = PutLittleEndian(at, uint32_t{0});  // accuracy
  at = PutLittleEndian(at, kHeaderSnapLength);
  PutLittleEndian(at, kLinkTypeEthernet);
  if (!out_.write(header, sizeof(header))) ThrowWriteFailed();
}

PcapFileWriter::~PcapFileWriter() = default;

void PcapFileWriter::WritePacket(int64_t timestamp_ns, const uint8_t* data, uint32_t length) {
  int64_t seconds = timestamp_ns / kNanosecondsPerSecond;
  int64_t remainder = timestamp_ns % kNanosecondsPerSecond;
  // Turns truncating division into floor division: -1 ns gives seconds 0 and remainder -1, which
  // become seconds -1 and remainder 999999999.
  if (remainder < 0) {
    remainder += kNanosecondsPerSecond;
    --seconds;
  }
  // In microseconds the fraction is truncated: a remainder of 1500 ns is stored as 1.
  const int64_t fraction = resolution_ == kNanoseconds ? remainder : remainder / 1000;
  // A 200000-byte frame stores 128000 bytes, while the record keeps 200000 as the original length.
  const uint32_t stored = std::min(length, kRecordSnapLength);
  char record[16];
  char* at = PutLittleEndian(record, static_cast<uint32_t>(seconds));
  at = PutLittleEndian(at, static_cast<uint32_t>(fraction));
  at = PutLittleEndian(at, stored);
  PutLittleEndian(at, length);
  if (!out_.write(record, sizeof(record))) ThrowWriteFailed();
  // When nothing is stored the data pointer is not touched, so an empty frame may pass a null
  // pointer.
  if (stored > 0 && !out_.write(reinterpret_cast<const char*>(data), stored)) ThrowWriteFailed();
}

void PcapFileWriter::Close() {
  // The flush is checked before closing, so a buffered write failure is reported rather than lost.
  out_.flush();
  if (!out_) ThrowWriteFailed();
  out_.close();
  if (!out_) ThrowWriteFailed();
}

void PcapFileWriter::ThrowWriteFailed() const {
  throw PrivateExceptions::InvalidArgumentException("Could not write " + file_name_);
}

}  // namespace API
