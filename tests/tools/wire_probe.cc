// Talks to a server given on the command line through the real client and
// prints what it gets back, one line per command, so that a test written
// against another implementation of the wire protocol can judge both
// directions. Usage: wire_probe PORT
//
// Output lines:
//   commands <name> <name> ...
//   reply <command> <value as describeAttribute prints it>
//   error <command> <what()> <message>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/rpc_exception.h"

using namespace Quorvane::RPC;

namespace {

// Bytes that zlib cannot shrink, reproducible by the other side:
// x = x * 1103515245 + 12345 (mod 2^31), byte = (x >> 16) & 0xff, from x = 1.
std::string noise(size_t size) {
  std::string out(size, '\0');
  uint32_t x = 1;
  for (size_t i = 0; i < size; ++i) {
    x = (x * 1103515245u + 12345u) & 0x7fffffffu;
    out[i] = static_cast<char>((x >> 16) & 0xff);
  }
  return out;
}

void run(Client& client, const std::string& command, const RecursiveAttribute& arguments) {
  ReplyFuture reply = client.call(command, arguments);
  try {
    const RecursiveAttribute value = checkReplyValue(client, waitReply(reply));
    std::printf("reply %s %s\n", command.c_str(), describeAttribute(value).c_str());
  } catch (const Exception& e) {
    std::printf("error %s %s %s\n", command.c_str(), e.what(), e.message().c_str());
  } catch (const std::exception& e) {
    std::printf("error %s %s -\n", command.c_str(), e.what());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wire_probe PORT\n");
    return 2;
  }
  Client client("127.0.0.1", static_cast<uint16_t>(std::atoi(argv[1])), 5);
  std::printf("commands");
  for (const std::string& name : client.commands()) std::printf(" %s", name.c_str());
  std::printf("\n");

  run(client, "Probe.Kinds",
      makeListAttribute({
          makeIntAttribute({-1, 0, 2147483647, -2147483647 - 1}),
          makeInt64Attribute({INT64_MIN, INT64_MAX, 5}),
          makeDoubleAttribute({1.5, -0.0, 1e-300}),
          makeStringAttribute({"", std::string("a\0b", 3), "\xff\xfe"}),
          makeListAttribute({makeListAttribute({}), makeListAttribute({makeListAttribute({makeIntAttribute({})})})}),
      }));
  run(client, "Probe.Big", makeListAttribute({makeStringAttribute({std::string(30000, 'z')})}));
  run(client, "Probe.Noise", makeListAttribute({makeStringAttribute({noise(20000)})}));
  run(client, "Probe.Error", makeListAttribute({}));
  run(client, "Probe.Code", makeListAttribute({}));
  run(client, "Probe.Unpacked", makeListAttribute({}));
  return 0;
}
