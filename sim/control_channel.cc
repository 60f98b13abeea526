/*
 * Serves the VirtualServer control commands on a StandInServer and intercepts every other request.
 * install registers one handler per name by pairing commandNames with a table of member pointers
 * by index, then sets the interceptor and the reported names. Each handler goes through serve,
 * which parses the arguments and turns thrown errors into error replies. intercept logs each
 * non-control request and applies any script for its command. scripts_ is shared by intercept,
 * script and reset under mutex_, and log_ by intercept, requests, clearRequests and reset.
 */
#include "sim/control_channel.h"

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "rpc/rpc_exception.h"

namespace sim {

namespace rpc = Quorvane::RPC;

using rpc::RecursiveAttribute;

namespace {

constexpr char kTechnicalError[] = "TechnicalError";

// rfind from position 0 only matches at the start, so this is a prefix test: "VirtualServer.Reset"
// matches, "A.VirtualServer.Reset" does not.
bool isControl(const std::string& command) { return command.rfind(ControlChannel::kPrefix, 0) == 0; }

// A default-built attribute, the reply of the commands that return nothing else.
RecursiveAttribute done() { return RecursiveAttribute(); }

}  // namespace

ControlChannel::ControlChannel(ServerModel& model, std::vector<std::string> served_commands, bool listed)
    : model_(model), default_commands_(std::move(served_commands)) {
  if (listed) {
    // The control names are appended to the defaults, so SetCommands with no names and Reset both
    // report them again.
    for (std::string& name : commandNames()) default_commands_.push_back(std::move(name));
  }
}

std::vector<std::string> ControlChannel::commandNames() {
  const std::string prefix = kPrefix;
  return {prefix + "SetCommands", prefix + "Script", prefix + "Requests",  prefix + "ClearRequests",
          prefix + "Reset",       prefix + "Advance", prefix + "SetNetwork",  prefix + "SetImpairment",
          prefix + "Connections"};
}

void ControlChannel::install(StandInServer& server) {
  server_ = &server;
  // Must list the commands in the same order as commandNames, since the loop pairs them by index;
  // a different order binds a name to the wrong handler.
  const Command commands[] = {&ControlChannel::setCommands, &ControlChannel::script,  &ControlChannel::requests,
                              &ControlChannel::clearRequests, &ControlChannel::reset, &ControlChannel::advance,
                              &ControlChannel::setNetwork, &ControlChannel::setImpairment,
                              &ControlChannel::connections};
  const std::vector<std::string> names = commandNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // Each handler captures this, which is why the channel must outlive the server's threads.
    server.handle(names[i], [this, command = commands[i]](const Request& request, Reply& reply) {
      serve(command, request, reply);
    });
  }
  server.setInterceptor([this](const Request& request, Reply& reply) { return intercept(request, reply); });
  server.setCommands(default_commands_);
}

bool ControlChannel::intercept(const Request& request, Reply& reply) {
  // Control requests are neither logged nor scripted; returning false leaves them to their
  // registered handlers.
  if (isControl(request.command)) return false;
  log_.add(request);
  std::optional<ReplyScript> script;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = scripts_.find(request.command);
    if (found != scripts_.end()) {
      // The script is copied so that apply runs after the lock is released; a script whose use()
      // returns false is erased after this request.
      script = found->second;
      if (!found->second.use()) scripts_.erase(found);
    }
  }
  // With no script, or one whose apply returns false, the request goes on to the model.
  return script && script->apply(reply);
}

void ControlChannel::serve(Command command, const Request& request, Reply& reply) {
  try {
    const ArgumentReader arguments(request.command, request.arguments);
    reply.value((this->*command)(arguments));
  } catch (const rpc::Exception& e) {
    // An rpc::Exception from parsing or from a command becomes an error reply that keeps its own
    // type names and message.
    reply.error(e.typeNames(), e.message());
  } catch (const std::exception& e) {
    // A fault of the channel itself; the test still gets an orderly error.
    reply.error({kTechnicalError}, request.command + ": " + e.what());
  }
}

RecursiveAttribute ControlChannel::setCommands(const ArgumentReader& arguments) {
  // Up to kMaximumCommands names of at most kMaximumCommandLength each; an empty list restores the
  // defaults rather than reporting no names.
  std::vector<std::string> names = arguments.texts(0, kMaximumCommands, kMaximumCommandLength);
  if (names.empty()) {
    server_->setCommands(default_commands_);
  } else {
    server_->setCommands(std::move(names));
  }
  return done();
}

