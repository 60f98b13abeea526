#ifndef TRELLIMOND_TESTS_SUPPORT_RECEIVER_SET_UP_H_
#define TRELLIMOND_TESTS_SUPPORT_RECEIVER_SET_UP_H_

// The commands with which a new receive analyser sets itself up (its empty
// filter and, for the kinds that clear on a new filter, its counters),
// answered "done" by the stand-in for tests whose model creates and destroys
// receivers but serves nothing else of them.

#include <string>
#include <vector>

#include "sim/stand_in_server.h"

namespace testing_support {

inline const std::vector<std::string>& ReceiverSetUpCommands() {
  static const std::vector<std::string> commands = {
      "Trigger.SetFilter",       "Trigger.ClearCounters",       "SizeDistribution.SetFilter",
      "Latency.Basic.SetFilter", "Latency.Basic.ClearCounters", "Latency.Tracker.SetFilter",
      "OutOfSequence.SetFilter", "OutOfSequence.ClearCounters", "Capture.SetFilter",
  };
  return commands;
}

// Answers the set-up commands and reports them with `commands` (the rest of
// the server's command set).
inline void AnswerReceiverSetUp(sim::StandInServer& stand_in, std::vector<std::string> commands) {
  for (const std::string& command : ReceiverSetUpCommands()) {
    stand_in.handle(command, [](const sim::Request&, sim::Reply& reply) { reply.done(); });
    commands.push_back(command);
  }
  stand_in.setCommands(std::move(commands));
}

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_RECEIVER_SET_UP_H_
