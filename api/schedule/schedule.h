#ifndef TRELLIMOND_API_SCHEDULE_SCHEDULE_H_
#define TRELLIMOND_API_SCHEDULE_SCHEDULE_H_

// One scheduled action on a server (an HTTP page request, a multicast join
// or leave, ...): a remote object that, once prepared and started, performs
// its action after an initial time to wait. A SchedulableObject creates and
// owns its schedules; the schedule's tree parent is that owner. Concrete
// schedule classes derive from ScheduleHelper<T>, which binds the client and
// the RemoteId.
//
// A schedule keeps only the initial time to wait it last set successfully;
// its remote state (configured, prepared, running, stopped) lives on the
// server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"
#include "api/schedule/group_schedulable_object.h"
#include "rpc/client_object.h"

namespace API {
class Schedule;
class SchedulableObject;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Schedule, "class API::Schedule")

namespace API {

/// One scheduled action on a server (an HTTP page request, a multicast join
/// or leave, ...): once prepared and started, it performs its action after
/// its initial time to wait. The object that schedules the action (a
/// SchedulableObject such as an HTTPClient) creates and owns it; scripts
/// borrow it. A schedule can be a member of schedule groups.
class Schedule : public AbstractObject,
                 public GroupSchedulableObject,
                 public virtual Quorvane::RPC::ClientGetter,
                 public virtual Quorvane::RPC::RemoteIdGetter {
 public:
  // noexcept: it overrides the non-throwing destructors of the client
  // interfaces.
  ~Schedule() noexcept override;

  /// The server the schedule is on: its owner's server when the schedule
  /// was created.
  ///
  /// :return: the server (borrowed)
  /// :rtype: TrellimondServer
  TrellimondServer* ServerGet() const;
  /// The object that created this schedule and owns it.
  ///
  /// :return: the owner (borrowed)
  /// :rtype: SchedulableObject
  SchedulableObject* GetSchedulableObject() const;

  /// The initial time to wait that was last set successfully. Sends
  /// nothing.
  ///
  /// :return: the time in nanoseconds; 0 until one is set
  /// :rtype: int
  int64_t InitialTimeToWaitGet() const;
  /// Sets the time the schedule waits, once started, before it acts
  /// ("Schedule.SetInitialTimeToWait"), and waits for the reply. The server
  /// judges the value; the library keeps it only when the server accepts
  /// it.
  ///
  /// :param nanoseconds: the time to wait, in nanoseconds
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost; the value last accepted stays
  void InitialTimeToWaitSet(int64_t nanoseconds);

  /// Prepares the schedule on the server ("Schedule.Prepare") and waits for
  /// the reply.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  void Prepare();
  /// Starts the schedule on the server ("Schedule.Start") and waits for the
  /// reply; its action follows after the initial time to wait.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  void Start();
  /// Stops the schedule on the server ("Schedule.Stop") and waits for the
  /// reply.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  void Stop();

  // For owners that keep track of schedules they do not hold (schedules that
  // scripts own) and are going away: removes the remote schedule
  // ("Schedule.Destroy", not awaited) unless that was done already, takes
  // the schedule out of the owner's children and forgets owner and server.
  // From then on every operation above throws SessionUnavailable instead of
  // reaching the owner. A second call does nothing.
  void Detach();
  // True once Detach has run.
  bool IsDetached() const { return detached_; }

 protected:
  // A schedule of `owner` (also its tree parent) named `name`, whose
  // remote object the owner has just created; it takes the owner's server
  // now (SchedulableObject::ServerGet, which throws std::runtime_error
  // "There is no server" when there is none).
  Schedule(SchedulableObject* owner, std::string name);

  // Registers "InitialTimeToWait", printed as a Duration ("0.00ns"); returns
  // true.
  bool Initialize() override;
  // Sends "Schedule.Destroy" [id] without waiting (DestroyRemote), unless
  // Detach did; returns true.
  bool Finalize() override;

  // The server taken at construction. Throws SessionUnavailable once
  // detached.
  TrellimondServer* ScheduleGroupServerGet() override;

  // Throws PrivateExceptions::SessionUnavailable (the schedule's name as
  // info) once the schedule is detached.
  void RequireAttached() const;

 private:
  // Removes the remote schedule: sent outside the connection's translator,
  // its reply neither awaited nor examined, so no error of it reaches the
  // caller.
  void DestroyRemote();

  SchedulableObject* owner_;
  TrellimondServer* server_;
  int64_t initial_time_to_wait_ = 0;
  bool remote_destroyed_ = false;
  bool detached_ = false;
};

}  // namespace API

#endif  // TRELLIMOND_API_SCHEDULE_SCHEDULE_H_
