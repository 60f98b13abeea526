#ifndef TRELLIMOND_API_COMMANDS_LATENCY_TRACKER_H_
#define TRELLIMOND_API_COMMANDS_LATENCY_TRACKER_H_

// Remote commands of a latency-distribution tracker.
//   Create    [port id]    -> the tracker's id
//   GetRange  [tracker id] -> LIST[INT64 minimum, INT64 maximum] nanoseconds,
//                             the bucketed range [minimum, maximum[
//   Destroy   [tracker id] -> sent without waiting

#include "rpc/command_name.h"

QUORVANE_COMMAND(Latency::Tracker, Create)
QUORVANE_COMMAND(Latency::Tracker, GetRange)
QUORVANE_COMMAND(Latency::Tracker, Destroy)

#endif  // TRELLIMOND_API_COMMANDS_LATENCY_TRACKER_H_
