/*
 * Encodes and decodes frame tags. write() takes an 8-byte time value or a 4-byte sequence value,
 * scales time down by the format's unit or keeps the sequence's low 32 bits, writes the value
 * big-endian and, for the CRC formats, appends crc16 of those value bytes. read() reverses this
 * and checks the CRC before decoding. The helpers hold the per-format rules that valid(),
 * length(), resolution() and hasCrc() expose, and they assume a valid format.
 */
#include "sim/frame_tag_codec.h"

namespace sim {

namespace {

constexpr int32_t kMicroseconds = 0;
constexpr int32_t kMicrosecondsCrc = 1;
constexpr int32_t kTenNanoseconds = 2;
// Has the same number as kMicrosecondsCrc but applies to the sequence-number type; withCrc
// compares format against the constant that belongs to the tag's type.
constexpr int32_t kSequenceCrc = 1;
constexpr size_t kTimeBytes = 8;
constexpr size_t kSequenceBytes = 4;
constexpr size_t kCrcBytes = 2;

void putBigEndian(char* out, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>((value >> (8 * (bytes - 1 - i))) & 0xff);
}

uint64_t getBigEndian(const char* in, size_t bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value = (value << 8) | static_cast<uint8_t>(in[i]);
  return value;
}

bool withCrc(FrameTagCodec::Format format) {
  // Format 1 means "with CRC" for both types; time-stamp format 2 has none.
  return format.type == FrameTagCodec::kTimeStamp ? format.format == kMicrosecondsCrc : format.format == kSequenceCrc;
}

size_t valueBytes(FrameTagCodec::Format format) {
  return format.type == FrameTagCodec::kTimeStamp ? kTimeBytes : kSequenceBytes;
}

// Nanoseconds per unit of a time-stamp format.
int64_t timeUnit(int32_t format) { return format == kTenNanoseconds ? 10 : 1000; }

}  // namespace

bool FrameTagCodec::valid(Format format) {
  // Any type other than 0 or 1 is invalid whatever its format.
  if (format.type == kTimeStamp) return format.format >= kMicroseconds && format.format <= kTenNanoseconds;
  if (format.type == kSequenceNumber) return format.format == 0 || format.format == kSequenceCrc;
  return false;
}

int64_t FrameTagCodec::resolution(Format format) {
  return format.type == kTimeStamp ? timeUnit(format.format) : 1;
}

bool FrameTagCodec::hasCrc(Format format) { return withCrc(format); }

// For example, (0, 1) takes 8 + 2 = 10 bytes and (1, 0) takes 4.
size_t FrameTagCodec::length(Format format) { return valueBytes(format) + (withCrc(format) ? kCrcBytes : 0); }

void FrameTagCodec::write(Format format, int64_t time, uint64_t sequence, char* out) {
  const size_t bytes = valueBytes(format);
  // Time is divided with truncation, so 1234567 ns in format 2 is written as 123456, and read()
  // later returns 1234560. The sequence keeps only its low 32 bits.
  const uint64_t value =
      format.type == kTimeStamp ? static_cast<uint64_t>(time / timeUnit(format.format)) : sequence & 0xffffffffULL;
  putBigEndian(out, value, bytes);
  // The CRC covers only the value bytes just written and goes right after them.
  if (withCrc(format)) putBigEndian(out + bytes, crc16(out, bytes), kCrcBytes);
}

std::optional<int64_t> FrameTagCodec::read(Format format, const char* bytes) {
  const size_t length = valueBytes(format);
  // A mismatching CRC gives nullopt before the value is decoded.
  if (withCrc(format) && getBigEndian(bytes + length, kCrcBytes) != crc16(bytes, length)) return std::nullopt;
  const uint64_t value = getBigEndian(bytes, length);
  if (format.type == kSequenceNumber) return static_cast<int64_t>(value);
  // Multiplying back restores nanoseconds only to the format's resolution.
  return static_cast<int64_t>(value) * timeUnit(format.format);
}

uint16_t FrameTagCodec::crc16(const char* bytes, size_t length) {
  // MSB-first CRC-16 with polynomial 0x1021 and initial value 0xffff. The ASCII bytes "123456789"
  // give 0x29b1.
  uint16_t crc = 0xffff;
  for (size_t i = 0; i < length; ++i) {
    crc ^= static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) << 8);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x8000) != 0 ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
  }
  return crc;
}

}  // namespace sim
