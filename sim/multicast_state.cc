/*
 * Keeps the records of echo sessions, IGMP and MLD protocols, their group sessions and the
 * schedule actions in maps keyed by remote id, next to a querier that every group session call is
 * given. A protocol's counts are the retired counts of its forgotten sessions plus the live counts
 * of its present ones, with received queries taken once from the querier since the protocol's
 * creation. A schedule gets a due time when it starts; fireDue later runs due actions on their
 * sessions in time order. forget moves a forgotten session's counts into its protocol's retired
 * counts.
 */
#include "sim/multicast_state.h"

#include <algorithm>
#include <utility>

#include "rpc/remote_errors.h"

namespace sim {

namespace remote = Quorvane::Communication;

namespace {

// Shared look-up for the maps: a missing id throws InvalidConfig naming `kind`, so callers never
// see an end iterator.
template <class Map>
typename Map::mapped_type& recordIn(Map& records, const Quorvane::RPC::RemoteId& id, const char* kind) {
  const auto found = records.find(id);
  if (found == records.end()) {
    throw remote::InvalidConfig("The " + std::string(kind) + " " + id.toString() + " has no record");
  }
  return found->second;
}

}  // namespace

void MulticastState::clear(Querier querier) {
  querier_ = querier;
  echoes_.clear();
  protocols_.clear();
  sessions_.clear();
  actions_.clear();
}

EchoSessionModel& MulticastState::addEcho(const RemoteId& id, const RemoteId& port, int32_t identifier) {
  // insert_or_assign makes a second add under the same id replace the record instead of failing.
  return echoes_.insert_or_assign(id, EchoSessionModel(port, identifier)).first->second;
}

EchoSessionModel& MulticastState::echo(const RemoteId& id) { return recordIn(echoes_, id, "echo session"); }

MulticastState::Protocol& MulticastState::addProtocol(const RemoteId& id, GroupSessionModel::Family family,
                                                      int64_t now) {
  // `created` is later the start of the span in which protocolCounts counts query arrivals;
  // `retired` starts empty.
  return protocols_.insert_or_assign(id, Protocol{family, now, {}}).first->second;
}

MulticastState::Protocol& MulticastState::protocol(const RemoteId& id) {
  return recordIn(protocols_, id, "multicast protocol");
}

const MulticastState::Protocol* MulticastState::findProtocol(const RemoteId& id) const {
  const auto found = protocols_.find(id);
  return found == protocols_.end() ? nullptr : &found->second;
}

GroupSessionModel& MulticastState::addSession(const RemoteId& id, GroupSessionModel session) {
  return sessions_.insert_or_assign(id, std::move(session)).first->second;
}

GroupSessionModel& MulticastState::session(const RemoteId& id) {
  return recordIn(sessions_, id, "multicast session");
}

// Scans every session; the result follows the map's id order.
std::vector<const GroupSessionModel*> MulticastState::sessionsOf(const RemoteId& protocol) const {
  std::vector<const GroupSessionModel*> out;
  for (const auto& [id, session] : sessions_) {
    if (session.protocol() == protocol) out.push_back(&session);
  }
  return out;
}

GroupSessionModel::Counts MulticastState::protocolCounts(const RemoteId& id, int64_t now) const {
  const Protocol* found = findProtocol(id);
  if (!found) throw remote::InvalidConfig("The multicast protocol " + id.toString() + " has no record");
  // Starts from the counts of sessions already forgotten, which forget folded in.
  GroupSessionModel::Counts out = found->retired;
  for (const GroupSessionModel* session : sessionsOf(id)) {
    GroupSessionModel::Counts counts = session->counts(now, querier_);
    counts.rxQueries = 0;  // the protocol receives each query once, below
    out.add(counts);
  }
  // Queries are counted once per protocol over its lifetime: two sessions that each saw 3 queries
  // still give 3, not 6.
  out.rxQueries = querier_.arrivalsIn(found->created, now);
  return out;
}

MulticastState::ScheduleAction& MulticastState::addAction(const RemoteId& id, ScheduleAction action) {
  return actions_.insert_or_assign(id, std::move(action)).first->second;
}

MulticastState::ScheduleAction* MulticastState::action(const RemoteId& id) {
  const auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : &found->second;
}

// An id without a schedule action is ignored; otherwise, for example, now 5 and wait 10 give due
// 15, while now INT64_MAX - 10 and wait 20 give INT64_MAX.
void MulticastState::scheduleStarted(const RemoteId& id, int64_t now, int64_t wait) {
  // A wait past the end of time never ends.
  if (ScheduleAction* started = action(id)) started->due = wait > INT64_MAX - now ? INT64_MAX : now + wait;
}

void MulticastState::scheduleStopped(const RemoteId& id) {
  // Without a due time the action is skipped by fireDue until the next start.
  if (ScheduleAction* stopped = action(id)) stopped->due.reset();
}

void MulticastState::fireDue(int64_t now) {
  // Due actions are collected first and fired afterwards, each at its own due time rather than at
  // `now`.
  std::vector<std::pair<int64_t, ScheduleAction*>> due;
  for (auto& [id, action] : actions_) {
    if (action.due && *action.due <= now) due.emplace_back(*action.due, &action);
  }
  if (due.empty()) return;
  // Time order; schedules of one instant in id order (the map's).
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [time, action] : due) {
    // Clearing `due` before firing makes each start fire the action once; it fires again only
    // after another start.
    action->due.reset();
    fire(*action, time);
  }
}

void MulticastState::fire(ScheduleAction& action, int64_t time) {
  const auto found = sessions_.find(action.session);
  // A schedule whose session was already forgotten does nothing when it fires.
  if (found == sessions_.end()) return;
  GroupSessionModel& session = found->second;
  switch (action.kind) {
    case ScheduleAction::Kind::Join:
      session.join(time, querier_);
      break;
    case ScheduleAction::Kind::Leave:
      session.leave(time, querier_);
      break;
    case ScheduleAction::Kind::Listen:
      session.listen(time, querier_, action.include, action.sources);
      break;
  }
}

std::map<std::string, size_t> MulticastState::groups(GroupSessionModel::Family family) const {
  std::map<std::string, size_t> out;
  for (const auto& [id, session] : sessions_) {
    // Keyed by group text, so member sessions of different protocols of one family with the same
    // group add up to one entry.
    if (session.family() == family && session.member()) ++out[session.group()];
  }
  return out;
}

void MulticastState::forget(const RemoteId& id, int64_t now) {
  // Ids are erased from every map, so the caller need not say which kind `id` names.
  echoes_.erase(id);
  actions_.erase(id);
  protocols_.erase(id);
  const auto found = sessions_.find(id);
  if (found == sessions_.end()) return;
  // When the owning protocol is already gone, the session's counts are dropped with it.
  const auto owner = protocols_.find(found->second.protocol());
  if (owner != protocols_.end()) {
    GroupSessionModel::Counts counts = found->second.counts(now, querier_);
    // Zeroed because protocolCounts takes queries from the querier, not from the sessions.
    counts.rxQueries = 0;
    owner->second.retired.add(counts);
  }
  sessions_.erase(found);
}

}  // namespace sim
