/*
 * Parses the command line into VirtualServerOptions. Options that take a value are looked up in a
 * table of setters, each of which checks its text and throws std::invalid_argument naming the
 * option, while flags are matched in parse itself. Numbers go through one strict decimal parser
 * with bounds, and times, delays and the interface layout have small grammars built on it. Machine
 * defaults are set before the arguments are read, and the layout is validated once after all of
 * them.
 */
#include "sim/virtual_server_options.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <functional>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

#include "sim/stand_in_server.h"

namespace sim {

namespace {

// Cap on comma-separated layout items, checked before each item is parsed.
constexpr size_t kMaximumLayoutItems = 64;

// Every refusal goes through here, so each message has the form "option: reason".
[[noreturn]] void refuse(const std::string& option, const std::string& why) {
  throw std::invalid_argument(option + ": " + why);
}

// A decimal number in [minimum, maximum]; nothing but digits.
uint64_t number(const std::string& option, const std::string& text, uint64_t minimum, uint64_t maximum) {
  // Rejects empty text, signs, spaces and more than 20 digits before any arithmetic; leading zeros
  // are accepted.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) {
    refuse(option, "'" + text + "' is not a number");
  }
  uint64_t value = 0;
  for (char digit : text) {
    // For example, "70000" for --port, with a maximum of 65535, builds 7, 70, 700 and 7000, then
    // 70000 exceeds the maximum and is refused.
    const uint64_t next = value * 10 + static_cast<uint64_t>(digit - '0');
    // The first test refuses once value times 10 could pass UINT64_MAX, and the second stops as
    // soon as the prefix exceeds maximum.
    if (value > (UINT64_MAX - 9) / 10 || next > maximum) refuse(option, "at most " + std::to_string(maximum));
    value = next;
  }
  // The minimum is checked only after all digits, so "0" for --threads gives "at least 1".
  if (value < minimum) refuse(option, "at least " + std::to_string(minimum));
  return value;
}

size_t defaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) return 1;
  return cores < StandInServer::kMaximumThreads ? cores : StandInServer::kMaximumThreads;
}

// The settings of each kind of physical interface in the default layout.
PhysicalInterfaceLayout templateOf(const std::string& type) {
  // Returns a copy of the first default interface of that type, so a layout item inherits its
  // settings.
  for (const PhysicalInterfaceLayout& physical : ServerLayout::defaultPhysicalInterfaces()) {
    if (physical.type == type) return physical;
  }
  // refuse never returns, so no value is needed after the loop.
  refuse("--layout", "unknown interface kind '" + type + "' (trunk, nontrunk or usb)");
}

using Setter = std::function<void(VirtualServerOptions&, const std::string&)>;

// The options that take a value, by name.
const std::map<std::string, Setter>& valueOptions() {
  // A function-local static, built once on first use.
  static const std::map<std::string, Setter> options = {
      {"--port",
       [](VirtualServerOptions& o, const std::string& v) { o.port = static_cast<uint16_t>(number("--port", v, 0, 65535)); }},
      {"--bind",
       [](VirtualServerOptions& o, const std::string& v) {
         boost::system::error_code ec;
         // This only checks the text; the text itself is stored and parsed again when the server
         // is built.
         boost::asio::ip::make_address(v, ec);
         if (ec) refuse("--bind", "'" + v + "' is not an IPv4 or IPv6 address");
         o.bind = v;
       }},
      {"--threads",
       [](VirtualServerOptions& o, const std::string& v) {
         o.threads = number("--threads", v, 1, StandInServer::kMaximumThreads);
       }},
      {"--layout",
       [](VirtualServerOptions& o, const std::string& v) {
         // Replaces the whole list of physical interfaces, so a second --layout overrides the
         // first.
         o.layout.physicalInterfaces = VirtualServerOptions::parseLayout(v);
       }},
      {"--ids",
       [](VirtualServerOptions& o, const std::string& v) {
         if (v != "integer" && v != "text") refuse("--ids", "'" + v + "' is neither integer nor text");
         // Mapped after the check, so only the two accepted words reach this line.
         o.layout.idForm = v == "integer" ? IdForm::Integer : IdForm::Text;
       }},
      {"--clock",
       [](VirtualServerOptions& o, const std::string& v) {
         if (v != "steady" && v != "manual") refuse("--clock", "'" + v + "' is neither steady nor manual");
         o.layout.clock = v == "steady" ? ClockMode::Steady : ClockMode::Manual;
       }},
      {"--max-request",
       [](VirtualServerOptions& o, const std::string& v) {
         o.maxRequestBytes = number("--max-request", v, VirtualServerOptions::kMinimumRequestBytes,
                                    VirtualServerOptions::kMaximumRequestBytes);
       }},
      {"--max-queued",
       [](VirtualServerOptions& o, const std::string& v) {
         // The only upper bound is half of SIZE_MAX.
         o.maxQueuedBytes = number("--max-queued", v, VirtualServerOptions::kMinimumQueuedBytes, SIZE_MAX / 2);
       }},
      {"--max-connections",
       [](VirtualServerOptions& o, const std::string& v) {
         o.maxConnections = number("--max-connections", v, 1, VirtualServerOptions::kMaximumConnections);
       }},
      {"--frame-timeout",
       [](VirtualServerOptions& o, const std::string& v) {
         o.frameTimeout = VirtualServerOptions::parseTime("--frame-timeout", v);
       }},
      {"--idle-timeout",
       [](VirtualServerOptions& o, const std::string& v) {
         o.idleTimeout = VirtualServerOptions::parseTime("--idle-timeout", v);
       }},
      {"--link-delay",
       [](VirtualServerOptions& o, const std::string& v) {
         o.layout.linkDelay = VirtualServerOptions::parseDelay("--link-delay", v);
       }},
      {"--link-jitter",
       [](VirtualServerOptions& o, const std::string& v) {
         o.layout.linkJitter = VirtualServerOptions::parseDelay("--link-jitter", v);
       }},
  };
  return options;
}

}  // namespace

