#ifndef TRELLIMOND_SIM_GROUP_SESSION_MODEL_H_
#define TRELLIMOND_SIM_GROUP_SESSION_MODEL_H_

// The membership of one port in one multicast group, as an IGMP or MLD
// host keeps it, and the messages it sent and received, counted in closed
// form on the model's clock.
//
// The querier of the switch (Querier) sends general queries at a fixed
// interval; every session receives them, and a session that is a member
// when a query arrives answers it at once with one report of its version.
// Besides, a session reports when it joins (one unsolicited report), when
// a listen request changes its filter (one state-change report; include
// with no sources is no membership) and, in the versions that have one,
// sends a leave (IGMPv2 leave, MLDv1 done) when it leaves; IGMPv1 leaves
// silently. A join of a member, a leave of a non-member and a listen that
// changes nothing send nothing.
//
// Between two changes the counts follow from the number of queries that
// arrived; a change first settles the counts at its time, so the state is
// a handful of numbers whatever the time that passes.
//
// Thread-safety: a value type.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rpc/remote_id.h"

namespace sim {

// The querier on the switch: the first general query leaves at origin +
// interval, then one every interval, each arriving `delay` later.
struct Querier {
  static constexpr int64_t kDefaultInterval = 125000000000;  // ns

  int64_t origin = 0;
  int64_t interval = kDefaultInterval;
  int64_t delay = 0;

  // Queries that arrive in ]from, to].
  int64_t arrivalsIn(int64_t from, int64_t to) const;
};

class GroupSessionModel {
 public:
  enum class Family { Igmp, Mld };
  static constexpr int32_t kMaximumVersion = 3;

  struct Counts {
    int64_t rxQueries = 0;
    std::array<int64_t, kMaximumVersion + 1> txReports{};  // by version, [0] unused
    int64_t txLeaves = 0;

    int64_t reports() const { return txReports[1] + txReports[2] + txReports[3]; }
    int64_t sent() const { return reports() + txLeaves; }
    void add(const Counts& more);
  };

  GroupSessionModel(Family family, int32_t version, Quorvane::RPC::RemoteId protocol, std::string group,
                    int64_t now);

  Family family() const { return family_; }
  int32_t version() const { return version_; }
  const Quorvane::RPC::RemoteId& protocol() const { return protocol_; }
  const std::string& group() const { return group_; }
  bool member() const { return member_; }
  // Whether the version joins and leaves (IGMPv1/2, MLDv1) or listens
  // with a source filter (IGMPv3, MLDv2).
  bool listens() const;
  bool include() const { return include_; }
  const std::vector<std::string>& sources() const { return sources_; }

  // The changes, at `now` (not before the last change).
  void join(int64_t now, const Querier& querier);
  void leave(int64_t now, const Querier& querier);
  // `sources` canonical, without duplicates, in a fixed order.
  void listen(int64_t now, const Querier& querier, bool include, std::vector<std::string> sources);

  Counts counts(int64_t now, const Querier& querier) const;

 private:
  void settle(int64_t now, const Querier& querier);
  bool hasLeave() const;

  Family family_;
  int32_t version_;
  Quorvane::RPC::RemoteId protocol_;
  std::string group_;
  bool member_ = false;
  bool include_ = true;
  std::vector<std::string> sources_;
  int64_t since_;
  Counts settled_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_GROUP_SESSION_MODEL_H_
