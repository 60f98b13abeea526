#ifndef TRELLIMOND_SIM_MULTICAST_STATE_H_
#define TRELLIMOND_SIM_MULTICAST_STATE_H_

// The ICMP echo and multicast side of a modelled server: echo sessions
// (EchoSessionModel), IGMP and MLD protocol objects with their group
// sessions (GroupSessionModel), the querier of the switch, and the IGMP and
// MLD schedules, which join, leave or listen once their initial time to
// wait has passed after a start. Due schedules fire in the order of their
// times, each at its own time, when the model moves to a later time
// (fireDue). Look-ups assume ids whose kind ModelState has checked; an id
// without a record is the server's InvalidConfig error.
//
// Thread-safety: none; ModelState's owner guards it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rpc/remote_id.h"
#include "sim/echo_session_model.h"
#include "sim/group_session_model.h"

namespace sim {

class MulticastState {
 public:
  using RemoteId = Quorvane::RPC::RemoteId;

  // An IGMP or MLD object: when it was made, and what its sessions that
  // are gone sent and received.
  struct Protocol {
    GroupSessionModel::Family family;
    int64_t created;
    GroupSessionModel::Counts retired;
    bool closing = false;  // destroyed while its sessions stay
  };

  // What a schedule of a group session does when it fires.
  struct ScheduleAction {
    enum class Kind { Join, Leave, Listen };
    RemoteId session;
    Kind kind;
    bool include = false;  // Listen: the filter, exclude at creation
    std::vector<std::string> sources;
    std::optional<int64_t> due;  // while started and not yet fired
  };

  explicit MulticastState(Querier querier) : querier_(querier) {}

  const Querier& querier() const { return querier_; }
  // Forgets every record and takes `querier`.
  void clear(Querier querier);

  EchoSessionModel& addEcho(const RemoteId& id, const RemoteId& port, int32_t identifier);
  EchoSessionModel& echo(const RemoteId& id);

  Protocol& addProtocol(const RemoteId& id, GroupSessionModel::Family family, int64_t now);
  Protocol& protocol(const RemoteId& id);
  // None when `id` names no protocol.
  const Protocol* findProtocol(const RemoteId& id) const;
  GroupSessionModel& addSession(const RemoteId& id, GroupSessionModel session);
  GroupSessionModel& session(const RemoteId& id);
  // The sessions of `protocol`, in id order.
  std::vector<const GroupSessionModel*> sessionsOf(const RemoteId& protocol) const;
  // What the protocol's sessions, present and gone, sent and received.
  GroupSessionModel::Counts protocolCounts(const RemoteId& id, int64_t now) const;

  ScheduleAction& addAction(const RemoteId& id, ScheduleAction action);
  // The action of schedule `id`, none for a schedule of another kind.
  ScheduleAction* action(const RemoteId& id);
  // A schedule's start at `now` with its initial time to wait; its stop.
  void scheduleStarted(const RemoteId& id, int64_t now, int64_t wait);
  void scheduleStopped(const RemoteId& id);
  // Fires every schedule due at `now` or earlier, each at its time.
  void fireDue(int64_t now);

  // The groups of `family` with a member at `now`, as the querier's
  // membership table holds them: group text and the number of members.
  std::map<std::string, size_t> groups(GroupSessionModel::Family family) const;

  // The object `id` is gone (an id of no record is ignored); a session's
  // counts stay with its protocol.
  void forget(const RemoteId& id, int64_t now);

 private:
  void fire(ScheduleAction& action, int64_t time);

  Querier querier_;
  std::map<RemoteId, EchoSessionModel> echoes_;
  std::map<RemoteId, Protocol> protocols_;
  std::map<RemoteId, GroupSessionModel> sessions_;
  std::map<RemoteId, ScheduleAction> actions_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_MULTICAST_STATE_H_
