/*
 * Holds a modelled server's replies until the model's clock reaches their due time. It also
 * records what a reply's producer returns or throws, so the reply can later be sent as a value or
 * an error. WaitingReplies keys its entries by due time in a multimap: add refuses once
 * kMaximumWaiting entries wait, takeDue moves out those that are due, and takeAll drains the rest.
 */
#include "sim/waiting_replies.h"

#include <exception>

#include "rpc/remote_errors.h"
#include "rpc/rpc_exception.h"

namespace sim {

namespace rpc = Quorvane::RPC;

namespace {

constexpr char kTechnicalError[] = "TechnicalError";

}  // namespace

ReplyOutcome ReplyOutcome::of(const std::string& command, const std::function<rpc::RecursiveAttribute()>& produce) {
  ReplyOutcome outcome;
  try {
    // Only a normal return sets value, and send relies on that to choose between sending the value
    // and sending the error.
    outcome.value = produce();
  } catch (const rpc::Exception& e) {
    outcome.typeNames = e.typeNames();
    outcome.message = e.message();
  } catch (const std::exception& e) {
    // A fault of the model itself; the client still gets an orderly error.
    outcome.typeNames = {kTechnicalError};
    outcome.message = command + ": " + e.what();
  }
  return outcome;
}

void ReplyOutcome::send(const Reply& reply) const {
  if (value) {
    reply.value(*value);
  } else {
    reply.error(typeNames, message);
  }
}

void WaitingReplies::add(std::string command, Reply reply, LaterAnswer later) {
  // The check runs before inserting, so the 4097th add throws and stores nothing.
  if (waiting_.size() >= kMaximumWaiting) {
    throw Quorvane::Communication::NotAllowed("The server holds its limit of " + std::to_string(kMaximumWaiting) +
                                              " requests in progress");
  }
  const int64_t due = later.due;
  // A multimap keeps equal keys in the order of insertion.
  waiting_.emplace(due, Entry{std::move(command), std::move(reply), std::move(later)});
}

std::vector<WaitingReplies::Entry> WaitingReplies::takeDue(int64_t now) {
  std::vector<Entry> due;
  // upper_bound includes entries due exactly at now, so one due at 100 is taken when now is 100.
  const auto end = waiting_.upper_bound(now);
  for (auto it = waiting_.begin(); it != end; ++it) due.push_back(std::move(it->second));
  waiting_.erase(waiting_.begin(), end);
  return due;
}

std::vector<WaitingReplies::Entry> WaitingReplies::takeAll() {
  std::vector<Entry> all;
  for (auto& entry : waiting_) all.push_back(std::move(entry.second));
  waiting_.clear();
  return all;
}

}  // namespace sim
