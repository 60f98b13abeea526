#ifndef TRELLIMOND_TESTS_SUPPORT_HELD_REPLIES_H_
#define TRELLIMOND_TESTS_SUPPORT_HELD_REPLIES_H_

// A stand-in server handler that withholds its answers until the test
// releases them, so that a test can observe what a caller does before any
// reply has arrived. Destroy it before its server (declare it after the
// server): the replies it still holds belong to the server's connections.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "sim/reply.h"
#include "sim/request.h"
#include "sim/stand_in_server.h"

namespace testing_support {

class HeldReplies {
 public:
  using Answer = std::function<void(const sim::Request&, sim::Reply&)>;

  // Handles `command` on `server` by keeping each request and its reply.
  void Hold(sim::StandInServer& server, const std::string& command) {
    server.handle(command, [this](const sim::Request& request, sim::Reply& reply) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.emplace_back(request, reply);
      }
      changed_.notify_all();
    });
  }

  // Waits until `count` requests are held; false on time-out.
  bool WaitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return held_.size() >= count; });
  }

  // Answers every held request with `answer`, in arrival order.
  void Release(const Answer& answer) {
    std::vector<std::pair<sim::Request, sim::Reply>> held;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held.swap(held_);
    }
    for (auto& [request, reply] : held) answer(request, reply);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<sim::Request, sim::Reply>> held_;  // guarded by mutex_
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_HELD_REPLIES_H_
