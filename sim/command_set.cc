#include "sim/command_set.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "rpc/rpc_exception.h"

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

constexpr char kTechnicalError[] = "TechnicalError";

// The outcome of one command: a value, or an error record's names and text.
struct Outcome {
  std::optional<rpc::RecursiveAttribute> value;
  std::vector<std::string> typeNames;
  std::string message;
};

Outcome run(CommandSet::Shared& shared, const CommandSet::Function& function, const Request& request) {
  Outcome outcome;
  std::lock_guard<std::mutex> lock(shared.mutex);
  try {
    shared.state.sync();
    const ArgumentReader arguments(request.command, request.arguments);
    outcome.value = function(shared.state, arguments);
  } catch (const rpc::Exception& e) {
    outcome.typeNames = e.typeNames();
    outcome.message = e.message();
  } catch (const std::exception& e) {
    // A fault of the model itself; the client still gets an orderly error.
    outcome.typeNames = {kTechnicalError};
    outcome.message = request.command + ": " + e.what();
  }
  return outcome;
}

}  // namespace

void CommandSet::add(const std::string& name, Function function) {
  const auto same =
      std::find_if(commands_.begin(), commands_.end(), [&](const auto& entry) { return entry.first == name; });
  if (same != commands_.end()) {
    same->second = std::move(function);
  } else {
    commands_.emplace_back(name, std::move(function));
  }
}

void CommandSet::attach(StandInServer& server) const {
  for (const auto& [name, function] : commands_) {
    server.handle(name, [shared = shared_, function = function](const Request& request, Reply& reply) {
      const Outcome outcome = run(*shared, function, request);
      if (outcome.value) {
        reply.value(*outcome.value);
      } else {
        reply.error(outcome.typeNames, outcome.message);
      }
    });
  }
}

std::vector<std::string> CommandSet::names() const {
  std::vector<std::string> out;
  out.reserve(commands_.size());
  for (const auto& entry : commands_) out.push_back(entry.first);
  return out;
}

}  // namespace sim
