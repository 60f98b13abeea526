// Writes a pcap file through the library's writer, for a test that judges it
// with readers of its own. Usage:
//   pcap_probe FILE RESOLUTION [TIME:LENGTH ...]
// RESOLUTION is 0 (microseconds) or 1 (nanoseconds); each TIME:LENGTH
// writes one frame of LENGTH bytes, byte i being i % 251, with the time
// stamp TIME in nanoseconds (may be negative). Prints "ok", or "error" and
// the message of what the writer raised (exit code 1).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "api/rx/pcap_file_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pcap_probe FILE RESOLUTION [TIME:LENGTH ...]\n");
    return 2;
  }
  try {
    const auto resolution = static_cast<API::PcapFileWriter::Resolution>(std::atoi(argv[2]));
    API::PcapFileWriter writer(argv[1], resolution);
    for (int i = 3; i < argc; ++i) {
      const std::string frame = argv[i];
      const size_t colon = frame.find(':');
      const int64_t time = std::stoll(frame.substr(0, colon));
      const uint32_t length = static_cast<uint32_t>(std::stoul(frame.substr(colon + 1)));
      std::vector<uint8_t> bytes(length);
      for (uint32_t b = 0; b < length; ++b) bytes[b] = static_cast<uint8_t>(b % 251);
      writer.WritePacket(time, bytes.data(), length);
    }
    writer.Close();
  } catch (const std::exception& e) {
    std::printf("error %s\n", e.what());
    return 1;
  }
  std::printf("ok\n");
  return 0;
}
