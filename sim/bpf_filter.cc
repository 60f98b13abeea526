/*
 * Compiles a receiver's filter text with libpcap and runs it on frames, and, for reads(), replays
 * the compiled program's path on one frame to see whether it loads a given byte range. The
 * constructor compiles under a global lock and keeps no program when the result accepts every
 * frame. With no program, matches() always answers true and reads() always answers false.
 * PathTracer keeps the A and X registers and the scratch memory of one run. It stops as soon as a
 * load overlaps the range, when the program returns, or when the frame is rejected.
 */
#include "sim/bpf_filter.h"

#include <pcap/pcap.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

#include "rpc/remote_errors.h"

namespace sim {

namespace remote = Quorvane::Communication;

// Owns the compiled instructions; pcap_freecode releases them when the last copy of the filter
// goes.
struct BpfFilter::Program {
  bpf_program code{};
  ~Program() { pcap_freecode(&code); }
};

namespace {

// Older libpcap releases compile through global parser state; one
// compilation at a time costs nothing here.
std::mutex compile_mutex;

// The path of a classic BPF program over one frame, as libpcap's own
// interpreter (bpf_filter) runs it, noting whether a load touches the bytes
// [begin, end). Stops at the first such load; an instruction it does not
// know, a jump out of the program or a memory slot out of range count as
// touching.
class PathTracer {
 public:
  // Holds a reference to the program and a pointer into `frame`, so both must outlive the tracer.
  PathTracer(const bpf_program& program, const std::string& frame, size_t begin, size_t end)
      : program_(program),
        bytes_(reinterpret_cast<const uint8_t*>(frame.data())),
        length_(static_cast<uint32_t>(frame.size())),
        begin_(begin),
        end_(end) {}

  bool touches() {
    // Jump steps move `pc` by their offset, and the loop's ++pc then lands on the target, as BPF
    // offsets count from the next instruction.
    for (size_t pc = 0; pc < program_.bf_len; ++pc) {
      const bpf_insn& insn = program_.bf_insns[pc];
      switch (step(insn, pc)) {
        case Next::Continue: break;
        // The program decided without loading any byte of the range, so the verdict does not
        // depend on those bytes.
        case Next::Return: return false;
        case Next::Touched: return true;
      }
    }
    return true;  // ran off the end: not a program libpcap made
  }

 private:
  enum class Next { Continue, Return, Touched };

  // A load of `size` bytes at `at`: false when it is out of the frame (the
  // program then rejects the frame).
  bool load(uint32_t at, uint32_t size, uint32_t& out) {
    // Written so that at + size cannot overflow. For example, at 10, size 4 and length 12 give 4 >
    // 2, so the load is refused.
    if (at > length_ || size > length_ - at) return false;
    // Overlap of [at, at + size) with [begin, end). For example, a load at 12 of 4 bytes with
    // range [14, 16): 12 < 16 and 16 > 14, so it is touched.
    if (at < end_ && at + size > begin_) touched_ = true;
    out = 0;
    // Network byte order, most significant byte first, as the BPF interpreter loads words and
    // halfwords.
    for (uint32_t i = 0; i < size; ++i) out = (out << 8) | bytes_[at + i];
    return true;
  }

  Next step(const bpf_insn& insn, size_t& pc) {
    const uint32_t k = insn.k;
    const uint16_t code = insn.code;
    switch (BPF_CLASS(code)) {
      case BPF_RET: return Next::Return;
      case BPF_LD:
      case BPF_LDX: return loadStep(code, k);
      case BPF_ST:
      case BPF_STX:
        // A slot index outside BPF_MEMWORDS cannot be followed, so it counts as touching.
        if (k >= memory_.size()) return Next::Touched;
        memory_[k] = BPF_CLASS(code) == BPF_ST ? a_ : x_;
        return Next::Continue;
      case BPF_ALU: return aluStep(code, k);
      case BPF_JMP: return jumpStep(insn, pc);
      case BPF_MISC:
        if (BPF_MISCOP(code) == BPF_TAX) {
          x_ = a_;
        } else if (BPF_MISCOP(code) == BPF_TXA) {
          a_ = x_;
        } else {
          return Next::Touched;
        }
        return Next::Continue;
      default: return Next::Touched;
    }
  }

  Next loadStep(uint16_t code, uint32_t k) {
    const bool into_x = BPF_CLASS(code) == BPF_LDX;
    uint32_t& target = into_x ? x_ : a_;
    const uint32_t sizes[] = {4, 2, 1, 0};
    // BPF_W, BPF_H and BPF_B are 0x00, 0x08 and 0x10, so shifting by 3 indexes 4, 2 and 1 bytes;
    // any other size gets 0 and is treated as unknown.
    const uint32_t size = sizes[BPF_SIZE(code) >> 3];
    switch (BPF_MODE(code)) {
      case BPF_IMM: target = k; return Next::Continue;
      case BPF_LEN: target = length_; return Next::Continue;
      case BPF_MEM:
        if (k >= memory_.size()) return Next::Touched;
        target = memory_[k];
        return Next::Continue;
      case BPF_ABS:
      case BPF_IND: {
        // Absolute and indexed loads into X, and unknown sizes, are not followed and count as
        // touching.
        if (into_x || size == 0) return Next::Touched;
        const uint64_t at = static_cast<uint64_t>(k) + (BPF_MODE(code) == BPF_IND ? x_ : 0);
        // A load past the frame's end makes the interpreter reject the frame, so the path ends
        // there like a return.
        if (at > UINT32_MAX || !load(static_cast<uint32_t>(at), size, target)) return Next::Return;
        return touched_ ? Next::Touched : Next::Continue;
      }
      case BPF_MSH: {
        uint32_t byte = 0;
        // MSH is only followed for LDX. It sets X to four times the byte's low nibble: byte 0x45
        // gives 20, the IPv4 header length.
        if (!into_x || !load(k, 1, byte)) return into_x ? Next::Return : Next::Touched;
        x_ = (byte & 0xf) << 2;
        return touched_ ? Next::Touched : Next::Continue;
      }
      default: return Next::Touched;
    }
  }

