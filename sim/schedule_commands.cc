/*
 * Registers the schedule and schedule-group commands as lambdas over ModelState and
 * ArgumentReader, each of which returns an empty attribute. The prepare, start and stop commands
 * are generated from two tables that pair a command name with a status, and each lambda captures
 * its status by value. Single-schedule commands hand their work to ModelState. A group command
 * first checks every id, then starts or stops the streams, then sets each schedule's status
 * through ModelState, and finally records the status on every member.
 */
#include "sim/schedule_commands.h"

#include <string>
#include <vector>

#include "rpc/remote_errors.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

using rpc::RecursiveAttribute;
using Status = ModelObject::Status;

namespace {

constexpr char kSchedule[] = "Schedule";
constexpr char kStream[] = "Stream";

struct StatusCommand {
  const char* name;
  Status status;
};

constexpr StatusCommand kScheduleCommands[] = {
    {"Schedule.Prepare", Status::Prepared},
    {"Schedule.Start", Status::Started},
    {"Schedule.Stop", Status::Stopped},
};

constexpr StatusCommand kGroupCommands[] = {
    {"ScheduleGroup.Prepare", Status::Prepared},
    {"ScheduleGroup.Start", Status::Started},
    {"ScheduleGroup.Stop", Status::Stopped},
};

// Only these three kinds are accepted as group members; any other kind makes the whole command
// fail.
bool groupMember(const ModelObject& object) {
  return object.kind == kSchedule || object.kind == kStream || object.kind == "HTTP.Client";
}

// Every member is checked before any status changes.
RecursiveAttribute setGroupStatus(ModelState& state, const ArgumentReader& arguments, Status status) {
  // Pointers gathered in this first pass are written to only in the last pass, so an id of a wrong
  // kind throws before any stream or schedule is touched.
  std::vector<ModelObject*> members;
  for (const rpc::RemoteId& id : arguments.ids(0)) {
    ModelObject& object = state.object(id);
    if (!groupMember(object)) {
      throw remote::InvalidConfig("Object " + id.toString() + " is a " + object.kind +
                                  ", which a schedule group cannot hold");
    }
    members.push_back(&object);
  }
  // Prepare leaves streams alone; only Started and Stopped start or stop them.
  for (const rpc::RemoteId& id : arguments.ids(0)) {
    // A stream transmits between a group's start and stop.
    if (state.object(id).kind == kStream && status == Status::Started) state.startStream(id);
    if (state.object(id).kind == kStream && status == Status::Stopped) state.stopStream(id);
  }
  for (const rpc::RemoteId& id : arguments.ids(0)) {
    if (state.object(id).kind == kSchedule) state.setScheduleStatus(id, status);
  }
  // Schedules have already had their status set through ModelState, but the status is recorded
  // here on every member, whatever its kind.
  for (ModelObject* member : members) member->status = status;
  return RecursiveAttribute();
}

}  // namespace

void ScheduleCommands::install(CommandSet& commands) {
  commands.add("Schedule.SetInitialTimeToWait", [](ModelState& state, const ArgumentReader& arguments) {
    ModelObject& schedule = state.object(arguments.id(0), kSchedule);
    const int64_t wait = arguments.int64(1);
    // Zero is accepted; only negative waits are refused.
    if (wait < 0) throw remote::InvalidConfig("Initial time to wait " + std::to_string(wait) + " ns is negative");
    schedule.initialTimeToWait = wait;
    return RecursiveAttribute();
  });
  for (const StatusCommand& command : kScheduleCommands) {
    const Status status = command.status;
    // Each lambda keeps its own copy of the status, so one loop can register all three commands.
    commands.add(command.name, [status](ModelState& state, const ArgumentReader& arguments) {
      state.setScheduleStatus(arguments.id(0), status);
      return RecursiveAttribute();
    });
  }
  commands.add("Schedule.Destroy", [](ModelState& state, const ArgumentReader& arguments) {
    state.removeObject(arguments.id(0), kSchedule);
    return RecursiveAttribute();
  });
  for (const StatusCommand& command : kGroupCommands) {
    const Status status = command.status;
    // A group command runs through the same checked sequence in setGroupStatus() for each of the
    // three statuses.
    commands.add(command.name, [status](ModelState& state, const ArgumentReader& arguments) {
      return setGroupStatus(state, arguments, status);
    });
  }
}

}  // namespace sim
