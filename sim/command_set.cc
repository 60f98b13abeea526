#include "sim/command_set.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "rpc/rpc_exception.h"

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

// Model time counts in nanoseconds, while reply delays count in milliseconds.
constexpr int64_t kNanosecondsPerMillisecond = 1000000;

// A reply and what it says, to be sent once the mutex is released.
struct Ready {
  Reply reply;
  ReplyOutcome outcome;
};

// Runs one request under the mutex. Returns the outcome to send now, or
// nothing when the reply waits for the clock.
std::optional<ReplyOutcome> run(CommandSet::Shared& shared, WaitingReplies& waiting,
                                const CommandSet::LaterFunction& function, const Request& request, Reply& reply) {
  std::lock_guard<std::mutex> lock(shared.mutex);
  ModelState& state = shared.state;
  // Set inside the lambda when the reply is parked, so that the empty value it returns is never
  // sent.
  bool waits = false;
  ReplyOutcome outcome = ReplyOutcome::of(request.command, [&]() -> rpc::RecursiveAttribute {
    state.sync();
    const ArgumentReader arguments(request.command, request.arguments);
    CommandSet::Answer answer = function(state, arguments);
    if (auto* value = std::get_if<rpc::RecursiveAttribute>(&answer)) return std::move(*value);
    LaterAnswer& later = std::get<LaterAnswer>(answer);
    const int64_t wait = later.due - state.now();
    // Only a manual clock can leave a reply waiting, because only it moves through answerDue.
    if (wait > 0 && state.clockMode() == ClockMode::Manual) {
      waiting.add(request.command, reply, std::move(later));
      waits = true;
      return rpc::RecursiveAttribute();
    }
    // Due already, or on a steady clock: decided now and sent when due.
    if (wait > 0) {
      // Rounds up so that a reply never leaves before its due time: a wait of 1500000 ns gives 2
      // ms, and 1 ns gives 1 ms. The delay is added to any delay the reply already has.
      const int64_t ms = (wait + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond;
      reply.delayBy(reply.delay() + std::chrono::milliseconds(ms));
    }
    return later.answer(state);
  });
  if (waits) return std::nullopt;
  return outcome;
}

// The waiting replies of every server, under the mutex; drops those of
// servers that are gone.
template <class Take>
std::vector<WaitingReplies::Entry> collect(CommandSet::Shared& shared, Take take) {
  std::vector<WaitingReplies::Entry> entries;
  auto& servers = shared.waiting;
  // A server whose handlers are all gone leaves an expired weak_ptr, which is erased here.
  for (auto it = servers.begin(); it != servers.end();) {
    if (std::shared_ptr<WaitingReplies> waiting = it->lock()) {
      for (WaitingReplies::Entry& entry : take(*waiting)) entries.push_back(std::move(entry));
      ++it;
    } else {
      it = servers.erase(it);
    }
  }
  return entries;
}

}  // namespace

void CommandSet::add(const std::string& name, Function function) {
  addLater(name, [function = std::move(function)](ModelState& state, const ArgumentReader& arguments) -> Answer {
    return function(state, arguments);
  });
}

void CommandSet::addLater(const std::string& name, LaterFunction function) {
  const auto same =
      std::find_if(commands_.begin(), commands_.end(), [&](const auto& entry) { return entry.first == name; });
  // A replaced command keeps its first position, so names() reports the order of first adding.
  if (same != commands_.end()) {
    same->second = std::move(function);
  } else {
    commands_.emplace_back(name, std::move(function));
  }
}

void CommandSet::attach(StandInServer& server) const {
  // Only the handlers own this; Shared keeps a weak_ptr, so the list dies with the server's
  // handlers.
  auto waiting = std::make_shared<WaitingReplies>();
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->waiting.push_back(waiting);
  }
  for (const auto& [name, function] : commands_) {
    server.handle(name, [shared = shared_, waiting, function = function](const Request& request, Reply& reply) {
      const std::optional<ReplyOutcome> outcome = run(*shared, *waiting, function, request, reply);
      if (outcome) outcome->send(reply);
    });
  }
}

std::vector<std::string> CommandSet::names() const {
  std::vector<std::string> out;
  out.reserve(commands_.size());
  for (const auto& entry : commands_) out.push_back(entry.first);
  return out;
}

void CommandSet::answerDue(Shared& shared, const std::function<void(ModelState&)>& change) {
  std::vector<Ready> ready;
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    change(shared.state);
    const int64_t now = shared.state.now();
    for (WaitingReplies::Entry& entry :
         collect(shared, [now](WaitingReplies& waiting) { return waiting.takeDue(now); })) {
      // Each answer is built under the mutex from the state as it is after `change`.
      ReplyOutcome outcome = ReplyOutcome::of(entry.command, [&] { return entry.later.answer(shared.state); });
      ready.push_back(Ready{std::move(entry.reply), std::move(outcome)});
    }
  }
  // Sending happens outside the lock, so a send never runs while the mutex is held.
  for (const Ready& each : ready) each.outcome.send(each.reply);
}

void CommandSet::answerAll(Shared& shared, const std::function<void(ModelState&)>& change,
                           const std::function<rpc::Exception()>& error) {
  std::vector<WaitingReplies::Entry> entries;
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    change(shared.state);
    entries = collect(shared, [](WaitingReplies& waiting) { return waiting.takeAll(); });
  }
  // Made once after the mutex is released, and the same refusal is sent to every entry.
  const rpc::Exception refusal = error();
  for (const WaitingReplies::Entry& entry : entries) entry.reply.error(refusal.typeNames(), refusal.message());
}

}  // namespace sim
