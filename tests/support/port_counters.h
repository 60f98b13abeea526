#ifndef TRELLIMOND_TESTS_SUPPORT_PORT_COUNTERS_H_
#define TRELLIMOND_TESTS_SUPPORT_PORT_COUNTERS_H_

// Reply values of a port's result commands, built by hand for tests that
// script what the server answers:
//   Table({{100, 3}})                     LIST[INT32[100], INT64[3]]
//   RxCounters(unicast, broadcast)        LIST[table, table]
//   ResultValue(time, counters)           "Port.GetCounters"
//   HistoryValue(time, {...}, {...})      "Port.GetHistoryCounters"

#include <cstdint>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"

namespace testing_support {

using CounterPairs = std::vector<std::pair<int, int64_t>>;

inline Quorvane::RPC::RecursiveAttribute Table(const CounterPairs& counters) {
  std::vector<int> ids;
  std::vector<int64_t> values;
  for (const auto& [id, value] : counters) {
    ids.push_back(id);
    values.push_back(value);
  }
  return Quorvane::RPC::makeListAttribute(
      {Quorvane::RPC::makeIntAttribute(std::move(ids)), Quorvane::RPC::makeInt64Attribute(std::move(values))});
}

inline Quorvane::RPC::RecursiveAttribute RxCounters(const CounterPairs& unicast, const CounterPairs& broadcast = {}) {
  return Quorvane::RPC::makeListAttribute({Table(unicast), Table(broadcast)});
}

// A sample of a current server at `timestamp` with `packets` unicast frames.
inline Quorvane::RPC::RecursiveAttribute SampleAt(int64_t timestamp, int64_t packets = 0) {
  return RxCounters({{100, packets}, {110, 64 * packets}, {120, timestamp}, {170, 1000}},
                    {{100, 0}, {110, 0}, {120, timestamp}, {170, 1000}});
}

inline Quorvane::RPC::RecursiveAttribute ResultValue(int64_t time, Quorvane::RPC::RecursiveAttribute counters) {
  return Quorvane::RPC::makeListAttribute({Quorvane::RPC::makeInt64Attribute({time}), std::move(counters)});
}

inline Quorvane::RPC::RecursiveAttribute HistoryValue(int64_t time,
                                                      std::vector<Quorvane::RPC::RecursiveAttribute> interval,
                                                      std::vector<Quorvane::RPC::RecursiveAttribute> cumulative) {
  return Quorvane::RPC::makeListAttribute({Quorvane::RPC::makeInt64Attribute({time}),
                                           Quorvane::RPC::makeListAttribute(std::move(interval)),
                                           Quorvane::RPC::makeListAttribute(std::move(cumulative))});
}

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_PORT_COUNTERS_H_