RecursiveAttribute ControlChannel::script(const ArgumentReader& arguments) {
  const std::string command = arguments.text(0, kMaximumCommandLength);
  if (command.empty() || isControl(command)) arguments.fail("'" + command + "' cannot be scripted");
  // "normal" is checked before argument 3 is read, so its value and count may be left out.
  if (arguments.text(1) == "normal") {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_.erase(command);
    return done();
  }
  ReplyScript script = ReplyScript::read(arguments, 1, arguments.int32(3));
  std::lock_guard<std::mutex> lock(mutex_);
  // The cap only stops new commands: with 1024 scripted, replacing one of them still succeeds, but
  // a 1025th command is refused.
  if (scripts_.size() == kMaximumScripts && scripts_.count(command) == 0) {
    arguments.fail("more than " + std::to_string(kMaximumScripts) + " commands scripted at once");
  }
  // Replaces any earlier script of the command, including its remaining count.
  scripts_.insert_or_assign(command, std::move(script));
  return done();
}

RecursiveAttribute ControlChannel::requests(const ArgumentReader&) { return log_.pack(); }

RecursiveAttribute ControlChannel::connections(const ArgumentReader&) {
  return rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(static_cast<int64_t>(server_->connectionsOpen())));
}

RecursiveAttribute ControlChannel::clearRequests(const ArgumentReader&) {
  log_.clear();
  return done();
}

RecursiveAttribute ControlChannel::reset(const ArgumentReader&) {
  // Restores every piece the control commands can change: the model, the scripts, the reported
  // names and the log.
  model_.reset();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_.clear();
  }
  server_->setCommands(default_commands_);
  log_.clear();
  return done();
}

RecursiveAttribute ControlChannel::advance(const ArgumentReader& arguments) {
  const int64_t step = arguments.int64(0);
  // The step is read first, so a malformed argument is reported before a wrong clock mode.
  if (model_.layout().clock != ClockMode::Manual) {
    arguments.fail("the clock follows the steady clock (start the server with --clock manual)");
  }
  if (step < 0) arguments.fail("a step is 0 ns or more");
  try {
    model_.advance(std::chrono::nanoseconds(step));
  } catch (const std::invalid_argument& e) {
    arguments.fail(e.what());
  }
  // Answers with the model's time after the move.
  return rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(model_.now()));
}

RecursiveAttribute ControlChannel::setNetwork(const ArgumentReader& arguments) {
  arguments.expectCount(2);
  const std::string setting = arguments.text(0, kMaximumCommandLength);
  const int64_t value = arguments.int64(1);
  // Works on a copy that is stored back through setNetwork only after the one setting has passed
  // its checks.
  NetworkServices services = model_.network();
  const auto count = [&]() -> size_t {
    // A negative count is refused; for example, -1 would otherwise wrap to the largest size_t.
    if (value < 0) arguments.fail(setting + " is 0 or more");
    return static_cast<size_t>(value);
  };
  const auto presence = [&]() -> bool {
    if (value != 0 && value != 1) arguments.fail(setting + " is 0 or 1");
    return value == 1;
  };
  if (setting == "dhcpv4.leases") {
    services.dhcpv4Leases = count();
  } else if (setting == "dhcpv6.leases") {
    services.dhcpv6Leases = count();
  } else if (setting == "router") {
    services.router = presence();
  } else if (setting == "pppoe.concentrator") {
    services.accessConcentrator = presence();
  } else if (setting == "round.trip") {
    // round.trip is not checked here; its range is left to setNetwork, whose invalid_argument
    // becomes an argument error below.
    services.roundTrip = value;
  } else if (setting == "link.delay" || setting == "link.jitter") {
    try {
      if (setting == "link.delay") {
        model_.setLinkDelay(value);
      } else {
        model_.setLinkJitter(value);
      }
    } catch (const std::invalid_argument& e) {
      arguments.fail(e.what());
    }
    return done();
  } else {
    arguments.fail("no network setting '" + setting + "'");
  }
  try {
    model_.setNetwork(services);
  } catch (const std::invalid_argument& e) {
    arguments.fail(e.what());
  }
  return done();
}

RecursiveAttribute ControlChannel::setImpairment(const ArgumentReader& arguments) {
  arguments.expectCount(4);
  const std::string kind = arguments.text(0, kMaximumCommandLength);
  const int32_t sender = arguments.int32(1);
  const int32_t receiver = arguments.int32(2);
  const int64_t every = arguments.int64(3);
  // Negative indices are refused before the casts to size_t, which would turn -1 into the largest
  // size_t.
  if (sender < 0 || receiver < 0) arguments.fail("test interface indices are 0 or more");
  try {
    // kind and every are checked by the model; its invalid_argument becomes an argument error.
    model_.setImpairment(kind, static_cast<size_t>(sender), static_cast<size_t>(receiver), every);
  } catch (const std::invalid_argument& e) {
    arguments.fail(e.what());
  }
  return done();
}

}  // namespace sim
