#ifndef TRELLIMOND_SIM_REPLY_SCRIPT_H_
#define TRELLIMOND_SIM_REPLY_SCRIPT_H_

// How a scripted command is answered in place of the model, for a number of
// requests or for all of them. The kinds, with the value each one takes:
//
//   "value"     any tree            code 100 with the tree
//   "error"     LIST[STRING[type names, most general first], STRING[message]]
//                                   code 101 with that error record
//   "code"      LIST[INT32[code], value]
//                                   that code with that value
//   "withhold"  anything            no reply at all
//   "delay"     INT32[ms]           the usual reply, that much later
//   "drop"      anything            the connection closes, without a reply
//
// Thread-safety: a value type.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/argument_reader.h"
#include "sim/reply.h"

namespace sim {

class ReplyScript {
 public:
  enum class Kind { Value, Error, Code, Withhold, Delay, Drop };

  static constexpr std::chrono::milliseconds kMaximumDelay{60000};
  static constexpr size_t kMaximumTypeNames = 16;
  static constexpr size_t kMaximumTypeNameLength = 256;

  // The script of the kind named by argument `kind_index` (one STRING), with
  // the value at `kind_index` + 1, for `times` requests (0: every request
  // from now on). Throws the server's InvalidConfig error, through
  // `arguments`, for an unknown kind, a value of the wrong shape or a count
  // below 0.
  static ReplyScript read(const ArgumentReader& arguments, size_t kind_index, int32_t times);

  Kind kind() const { return kind_; }

  // Answers through `reply` as the script says. Returns true when that is
  // all; false when the request's own handler must still run (a delay, set
  // on `reply`).
  bool apply(Reply& reply) const;

  // Counts one request. Returns false when the script is used up by it.
  bool use();

 private:
  ReplyScript(Kind kind, Quorvane::RPC::RecursiveAttribute value, int32_t times)
      : kind_(kind), value_(std::move(value)), remaining_(times) {}

  Kind kind_;
  Quorvane::RPC::RecursiveAttribute value_;
  int32_t code_ = 0;                   // Code
  std::chrono::milliseconds delay_{0};  // Delay
  int32_t remaining_;                  // 0: no end
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_REPLY_SCRIPT_H_
