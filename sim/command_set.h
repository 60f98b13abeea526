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
// Thread-safety: add() and attach() belong to the thread that builds the
// model; the installed handlers may run on any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "sim/argument_reader.h"
#include "sim/model_state.h"
#include "sim/stand_in_server.h"

namespace sim {

class CommandSet {
 public:
  // The state that all handlers of one model share.
  struct Shared {
    explicit Shared(ServerLayout layout) : state(std::move(layout)) {}
    std::mutex mutex;
    ModelState state;  // guarded by mutex
  };

  using Function = std::function<Quorvane::RPC::RecursiveAttribute(ModelState&, const ArgumentReader&)>;

  explicit CommandSet(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  // Serves `name` with `function` (see above). A later add() of the same
  // name replaces the earlier one.
  void add(const std::string& name, Function function);

  // Installs every command on `server`. The handlers share ownership of the
  // state, so they stay valid whatever is destroyed first.
  void attach(StandInServer& server) const;

  // The names of all commands, in the order of adding.
  std::vector<std::string> names() const;

 private:
  std::shared_ptr<Shared> shared_;
  std::vector<std::pair<std::string, Function>> commands_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_COMMAND_SET_H_
