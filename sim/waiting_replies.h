#ifndef TRELLIMOND_SIM_WAITING_REPLIES_H_
#define TRELLIMOND_SIM_WAITING_REPLIES_H_

// Replies that a modelled server gives when something it started has ended:
// a DHCP exchange, a PPPoE session coming up, an address resolution. A
// command that blocks on a real server until then answers with a
// LaterAnswer: the model's time of the reply and the function that gives
// its value then (or throws the server's error). On a manual clock the
// reply waits here until the clock reaches that time (ServerModel::advance);
// on a steady clock it is decided at once and sent that much later.
//
// The replies of one stand-in server wait in one WaitingReplies, which that
// server's handlers own: a reply never outlives the connections that it
// belongs to.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/reply.h"

namespace sim {

class ModelState;

// The reply of a command, given at `due` (ns, the model's time) by `answer`.
struct LaterAnswer {
  int64_t due = 0;
  std::function<Quorvane::RPC::RecursiveAttribute(ModelState&)> answer;
};

// A reply's value or the server error that it reports.
struct ReplyOutcome {
  std::optional<Quorvane::RPC::RecursiveAttribute> value;
  std::vector<std::string> typeNames;
  std::string message;

  // Runs `produce`, turning a server error (Quorvane::RPC::Exception) into
  // its record and any other exception into a TechnicalError record that
  // names `command`.
  static ReplyOutcome of(const std::string& command,
                         const std::function<Quorvane::RPC::RecursiveAttribute()>& produce);
  // Sends the outcome through `reply`.
  void send(const Reply& reply) const;
};

class WaitingReplies {
 public:
  // The most replies that may wait for the clock at once; a command beyond
  // them is refused with the server's NotAllowed error.
  static constexpr size_t kMaximumWaiting = 4096;

  struct Entry {
    std::string command;
    Reply reply;
    LaterAnswer later;
  };

  // Keeps `reply` until the clock reaches `later.due`. NotAllowed when
  // kMaximumWaiting replies wait already.
  void add(std::string command, Reply reply, LaterAnswer later);
  // The replies due at `now` (ns), in the order of their times, then of
  // their arrival.
  std::vector<Entry> takeDue(int64_t now);
  // Every waiting reply.
  std::vector<Entry> takeAll();
  size_t size() const { return waiting_.size(); }

 private:
  std::multimap<int64_t, Entry> waiting_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_WAITING_REPLIES_H_
