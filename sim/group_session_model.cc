/*
 * Counts one group session's messages without scheduling per-query events. settled_ holds the
 * counts up to since_, and counts() adds the queries that arrived in ]since_, now], from
 * Querier::arrivalsIn, crediting a report for each one when the session is a member. Every change
 * first calls settle(), so the membership in force over an interval is the one set before it. The
 * change then adds its own report or leave to settled_.
 */
#include "sim/group_session_model.h"

#include <utility>

namespace sim {

namespace {

// Rounds towards minus infinity, as the query numbering needs before the
// first query.
int64_t floorDivide(int64_t a, int64_t b) {
  const int64_t q = a / b;
  // For example, -7 / 2 truncates to -3; the remainder is non-zero and the signs differ, so the
  // result is -4. b must not be zero.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int64_t Querier::arrivalsIn(int64_t from, int64_t to) const {
  if (to <= from) return 0;
  // Query k (from 1) arrives at origin + delay + k * interval.
  const int64_t base = origin + delay;
  // Counts queries k >= 1 arriving at or before `time`. With base 5 and interval 100, time 204
  // gives 1 (the query at 105) and time 205 gives 2. The clamp keeps times before base + interval
  // at 0.
  const auto upTo = [&](int64_t time) {
    const int64_t k = floorDivide(time - base, interval);
    return k < 0 ? 0 : k;
  };
  // Subtracting the two cumulative counts gives the half-open interval ]from, to].
  return upTo(to) - upTo(from);
}

void GroupSessionModel::Counts::add(const Counts& more) {
  rxQueries += more.rxQueries;
  for (size_t v = 0; v < txReports.size(); ++v) txReports[v] += more.txReports[v];
  txLeaves += more.txLeaves;
}

GroupSessionModel::GroupSessionModel(Family family, int32_t version, Quorvane::RPC::RemoteId protocol,
                                     std::string group, int64_t now)
    : family_(family), version_(version), protocol_(std::move(protocol)), group_(std::move(group)), since_(now) {}

bool GroupSessionModel::listens() const {
  return (family_ == Family::Igmp && version_ == 3) || (family_ == Family::Mld && version_ == 2);
}

bool GroupSessionModel::hasLeave() const {
  return (family_ == Family::Igmp && version_ == 2) || (family_ == Family::Mld && version_ == 1);
}

void GroupSessionModel::settle(int64_t now, const Querier& querier) {
  // The order matters: counts() must measure from the old since_ before it moves, or that
  // interval's queries would be lost.
  settled_ = counts(now, querier);
  since_ = now;
}

GroupSessionModel::Counts GroupSessionModel::counts(int64_t now, const Querier& querier) const {
  Counts out = settled_;
  const int64_t queries = querier.arrivalsIn(since_, now);
  out.rxQueries += queries;
  // member_ cannot have changed since since_, because every change settles first.
  if (member_) out.txReports[version_] += queries;
  return out;
}

void GroupSessionModel::join(int64_t now, const Querier& querier) {
  settle(now, querier);
  // Settles even for a member, so the queries up to now are counted under the old state.
  if (member_) return;
  member_ = true;
  ++settled_.txReports[version_];
}

void GroupSessionModel::leave(int64_t now, const Querier& querier) {
  settle(now, querier);
  if (!member_) return;
  member_ = false;
  // IGMPv1 leaves silently: the membership ends, but no leave is counted.
  if (hasLeave()) ++settled_.txLeaves;
}

void GroupSessionModel::listen(int64_t now, const Querier& querier, bool include,
                               std::vector<std::string> sources) {
  settle(now, querier);
  // A listen that changes nothing sends no report, but it has still settled the counts.
  if (include == include_ && sources == sources_) return;
  include_ = include;
  sources_ = std::move(sources);
  // Include with no sources means no membership; exclude with no sources is a member.
  member_ = !(include_ && sources_.empty());
  // One state-change report, whether or not membership itself changed.
  ++settled_.txReports[version_];
}

}  // namespace sim
