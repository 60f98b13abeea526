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
//   --clock steady|manual the model's clock: from the wall-clock time at the
//                         start on with the steady clock, or still until the
//                         control channel advances it
//   --control             serve the control commands ("VirtualServer.*")
//   --list-control        ... and report them in "RPC.Server.GetCommands"
//   --max-request BYTES   largest request frame accepted (1 MiB by default)
//   --max-queued BYTES    most reply bytes kept for a client that does not
//                         read (8 MiB by default); beyond it the client is
//                         disconnected
//   --max-connections N   most clients connected at once (128 by default);
//                         one more is accepted and reset at once, with a log
//                         line, while the others are served on
//   --frame-timeout TIME  longest a request frame may take to arrive once its
//                         first byte has (10 s by default; 0: no limit)
//   --idle-timeout TIME   longest a client may stay idle, sending nothing and
//                         waiting for no reply (10 min by default; 0: no limit)
//   --link-delay DELAY    ns from a frame's transmission on the virtual
//                         switch to its arrival (1us by default)
//   --link-jitter DELAY   the most that each frame's delay exceeds the link
//                         delay by, drawn per frame from the seed (0 by
//                         default)
//   --help                the usage text
//
// TIME is a whole number with the unit ms, s or min (seconds without one):
// "250ms", "10s", "10". Both limits run on real time, whatever the model's
// clock. Log lines (refusals, time limits, failed accepts) go to the
// standard error. DELAY is a whole number with the unit ns, us, ms or s (ns
// without one), at most a second: "1500", "20us".
//
// What clients can make the server hold is bounded by these options: each
// connection's read buffer holds at most max(--max-request, 64 KiB), and
// never much more than twice what has arrived of its frame; its queued
// replies at most --max-queued beyond the one being written. So the worst
// case is about --max-connections x (--max-request + --max-queued), 128 MiB
// of requests and 1 GiB of unread replies with the defaults, plus one
// request being decoded per io thread. A client that only sends (partial)
// requests can claim the first term alone; the second needs a client that
// asks for replies and never reads them.
//
// Thread-safety: a value type.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/server_layout.h"

namespace sim {

struct VirtualServerOptions {
  static constexpr uint16_t kDefaultPort = 9002;
  static constexpr size_t kDefaultMaxRequestBytes = 1024 * 1024;
  // Eight times the largest reply a client asks for in one request (a
  // packet dump's part): room enough for any client that reads.
  static constexpr size_t kDefaultMaxQueuedBytes = 8 * 1024 * 1024;
  // The bounds of --max-request: one header more than the smallest request,
  // and a size whose text form the request log can still keep.
  static constexpr size_t kMinimumRequestBytes = 64;
  static constexpr size_t kMaximumRequestBytes = 16 * 1024 * 1024;
  static constexpr size_t kMinimumQueuedBytes = 1024;
  static constexpr size_t kDefaultMaxConnections = 128;
  static constexpr size_t kMaximumConnections = 65536;
  static constexpr std::chrono::milliseconds kDefaultFrameTimeout{10 * 1000};
  static constexpr std::chrono::milliseconds kDefaultIdleTimeout{10 * 60 * 1000};
  // The longest time limit: a day.
  static constexpr std::chrono::milliseconds kMaximumTimeout{24 * 60 * 60 * 1000};
  static constexpr char kDefaultLayout[] = "trunk:4,nontrunk,usb";

  std::string bind = "127.0.0.1";
  uint16_t port = kDefaultPort;
  size_t threads = 1;  // parse() makes it the hardware concurrency
  ServerLayout layout;  // the default layout, on the steady clock after parse()
  bool control = false;
  bool listControl = false;
  size_t maxRequestBytes = kDefaultMaxRequestBytes;
  size_t maxQueuedBytes = kDefaultMaxQueuedBytes;
  size_t maxConnections = kDefaultMaxConnections;
  std::chrono::milliseconds frameTimeout = kDefaultFrameTimeout;  // zero: none
  std::chrono::milliseconds idleTimeout = kDefaultIdleTimeout;    // zero: none
  bool help = false;

  // The options of `arguments` (without the program name). Throws
  // std::invalid_argument naming the option and what is wrong with it.
  static VirtualServerOptions parse(const std::vector<std::string>& arguments);

  // The physical interfaces of a layout text: items "TYPE" or "TYPE:COUNT"
  // separated by commas, TYPE one of trunk, nontrunk and usb, COUNT the
  // number of test interfaces (1 by default). Each kind gets the settings of
  // its interface in the default layout. Throws std::invalid_argument.
  static std::vector<PhysicalInterfaceLayout> parseLayout(const std::string& text);

  // The time `text` gives for `option` (see TIME above), at most
  // kMaximumTimeout. Throws std::invalid_argument naming the option.
  static std::chrono::milliseconds parseTime(const std::string& option, const std::string& text);

  // The delay `text` gives for `option` (see DELAY above) in ns, at most
  // ServerLayout::kMaximumLinkDelay. Throws std::invalid_argument naming the
  // option.
  static int64_t parseDelay(const std::string& option, const std::string& text);

  // The text --help prints, `program` being the program's name.
  static std::string usage(const std::string& program);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_VIRTUAL_SERVER_OPTIONS_H_
