#ifndef TRELLIMOND_SIM_VIRTUAL_SERVER_OPTIONS_H_
#define TRELLIMOND_SIM_VIRTUAL_SERVER_OPTIONS_H_

// What the virtual test server is told on its command line, and how it
// reads it:
//
//   --port N              TCP port, 9002 by default; 0 picks a free one
//   --bind ADDRESS        IPv4 or IPv6 address to listen on, 127.0.0.1 by default
//   --threads N           io threads, the hardware concurrency by default
//   --layout TEXT         physical interfaces, "trunk:4,nontrunk,usb" by default
//   --ids integer|text    the form of the remote ids handed out
//   --clock steady|manual the model's clock: the steady clock, or still until
//                         the control channel advances it
//   --control             serve the control commands ("VirtualServer.*")
//   --list-control        ... and report them in "RPC.Server.GetCommands"
//   --max-request BYTES   largest request frame accepted (1 MiB by default)
//   --max-queued BYTES    most reply bytes kept for a client that does not
//                         read (64 MiB by default); beyond it the client is
//                         disconnected
//   --help                the usage text
//
// Thread-safety: a value type.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/server_layout.h"

namespace sim {

struct VirtualServerOptions {
  static constexpr uint16_t kDefaultPort = 9002;
  static constexpr size_t kDefaultMaxRequestBytes = 1024 * 1024;
  static constexpr size_t kDefaultMaxQueuedBytes = 64 * 1024 * 1024;
  // The bounds of --max-request: one header more than the smallest request,
  // and a size whose text form the request log can still keep.
  static constexpr size_t kMinimumRequestBytes = 64;
  static constexpr size_t kMaximumRequestBytes = 16 * 1024 * 1024;
  static constexpr size_t kMinimumQueuedBytes = 1024;
  static constexpr char kDefaultLayout[] = "trunk:4,nontrunk,usb";

  std::string bind = "127.0.0.1";
  uint16_t port = kDefaultPort;
  size_t threads = 1;  // parse() makes it the hardware concurrency
  ServerLayout layout;  // the default layout, on the steady clock after parse()
  bool control = false;
  bool listControl = false;
  size_t maxRequestBytes = kDefaultMaxRequestBytes;
  size_t maxQueuedBytes = kDefaultMaxQueuedBytes;
  bool help = false;

  // The options of `arguments` (without the program name). Throws
  // std::invalid_argument naming the option and what is wrong with it.
  static VirtualServerOptions parse(const std::vector<std::string>& arguments);

  // The physical interfaces of a layout text: items "TYPE" or "TYPE:COUNT"
  // separated by commas, TYPE one of trunk, nontrunk and usb, COUNT the
  // number of test interfaces (1 by default). Each kind gets the settings of
  // its interface in the default layout. Throws std::invalid_argument.
  static std::vector<PhysicalInterfaceLayout> parseLayout(const std::string& text);

  // The text --help prints, `program` being the program's name.
  static std::string usage(const std::string& program);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_VIRTUAL_SERVER_OPTIONS_H_