VirtualServerOptions VirtualServerOptions::parse(const std::vector<std::string>& arguments) {
  VirtualServerOptions options;
  // Set before reading arguments so that an argument can override them.
  options.threads = defaultThreads();
  options.layout.clock = ClockMode::Steady;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::string value;
    const size_t equals = name.find('=');
    // Only an argument starting with "--" splits at its first '='. For example, "--port=0" gives
    // the name "--port" and the value "0", while "-h=x" stays one unknown name.
    const bool inline_value = name.rfind("--", 0) == 0 && equals != std::string::npos;
    if (inline_value) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto setter = valueOptions().find(name);
    if (setter != valueOptions().end()) {
      // Otherwise the value is the next argument, which is consumed even if it looks like an
      // option.
      if (!inline_value) {
        if (i + 1 == arguments.size()) refuse(name, "needs a value");
        value = arguments[++i];
      }
      setter->second(options, value);
      continue;
    }
    // A flag written with '=', such as "--control=1", is refused rather than ignored.
    if (inline_value) refuse(name, "takes no value");
    if (name == "--control") {
      options.control = true;
    } else if (name == "--list-control") {
      // --list-control implies --control.
      options.control = options.listControl = true;
    } else if (name == "--help" || name == "-h") {
      options.help = true;
    } else {
      refuse(name, "unknown option (see --help)");
    }
  }
  // Checked once after every option, so the order of the layout options does not matter.
  options.layout.validate();
  return options;
}

std::vector<PhysicalInterfaceLayout> VirtualServerOptions::parseLayout(const std::string& text) {
  std::vector<PhysicalInterfaceLayout> layout;
  size_t begin = 0;
  for (;;) {
    // find returns npos after the last comma, and min turns that into the text's end, so the last
    // item runs to the end.
    const size_t end = std::min(text.find(',', begin), text.size());
    const std::string item = text.substr(begin, end - begin);
    // Checked before the item is added, so a 65th item is refused.
    if (layout.size() == kMaximumLayoutItems) refuse("--layout", "more than 64 interfaces");
    const size_t colon = item.find(':');
    // An empty item, such as one from a trailing comma, has an empty kind and is refused by
    // templateOf.
    PhysicalInterfaceLayout physical = templateOf(item.substr(0, colon));
    // No count means one test interface; for example, "trunk:4,usb" gives 4 and 1.
    physical.testInterfaceCount = colon == std::string::npos
                                      ? 1
                                      : static_cast<int32_t>(number("--layout", item.substr(colon + 1), 1,
                                                                    ServerLayout::kMaximumTestInterfaces));
    // Switch ids number the interfaces from 1 in the order given.
    physical.switchId = static_cast<int64_t>(layout.size()) + 1;
    layout.push_back(physical);
    if (end == text.size()) break;
    begin = end + 1;
  }
  // Each count is bounded on its own here, and validating a trial layout catches limits over the
  // whole list. Any std::invalid_argument from that validation is reported as too many test
  // interfaces.
  ServerLayout check;
  check.physicalInterfaces = layout;
  try {
    check.validate();
  } catch (const std::invalid_argument&) {
    refuse("--layout", "more than " + std::to_string(ServerLayout::kMaximumTestInterfaces) + " test interfaces");
  }
  return layout;
}

std::chrono::milliseconds VirtualServerOptions::parseTime(const std::string& option, const std::string& text) {
  // Units are matched against the whole suffix after the digits.
  static const std::pair<const char*, uint64_t> kUnits[] = {{"ms", 1}, {"min", 60 * 1000}, {"s", 1000}};
  const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
  const std::string unit = text.substr(digits);
  // No unit means seconds, and an unknown unit leaves scale at 0 and is refused. For example, "10"
  // gives 10000 ms and "2min" gives 120000.
  uint64_t scale = unit.empty() ? 1000 : 0;
  for (const auto& known : kUnits) {
    if (unit == known.first) scale = known.second;
  }
  if (scale == 0) refuse(option, "'" + text + "' is not a time (a number with the unit ms, s or min)");
  const auto maximum = static_cast<uint64_t>(kMaximumTimeout.count());
  // The digits' own bound keeps the product far from overflow.
  const uint64_t value = number(option, text.substr(0, digits), 0, maximum) * scale;
  // The digits alone can be within the maximum while the scaled value is not, so the product is
  // checked again here.
  if (value > maximum) refuse(option, "at most a day (" + std::to_string(maximum / 1000) + "s)");
  return std::chrono::milliseconds(value);
}

