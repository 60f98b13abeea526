#ifndef TRELLIMOND_SIM_BPF_FILTER_H_
#define TRELLIMOND_SIM_BPF_FILTER_H_

// A receiver's BPF filter, compiled by libpcap for Ethernet frames as a real
// server compiles it (pcap_compile on a dead handle, optimised, netmask
// unknown) and run by libpcap on each frame judged (pcap_offline_filter).
// The empty text matches every frame.
//
// reads() tells whether judging a frame looks at some of its bytes: it
// follows the program's path on that frame instruction by instruction and
// notes every byte loaded. Two frames of the same length that differ only
// in bytes the path never loads take the same path and get the same
// verdict, so a receiver judges a frame whose content varies only there
// (a field modifier's field) once for all its values. Instructions that it
// does not know count as reading everything.
//
// Thread-safety: immutable after construction; copies share the program.

#include <cstddef>
#include <memory>
#include <string>

namespace sim {

class BpfFilter {
 public:
  // Frames up to this many bytes are judged whole.
  static constexpr int kSnapshotLength = 262144;

  // The filter that matches every frame.
  BpfFilter() = default;
  // Throws the server's BadFilter error, with libpcap's explanation, for a
  // text that libpcap cannot compile.
  explicit BpfFilter(std::string text);

  const std::string& text() const { return text_; }
  bool matchesEverything() const { return program_ == nullptr; }

  bool matches(const std::string& frame) const;
  // Whether judging `frame` loads any of its bytes in [begin, end).
  bool reads(const std::string& frame, size_t begin, size_t end) const;

 private:
  struct Program;

  std::string text_;
  std::shared_ptr<const Program> program_;  // null: matches everything
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_BPF_FILTER_H_
