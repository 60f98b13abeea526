#ifndef TRELLIMOND_API_TRELLIMOND_H_
#define TRELLIMOND_API_TRELLIMOND_H_

// The root of the object tree and the library's entry point: one instance
// per process, created on first use. It connects to test servers and hubs,
// owns them together with the schedule groups, and offers what spans several
// servers: starting and stopping ports and schedules (grouped per server),
// starting mobile agents and converting their start time to local time, and
// refreshing a mixed list of results with as few commands as possible.
//
// It sits above every other part of the API, since it holds servers, hubs
// and schedule groups alike.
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

class Trellimond : public AbstractObject, public proxy::Proxiable<Trellimond> {
  TRELLIMOND_OBJECT_TYPE(Trellimond)

 public:
  static constexpr int32_t kDefaultServerPort = 9002;
  static constexpr int32_t kDefaultHubPort = 9101;
  static constexpr int64_t kDefaultTimeout = 10000000000;  // ns
  // The longest WandernodesStartAndWait waits for a start time the hub
  // chose; a later start is waited for this long only.
  static constexpr int64_t kMaxStartWait = 60000000000;  // ns

  // The root (borrowed), created on first use. Throws std::runtime_error
  // "Trel Instance already destroyed." once DestroyInstance has run.
  static Trellimond* InstanceGet();
  // Finalises and deletes the root; it cannot be created again in this
  // process. A second call does nothing.
  static void DestroyInstance();
  // Refreshes `results` in batches: grouped by the server or hub that each
  // belongs to (its nearest such ancestor within ten levels; others are left
  // out), every batch command of every server and then every hub is sent
  // before the replies are taken, last sent first. Needs no root.
  static void ResultsRefresh(const std::vector<AbstractRefreshableResult*>& results);

  ~Trellimond() override;

  // "2.21.0".
  std::string APIVersionGet() const;

  // Connects to the test server at `host`:`port` within `timeout`
  // nanoseconds and returns it (borrowed). A refused or unanswered
  // connection throws TrellimondServerUnreachable; any other connection
  // error probes the host's legacy port and throws
  // TrellimondServerIncompatible (info: host) when that answers,
  // TrellimondServerUnreachable otherwise. Other errors pass unchanged.
  // Nothing is added after a failure.
  TrellimondServer* ServerAdd(const std::string& host, int32_t port = kDefaultServerPort,
                              int64_t timeout = kDefaultTimeout);
  std::vector<TrellimondServer*> ServerGet() const;
  // Finalises `server`; a server that is not the root's changes nothing.
  void ServerRemove(TrellimondServer& server);
  void ServerRemoveAll();
  size_t ServerCount() const;

  // Connects to the hub at `host`:`port`; every connection error throws
  // AssemblariumUnreachable, others pass unchanged.
  Assemblarium* AssemblariumAdd(const std::string& host, int32_t port = kDefaultHubPort,
                                int64_t timeout = kDefaultTimeout);
  std::vector<Assemblarium*> AssemblariumGet() const;
  void AssemblariumRemove(Assemblarium& hub);
  void AssemblariumRemoveAll();

  // One "Server.StartPorts" (StopPorts) per server of `ports`, servers in a
  // stable order, ports in their argument order. Nothing for an empty list.
  void PortsStart(const std::vector<TrellimondPort*>& ports);
  void PortsStop(const std::vector<TrellimondPort*>& ports);
  // One command per server, also for a server without ports.
  void PortsStartAll();
  void PortsStopAll();

  // "Schedule.Start" (Stop) for each schedule, grouped per server, in
  // argument order within a server; the first error ends the loop.
  void SchedulesStart(const std::vector<Schedule*>& schedules);
  void SchedulesStop(const std::vector<Schedule*>& schedules);

  // Starts `agents` through their hub and returns their start time as local
  // wall-clock time in nanoseconds since 1970. Agents of several hubs throw
  // NotImplemented before anything is sent; no agents: the current time.
  int64_t WandernodesStart(const std::vector<Wandernode*>& agents);
  // WandernodesStart, then waits (on a clock that does not jump) until the
  // start time, at most kMaxStartWait.
  void WandernodesStartAndWait(const std::vector<Wandernode*>& agents);
  void WandernodesPrepare(const std::vector<Wandernode*>& agents);
  void WandernodesPrepareAsync(const std::vector<Wandernode*>& agents);

  ScheduleGroup* ScheduleGroupCreate();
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
