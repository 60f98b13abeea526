#ifndef TRELLIMOND_SIM_COMMAND_SET_H_
#define TRELLIMOND_SIM_COMMAND_SET_H_

// The commands of one modelled server, written as functions of the model's
// state and the request's arguments, and their installation as handlers of
// a stand-in server. Every handler locks the state's mutex, brings the state
// to the clock's time and runs its function; what the function returns is
// the reply's value, a server error it throws (a Quorvane::RPC::Exception,
// as the Quorvane::Communication classes are) becomes an error record with
// that error's type names and message, and any other exception a
// TechnicalError record. A handler never throws, and it answers after
// releasing the mutex.
//
// A command that a real server answers only once something it started has
// ended returns a LaterAnswer instead: the reply waits for the model's clock
// (WaitingReplies), and answerDue() sends it once the clock has passed its
// time.
//
// Thread-safety: add() and attach() belong to the thread that builds the
// model; the installed handlers may run on any thread, and answerDue() and
// answerAll() on any thread that does not hold the mutex.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/rpc_exception.h"
#include "sim/argument_reader.h"
#include "sim/model_state.h"
#include "sim/stand_in_server.h"
#include "sim/waiting_replies.h"

namespace sim {

class CommandSet {
 public:
  // The state that all handlers of one model share.
  struct Shared {
    explicit Shared(ServerLayout layout) : state(std::move(layout)) {}
    std::mutex mutex;
    ModelState state;  // guarded by mutex
    // The waiting replies of each server the model is attached to; guarded
    // by mutex. The servers' handlers own them.
    std::vector<std::weak_ptr<WaitingReplies>> waiting;
  };

  using Function = std::function<Quorvane::RPC::RecursiveAttribute(ModelState&, const ArgumentReader&)>;
  using Answer = std::variant<Quorvane::RPC::RecursiveAttribute, LaterAnswer>;
  using LaterFunction = std::function<Answer(ModelState&, const ArgumentReader&)>;

  explicit CommandSet(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  // Serves `name` with `function` (see above). A later add() of the same
  // name replaces the earlier one.
  void add(const std::string& name, Function function);
  // The same for a command that may answer later.
  void addLater(const std::string& name, LaterFunction function);

  // Installs every command on `server`. The handlers share ownership of the
  // state, so they stay valid whatever is destroyed first.
  void attach(StandInServer& server) const;

  // The names of all commands, in the order of adding.
  std::vector<std::string> names() const;

  // Sends the waiting replies whose time the model's clock has reached, as
  // the model's state gives them now; `change` runs first, under the mutex
  // (it moves the clock).
  static void answerDue(Shared& shared, const std::function<void(ModelState&)>& change);
  // Runs `change` under the mutex, then answers every waiting reply with
  // the server error that `error` makes: the state they waited for is gone.
  static void answerAll(Shared& shared, const std::function<void(ModelState&)>& change,
                        const std::function<Quorvane::RPC::Exception()>& error);

 private:
  std::shared_ptr<Shared> shared_;
  std::vector<std::pair<std::string, LaterFunction>> commands_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_COMMAND_SET_H_