int64_t VirtualServerOptions::parseDelay(const std::string& option, const std::string& text) {
  // The empty suffix is a table entry for nanoseconds, so a bare number is a count of ns.
  static const std::pair<const char*, uint64_t> kUnits[] = {
      {"", 1}, {"ns", 1}, {"us", 1000}, {"ms", 1000 * 1000}, {"s", 1000 * 1000 * 1000}};
  const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
  const std::string unit = text.substr(digits);
  // The result is in nanoseconds; for example, "5us" gives 5000.
  uint64_t scale = 0;
  for (const auto& known : kUnits) {
    if (unit == known.first) scale = known.second;
  }
  if (scale == 0) refuse(option, "'" + text + "' is not a delay (a number with the unit ns, us, ms or s)");
  const auto maximum = static_cast<uint64_t>(ServerLayout::kMaximumLinkDelay);
  const uint64_t value = number(option, text.substr(0, digits), 0, maximum) * scale;
  // As in parseTime, the digit bound does not bound the scaled value. With a one-second maximum,
  // "2s" passes the digit check as 2 and is refused here as 2000000000 ns.
  if (value > maximum) refuse(option, "at most a second");
  return static_cast<int64_t>(value);
}

std::string VirtualServerOptions::usage(const std::string& program) {
  // The defaults this text names are set by VirtualServerOptions and parse, not by the text.
  return "Usage: " + program + " [OPTION]...\n"
         "A virtual test server: serves the wire protocol of a test server from a model\n"
         "(interfaces, ports, counters, streams that ports send to each other over a\n"
         "virtual switch, packet dumps, MAC addresses, VLAN tags, IPv4 and IPv6 with\n"
         "ARP and neighbour discovery, DHCP, autoconfiguration and PPPoE against a\n"
         "services host on the switch, ICMP echo, IGMP and MLD under a querier that\n"
         "sends a general query every 125 s) for scripts and tests. Its PPPoE access\n"
         "concentrator refuses the PAP password or CHAP secret \"wrong-secret\" and the\n"
         "service name \"wrong-service\", and accepts any other.\n"
         "It prints \"listening on ADDRESS:PORT\" as its first line and stops on\n"
         "SIGINT or SIGTERM.\n"
         "\n"
         "  --port N               TCP port (default 9002; 0 picks a free one)\n"
         "  --bind ADDRESS         address to listen on (default 127.0.0.1)\n"
         "  --threads N            io threads (default: one per core)\n"
         "  --layout TEXT          physical interfaces as TYPE[:COUNT],... with TYPE\n"
         "                         trunk, nontrunk or usb and COUNT test interfaces\n"
         "                         (default trunk:4,nontrunk,usb)\n"
         "  --ids integer|text     form of the remote ids (default integer)\n"
         "  --clock steady|manual  the model's clock runs from the wall-clock time at the\n"
         "                         start with the steady clock, or stands still until\n"
         "                         VirtualServer.Advance (default steady)\n"
         "  --control              serve the control commands VirtualServer.SetCommands,\n"
         "                         .Script, .Requests, .ClearRequests, .Reset, .Advance,\n"
         "                         .SetNetwork, .SetImpairment, .Connections\n"
         "  --list-control         as --control, and list them in RPC.Server.GetCommands\n"
         "  --max-request BYTES    largest request frame accepted (default 1048576)\n"
         "  --max-queued BYTES     reply bytes kept for a client that does not read\n"
         "                         before it is disconnected (default 8388608)\n"
         "  --max-connections N    most clients at once; one more is reset at once\n"
         "                         (default 128)\n"
         "  --frame-timeout TIME   longest a request frame may take to arrive once begun\n"
         "                         (default 10s; 0: no limit)\n"
         "  --idle-timeout TIME    longest a client may stay idle (default 10min; 0: no\n"
         "                         limit)\n"
         "                         TIME: a whole number with ms, s or min (default s)\n"
         "  --link-delay DELAY     from a frame's transmission on the virtual switch to\n"
         "                         its arrival (default 1us)\n"
         "  --link-jitter DELAY    the most a frame's delay exceeds the link delay by,\n"
         "                         the same on every run (default 0)\n"
         "                         DELAY: a whole number with ns, us, ms or s (default\n"
         "                         ns), at most 1s\n"
         "  --help                 this text\n"
         "\n"
         "Worst-case memory is about max-connections x (max-request + max-queued).\n"
         "Refusals, time limits and failed accepts are logged on the standard error.\n";
}

}  // namespace sim
