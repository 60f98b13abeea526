#ifndef TRELLIMOND_TESTS_SUPPORT_PCAP_READER_H_
#define TRELLIMOND_TESTS_SUPPORT_PCAP_READER_H_

// A small reader of classic pcap files, written from the file format alone
// (not from the writer it judges): the global header, then records of a
// 16-byte header and the captured bytes. Either byte order is recognised by
// the magic number; anything malformed is reported, never read past.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct PcapRecord {
  uint32_t seconds = 0;
  uint32_t fraction = 0;  // microseconds (or nanoseconds for that magic)
  uint32_t capturedLength = 0;
  uint32_t originalLength = 0;
  std::string bytes;
};

struct PcapFile {
  uint32_t magic = 0;  // as it reads in the file's own byte order
  bool nanoseconds = false;
  uint16_t versionMajor = 0;
  uint16_t versionMinor = 0;
  uint32_t snapshotLength = 0;
  uint32_t linkType = 0;
  std::vector<PcapRecord> records;
};

class PcapReader {
 public:
  // The parsed file, or nothing with error() telling why.
  std::optional<PcapFile> read(const std::string& data) {
    data_ = &data;
    at_ = 0;
    PcapFile file;
    const std::optional<uint32_t> magic = word32(false);
    if (!magic) return fail("no global header");
    if (*magic == 0xa1b2c3d4 || *magic == 0xa1b23c4d) {
      swapped_ = false;
    } else if (*magic == 0xd4c3b2a1 || *magic == 0x4d3cb2a1) {
      swapped_ = true;
    } else {
      return fail("bad magic");
    }
    file.magic = swapped_ ? swap(*magic) : *magic;
    file.nanoseconds = file.magic == 0xa1b23c4d;
    const auto version = word32(swapped_);
    const auto zone = word32(swapped_);
    const auto accuracy = word32(swapped_);
    const auto snap = word32(swapped_);
    const auto link = word32(swapped_);
    if (!version || !zone || !accuracy || !snap || !link) return fail("short global header");
    // The two 16-bit version fields, in the file's byte order.
    file.versionMajor = static_cast<uint16_t>(swapped_ ? (*version >> 16) : (*version & 0xffff));
    file.versionMinor = static_cast<uint16_t>(swapped_ ? (*version & 0xffff) : (*version >> 16));
    file.snapshotLength = *snap;
    file.linkType = *link;
    while (at_ < data_->size()) {
      PcapRecord record;
      const auto seconds = word32(swapped_);
      const auto fraction = word32(swapped_);
      const auto captured = word32(swapped_);
      const auto original = word32(swapped_);
      if (!seconds || !fraction || !captured || !original) return fail("short record header");
      if (*captured > data_->size() - at_) return fail("record runs past the end");
      record.seconds = *seconds;
      record.fraction = *fraction;
      record.capturedLength = *captured;
      record.originalLength = *original;
      record.bytes = data_->substr(at_, *captured);
      at_ += *captured;
      file.records.push_back(std::move(record));
    }
    return file;
  }

  const std::string& error() const { return error_; }

 private:
  static uint32_t swap(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
  }
  // Reads four bytes as a little-endian number, swapped when asked.
  std::optional<uint32_t> word32(bool swapped) {
    if (data_->size() - at_ < 4) return std::nullopt;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>((*data_)[at_ + static_cast<size_t>(i)]);
    at_ += 4;
    return swapped ? swap(v) : v;
  }
  std::optional<PcapFile> fail(const std::string& why) {
    error_ = why + " at byte " + std::to_string(at_);
    return std::nullopt;
  }

  const std::string* data_ = nullptr;
  size_t at_ = 0;
  bool swapped_ = false;
  std::string error_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_PCAP_READER_H_
