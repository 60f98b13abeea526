#ifndef TRELLIMOND_API_TRELLIMOND_H_
#define TRELLIMOND_API_TRELLIMOND_H_

// The root of the object tree and the library's entry point (see the class
// comment). It sits above every other part of the API, since it holds
// servers, hubs and schedule groups alike.
//
// Thread-safety: InstanceGet and DestroyInstance may be called from any
// thread; everything else belongs to the caller's thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace API {
template <class T>
class ChildObject;
class AbstractRefreshableResult;
class Assemblarium;
class Schedule;
class ScheduleGroup;
class Trellimond;
class TrellimondPort;
class TrellimondServer;
class Wandernode;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Trellimond, "class API::Trellimond")

namespace API {

/// The root of the object tree and the library's entry point: one per
/// process, created on first use by InstanceGet() (or Trel() in Python) and
/// ended for good by DestroyInstance() or at exit. It connects to test
/// servers and hubs and owns them, together with the schedule groups, and
/// does what spans several servers: starting and stopping ports and
/// schedules, starting mobile agents, refreshing many results at once.
class Trellimond : public AbstractObject, public proxy::Proxiable<Trellimond> {
  TRELLIMOND_OBJECT_TYPE(Trellimond)

 public:
  static constexpr int32_t kDefaultServerPort = 9002;
  static constexpr int32_t kDefaultHubPort = 9101;
  static constexpr int64_t kDefaultTimeout = 10000000000;  // ns
  // The longest WandernodesStartAndWait waits for a start time the hub
  // chose; a later start is waited for this long only.
  static constexpr int64_t kMaxStartWait = 60000000000;  // ns

  /// The root of the object tree, created on first use.
  ///
  /// :return: the root (borrowed: it owns itself)
  /// :rtype: Trellimond
  /// :raises RuntimeError: "Trel Instance already destroyed." once
  ///     DestroyInstance() has run (std::runtime_error in C++)
  static Trellimond* InstanceGet();
  /// Ends the root for good: removes every server (finalising its ports and
  /// other objects on the server), then every hub, then the schedule
  /// groups. Handles of the old tree raise ReferenceError afterwards, and
  /// the root cannot be created again in this process. A second call does
  /// nothing.
  static void DestroyInstance();
  // Static, so it needs no root. A result belongs to its nearest server or
  // hub ancestor within ten levels; the replies are taken last sent first.
  /// Refreshes many results with as few commands as possible: the results
  /// are grouped by the server or hub they belong to, every batched command
  /// ("Port.GetCounters/Batch" and the like, one per kind of result and
  /// server) is sent before any reply is taken; where a server lacks the
  /// batch command of a kind, its results of that kind are refreshed one by
  /// one. Results that belong to no server or hub are left out.
  ///
  /// :param results: the results (an AbstractRefreshableResultList)
  /// :raises TrellimondAPIException: the API exception of an error that a
  ///     server reports (mostly ConfigError)
  static void ResultsRefresh(const std::vector<AbstractRefreshableResult*>& results);

  ~Trellimond() override;

  /// The version of the library's API, asked of no server.
  ///
  /// :return: the version, such as "2.21.0"
  /// :rtype: str
  std::string APIVersionGet() const;

  /// Connects to the test server at host:port, discovers its interfaces and
  /// adds it to the root. Nothing is added after a failure.
  ///
  /// :param host: host name or address of the server
  /// :param port: TCP port of the server, 0 to 65535 (default 9002)
  /// :param timeout: connection time-out in nanoseconds, used in whole
  ///     seconds; below one second it is 10 s (default 10000000000, 10 s)
  /// :return: the new server (borrowed: owned by the root)
  /// :rtype: TrellimondServer
  /// :raises TrellimondServerUnreachable: when the connection cannot be made
  ///     (unknown host, refused) or the server does not answer within the
  ///     time-out
  /// :raises TrellimondServerIncompatible: when the connection fails other
  ///     than by the time-out but the host accepts connections on port 9001,
  ///     where older, incompatible servers listen
  /// :raises ConfigError: for a port outside 0 to 65535
  TrellimondServer* ServerAdd(const std::string& host, int32_t port = kDefaultServerPort,
                              int64_t timeout = kDefaultTimeout);
  /// The servers of the root, in the order they were added.
  ///
  /// :return: a new list of the servers (each borrowed: owned by the root)
  /// :rtype: TrellimondServerList
  std::vector<TrellimondServer*> ServerGet() const;
  /// Removes a server from the root: destroys its ports and packet dumps on
  /// the server, then closes the connection. A server that the root does
  /// not hold, or whose handle outlived it, changes nothing.
  ///
  /// :param removed: the server to remove
  void ServerRemove(TrellimondServer& removed);
  /// Removes every server, as ServerRemove() does, in the order they were
  /// added.
  void ServerRemoveAll();
  /// The number of servers the root holds.
  ///
  /// :return: the number of servers
  /// :rtype: int
  size_t ServerCount() const;

