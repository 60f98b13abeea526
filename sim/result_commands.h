#ifndef TRELLIMOND_SIM_RESULT_COMMANDS_H_
#define TRELLIMOND_SIM_RESULT_COMMANDS_H_

// The receive results of a modelled server's ports (value shapes: PortModel):
//   "Port.GetCounters"               [id]  -> LIST[INT64[now], LIST[unicast
//                                             table, broadcast table]]
//   "Port.GetCounters/Batch"         [ids] -> LIST of those, in id order
//   "Port.GetHistoryCounters"        [id]  -> LIST[INT64[now], LIST interval
//                                             samples, LIST cumulative samples]
//   "Port.GetHistoryCounters/Batch"  [ids] -> LIST of those, in id order
// A batch with an unknown id fails as a whole.
//
// Thread-safety: install() runs while the model is built.

#include <cstddef>

#include "sim/command_set.h"

namespace sim {

class ResultCommands {
 public:
  // The most samples (both lists of every port together) one history reply
  // carries; a batch that would carry more is refused with a TechnicalError,
  // so that no reply grows past what a frame can hold.
  static constexpr size_t kMaximumSamplesPerReply = 200000;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_RESULT_COMMANDS_H_