  Next aluStep(uint16_t code, uint32_t k) {
    const uint32_t operand = BPF_SRC(code) == BPF_X ? x_ : k;
    switch (BPF_OP(code)) {
      case BPF_ADD: a_ += operand; break;
      case BPF_SUB: a_ -= operand; break;
      case BPF_MUL: a_ *= operand; break;
      case BPF_DIV:
        // Division or modulo by zero rejects the frame, so it ends the path like a return.
        if (operand == 0) return Next::Return;
        a_ /= operand;
        break;
      case BPF_MOD:
        if (operand == 0) return Next::Return;
        a_ %= operand;
        break;
      case BPF_AND: a_ &= operand; break;
      case BPF_OR: a_ |= operand; break;
      case BPF_XOR: a_ ^= operand; break;
      // A shift by 32 or more gives 0 here rather than leaving it to C++, where such a shift is
      // undefined.
      case BPF_LSH: a_ = operand < 32 ? a_ << operand : 0; break;
      case BPF_RSH: a_ = operand < 32 ? a_ >> operand : 0; break;
      case BPF_NEG: a_ = 0u - a_; break;
      default: return Next::Touched;
    }
    return Next::Continue;
  }

  Next jumpStep(const bpf_insn& insn, size_t& pc) {
    const uint32_t operand = BPF_SRC(insn.code) == BPF_X ? x_ : insn.k;
    bool taken = false;
    switch (BPF_OP(insn.code)) {
      // A jump out of the program cannot be followed, so it counts as touching.
      case BPF_JA: pc += insn.k; return pc < program_.bf_len ? Next::Continue : Next::Touched;
      case BPF_JEQ: taken = a_ == operand; break;
      case BPF_JGT: taken = a_ > operand; break;
      case BPF_JGE: taken = a_ >= operand; break;
      case BPF_JSET: taken = (a_ & operand) != 0; break;
      default: return Next::Touched;
    }
    pc += taken ? insn.jt : insn.jf;
    return pc < program_.bf_len ? Next::Continue : Next::Touched;
  }

  const bpf_program& program_;
  const uint8_t* bytes_;
  uint32_t length_;
  size_t begin_;
  size_t end_;
  // The accumulator, the index register and the scratch memory, all starting at zero.
  uint32_t a_ = 0;
  uint32_t x_ = 0;
  std::array<uint32_t, BPF_MEMWORDS> memory_{};
  bool touched_ = false;
};

// A program that accepts every frame: one "ret #k" with k above 0.
bool acceptsEverything(const bpf_program& program) {
  return program.bf_len == 1 && program.bf_insns[0].code == (BPF_RET | BPF_K) && program.bf_insns[0].k != 0;
}

}  // namespace

BpfFilter::BpfFilter(std::string text) : text_(std::move(text)) {
  auto program = std::make_shared<Program>();
  {
    std::lock_guard<std::mutex> lock(compile_mutex);
    // A dead handle is enough to compile, and fixes the link type to Ethernet and the snapshot
    // length that the program's length checks use.
    pcap_t* handle = pcap_open_dead(DLT_EN10MB, kSnapshotLength);
    if (handle == nullptr) throw remote::TechnicalError("libpcap could not open a handle to compile filters");
    // Optimisation is on (the 1), as a server compiles it, and the netmask is unknown, so
    // expressions that need one fail here.
    const int status = pcap_compile(handle, &program->code, text_.c_str(), 1, PCAP_NETMASK_UNKNOWN);
    // The error text belongs to the handle, so it is copied before pcap_close frees it.
    const std::string reason = status == 0 ? std::string() : pcap_geterr(handle);
    pcap_close(handle);
    if (status != 0) throw remote::BadFilter(text_ + " (" + reason + ")");
  }
  // Leaving `program_` null makes matches() and reads() skip libpcap entirely.
  if (!acceptsEverything(program->code)) program_ = std::move(program);
}

bool BpfFilter::matches(const std::string& frame) const {
  if (program_ == nullptr) return true;
  pcap_pkthdr header{};
  // The frame is treated as captured whole: captured length equals wire length.
  header.caplen = static_cast<bpf_u_int32>(frame.size());
  header.len = header.caplen;
  return pcap_offline_filter(&program_->code, &header, reinterpret_cast<const u_char*>(frame.data())) != 0;
}

bool BpfFilter::reads(const std::string& frame, size_t begin, size_t end) const {
  // An empty range or the accept-all filter loads nothing, so nothing in the range can change the
  // verdict.
  if (program_ == nullptr || begin >= end) return false;
  return PathTracer(program_->code, frame, begin, end).touches();
}

}  // namespace sim
