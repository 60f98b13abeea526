/*
 * Registers two commands for each kind in kChildKinds and one schedule command. The create command
 * resolves argument 0 as a port and adds an object of that kind under the port's id, answering the
 * new object's packed id. The destroy command removes argument 0 as an object of that kind. The
 * schedule command adds a "Schedule" object under an HTTP client.
 */
#include "sim/child_commands.h"

#include <string>

namespace sim {

namespace rpc = Quorvane::RPC;

using rpc::RecursiveAttribute;

namespace {

struct ChildKind {
  const char* kind;
  const char* create;
  const char* destroy;
};

constexpr ChildKind kChildKinds[] = {
    {"HTTP.Server", "HTTP.Server.Create", "HTTP.Server.Destroy"},
    {"HTTP.Client", "HTTP.Client.Create", "HTTP.Client.Destroy"},
    {"HTTP.MultiServer", "HTTP.MultiServer.Create", "HTTP.MultiServer.Destroy"},
    {"HTTP.MultiClient", "HTTP.MultiClient.Create", "HTTP.MultiClient.Destroy"},
    {"Telnet.Client", "Telnet.Client.Create", "Telnet.Client.Destroy"},
};

constexpr char kSchedule[] = "Schedule";
constexpr char kHttpClient[] = "HTTP.Client";

}  // namespace

void ChildCommands::install(CommandSet& commands) {
  for (const ChildKind& child : kChildKinds) {
    // Copied into a std::string so that each lambda owns its kind text.
    const std::string kind = child.kind;
    commands.add(child.create, [kind](ModelState& state, const ArgumentReader& arguments) {
      const rpc::RemoteId port = state.port(arguments.id(0)).id();
      return state.addObject(kind, port).pack();
    });
    commands.add(child.destroy, [kind](ModelState& state, const ArgumentReader& arguments) {
      state.removeObject(arguments.id(0), kind);
      return RecursiveAttribute();
    });
  }
  commands.add("HTTP.Client.CreatePageRequestSchedule", [](ModelState& state, const ArgumentReader& arguments) {
    const rpc::RemoteId client = arguments.id(0);
    // The result is discarded; if this lookup throws, no schedule is added.
    state.object(client, kHttpClient);
    return state.addObject(kSchedule, client).pack();
  });
}

}  // namespace sim
