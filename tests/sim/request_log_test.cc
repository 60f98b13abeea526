/*
 * Checks RequestLog, which stores each request's connection, command and the describeAttribute
 * text of its arguments, under a position that counts up from 0. The log is bounded by an entry
 * count and a byte total, and adding past either bound drops the oldest entries. An argument text
 * too large for the byte bound is replaced by a note of its size. pack() turns the entries into a
 * LIST of four-element lists, and clear() empties the log and restarts positions.
 */
#include "sim/request_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sim {
namespace {

namespace rpc = Quorvane::RPC;

// Wraps one string argument in a list, so the stored text is LIST[STRING["..."]].
Request RequestOf(size_t connection, const std::string& command, const std::string& argument = "") {
  Request request;
  request.connection = connection;
  request.command = command;
  request.arguments = rpc::makeListAttribute({rpc::makeStringAttribute(rpc::makeStringAttributeVector(argument))});
  return request;
}

std::vector<uint64_t> Positions(const RequestLog& log) {
  std::vector<uint64_t> positions;
  for (const RequestLog::Entry& entry : log.entries()) positions.push_back(entry.position);
  return positions;
}

TEST(RequestLogTest, EntriesKeepTheirOrderConnectionAndArgumentText) {
  RequestLog log;
  log.add(RequestOf(3, "Port.SetMDL", "a"));
  log.add(RequestOf(1, "Port.GetMDL", "b"));
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].position, 0u);
  EXPECT_EQ(entries[0].connection, 3u);
  EXPECT_EQ(entries[0].command, "Port.SetMDL");
  EXPECT_EQ(entries[0].arguments, "LIST[STRING[\"a\"]]");
  EXPECT_EQ(entries[1].position, 1u);
  // Each packed entry holds position, connection, command and argument text. The argument text is
  // packed as a string, so its quotes are escaped a second time.
  EXPECT_EQ(rpc::describeAttribute(log.pack()),
            "LIST[LIST[INT64[0], INT64[3], STRING[\"Port.SetMDL\"], STRING[\"LIST[STRING[\\\"a\\\"]]\"]], "
            "LIST[INT64[1], INT64[1], STRING[\"Port.GetMDL\"], STRING[\"LIST[STRING[\\\"b\\\"]]\"]]]");
  log.clear();
  EXPECT_TRUE(log.entries().empty());
  log.add(RequestOf(0, "Port.Start"));
  EXPECT_EQ(Positions(log), (std::vector<uint64_t>{0})) << "positions count from 0 after a clear";
}

struct Bound {
  const char* name;
  size_t entries;
  size_t bytes;
  size_t argumentSize;
  std::vector<uint64_t> kept;
};

TEST(RequestLogTest, TheOldestEntriesGoWhenABoundWouldBePassed) {
  // Each entry is "Cmd" plus the text LIST[STRING["..."]] (16 bytes around
  // the argument).
  const Bound bounds[] = {
      {"three entries", 3, 1 << 20, 1, {2, 3, 4}},
      {"bytes for two entries", 100, 2 * (3 + 16 + 20), 20, {3, 4}},
  };
  // Five entries take positions 0 to 4. With three allowed, 0 and 1 are dropped. With 2 × (3 + 16
  // + 20) = 78 bytes, each entry costs 39, so only 3 and 4 fit.
  for (const Bound& bound : bounds) {
    SCOPED_TRACE(bound.name);
    RequestLog log(bound.entries, bound.bytes);
    for (int i = 0; i < 5; ++i) log.add(RequestOf(0, "Cmd", std::string(bound.argumentSize, 'x')));
    EXPECT_EQ(Positions(log), bound.kept);
  }
}

TEST(RequestLogTest, AnArgumentTextPastTheByteBoundIsKeptAsANoteOfItsSize) {
  RequestLog log(10, 64);
  log.add(RequestOf(0, "Big", std::string(100, 'x')));
  const auto entries = log.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].command, "Big");
  // The argument text is 100 + 16 = 116 bytes, above the 64-byte bound, so only its size is kept
  // while the command is stored as given.
  EXPECT_EQ(entries[0].arguments, "(116 bytes of arguments, more than the log keeps)");
}

}  // namespace
}  // namespace sim