  /// Connects to the hub of mobile agents at host:port and adds it to the
  /// root. Nothing is added after a failure.
  ///
  /// :param host: host name or address of the hub
  /// :param port: TCP port of the hub, 0 to 65535 (default 9101)
  /// :param timeout: connection time-out in nanoseconds, used in whole
  ///     seconds; below one second it is 10 s (default 10000000000, 10 s)
  /// :return: the new hub (borrowed: owned by the root)
  /// :rtype: Assemblarium
  /// :raises AssemblariumUnreachable: when the connection cannot be made
  ///     within the time-out
  /// :raises ConfigError: for a port outside 0 to 65535
  Assemblarium* AssemblariumAdd(const std::string& host, int32_t port = kDefaultHubPort,
                                int64_t timeout = kDefaultTimeout);
  /// The hubs of the root, in the order they were added.
  ///
  /// :return: a new list of the hubs (each borrowed: owned by the root)
  /// :rtype: AssemblariumList
  std::vector<Assemblarium*> AssemblariumGet() const;
  /// Removes a hub from the root and closes its connection. A hub that the
  /// root does not hold, or whose handle outlived it, changes nothing.
  ///
  /// :param removed: the hub to remove
  void AssemblariumRemove(Assemblarium& removed);
  /// Removes every hub, as AssemblariumRemove() does.
  void AssemblariumRemoveAll();

  /// Starts ports of any servers: one "Server.StartPorts" per server, with
  /// that server's ports in their list order. Nothing is sent for an empty
  /// list.
  ///
  /// :param ports: the ports (a TrellimondPortList)
  /// :raises ConfigError: (or another API exception) when a server refuses
  void PortsStart(const std::vector<TrellimondPort*>& ports);
  /// Stops ports of any servers: one "Server.StopPorts" per server, with
  /// that server's ports in their list order. Nothing is sent for an empty
  /// list.
  ///
  /// :param ports: the ports (a TrellimondPortList)
  /// :raises ConfigError: (or another API exception) when a server refuses
  void PortsStop(const std::vector<TrellimondPort*>& ports);
  /// Starts every port of every server: one "Server.StartPorts" per server,
  /// also for a server without ports.
  void PortsStartAll();
  /// Stops every port of every server: one "Server.StopPorts" per server,
  /// also for a server without ports.
  void PortsStopAll();

  /// Starts schedules ("Schedule.Start" each, grouped per server, in list
  /// order within a server). The first error ends the loop.
  ///
  /// :param schedules: the schedules (a ScheduleList)
  /// :raises ConfigError: (or another API exception) when a server refuses
  void SchedulesStart(const std::vector<Schedule*>& schedules);
  /// Stops schedules ("Schedule.Stop" each, grouped per server, in list
  /// order within a server). The first error ends the loop.
  ///
  /// :param schedules: the schedules (a ScheduleList)
  /// :raises ConfigError: (or another API exception) when a server refuses
  void SchedulesStop(const std::vector<Schedule*>& schedules);

  /// Starts mobile agents of one hub together
  /// ("AssemblariumDaemon.StartMobileDevices") and tells when they start.
  ///
  /// :param agents: the agents (a WandernodeList), all of one hub
  /// :return: their start time on the local clock, in nanoseconds since
  ///     1970-01-01; the current time for an empty list
  /// :rtype: int
  /// :raises TechnicalError: for agents of several hubs, before anything is
  ///     sent
  int64_t WandernodesStart(const std::vector<Wandernode*>& agents);
  /// Starts mobile agents as WandernodesStart() does, then waits until
  /// their start time, at most 60 s.
  ///
  /// :param agents: the agents (a WandernodeList), all of one hub
  /// :raises TechnicalError: for agents of several hubs, before anything is
  ///     sent
  void WandernodesStartAndWait(const std::vector<Wandernode*>& agents);
  /// Prepares the scenario of each agent in turn and waits for each
  /// (Wandernode.Prepare()).
  ///
  /// :param agents: the agents (a WandernodeList)
  /// :raises ResponseTimeout: when a hub does not confirm a preparation in
  ///     time
  void WandernodesPrepare(const std::vector<Wandernode*>& agents);
  /// Asks each agent to prepare its scenario without waiting
  /// (Wandernode.PrepareAsync()); a later WandernodesPrepare() takes the
  /// replies.
  ///
  /// :param agents: the agents (a WandernodeList)
  void WandernodesPrepareAsync(const std::vector<Wandernode*>& agents);

  /// Creates an empty schedule group, in status configure, owned by the
  /// root. Sends nothing.
  ///
  /// :return: the new group (borrowed: owned by the root)
  /// :rtype: ScheduleGroup
  ScheduleGroup* ScheduleGroupCreate();
  /// The schedule groups of the root, in creation order.
  ///
  /// :return: a new list of the groups (each borrowed: owned by the root)
  /// :rtype: ScheduleGroupList
  std::vector<ScheduleGroup*> ScheduleGroupGet() const;

 protected:
  bool Initialize() override;
  // Releases every server (each finalised over its still open connection),
  // then every hub, then the schedule groups. Returns true.
  bool Finalize() override;

 private:
  Trellimond();
  // The holder that owns the root: a function-local static, created on
  // first use (thread-safe) with the root inside, destroyed at exit, which
  // finalises the root if it still exists.
  static ChildObject<Trellimond>& InstanceHolder();

  struct Impl;
  std::unique_ptr<Impl> impl_;  // null once finalised
};

}  // namespace API

#endif  // TRELLIMOND_API_TRELLIMOND_H_
