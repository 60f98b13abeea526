#ifndef TRELLIMOND_API_SCHEDULE_SCHEDULABLE_OBJECT_H_
#define TRELLIMOND_API_SCHEDULE_SCHEDULABLE_OBJECT_H_

// Base of the objects that own schedules (HTTP clients, IGMP and MLD
// sessions): it keeps their schedules in creation order, starts, stops and
// removes them, and finds the server the object belongs to. Each concrete
// owner implements ScheduleCreate for the schedule classes it supports and
// creates schedules through ScheduleAdd<T>.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/child_object.h"
#include "api/base/meta_data.h"
#include "api/base/type_name.h"
#include "api/schedule/schedule.h"
#include "api/schedule/schedule_type.h"
#include "rpc/client_object.h"

namespace API {
class SchedulableObject;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::SchedulableObject, "class API::SchedulableObject")

namespace API {

/// Base of the objects that own schedules (HTTP clients, IGMP and MLD
/// sessions): it keeps their schedules in creation order, starts, stops and
/// removes them, and finds the server the object is on. Such an object is
/// created and owned by its parent (an HTTP client by its port); scripts
/// borrow it.
class SchedulableObject : public AbstractObject, public virtual Quorvane::RPC::ClientGetter {
 public:
  // Releases the schedules still held, in list order (each is removed on the
  // server and deleted). noexcept: it overrides the non-throwing destructor
  // of ClientGetter.
  ~SchedulableObject() noexcept override;

  /// Starts the object's schedules in creation order ("Schedule.Start"),
  /// each reply awaited before the next. The first failure ends the walk:
  /// the schedules after it are not started. (A schedule slot emptied while
  /// the object is being finalised raises RuntimeError "...: value not
  /// set.", here and in ScheduleStop, ScheduleRemove and ScheduleGet.)
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  virtual void ScheduleStart();
  /// Stops the object's schedules in creation order ("Schedule.Stop"), each
  /// reply awaited before the next. The first failure ends the walk: the
  /// schedules after it are not stopped.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  ///     (ConfigError, ...), or TrellimondServerUnreachable when the
  ///     connection is lost
  virtual void ScheduleStop();
  /// Removes one schedule: it is destroyed on the server ("Schedule.Destroy",
  /// whose reply is not awaited) and deleted, and its handles raise
  /// ReferenceError from then on. A schedule that this object does not hold
  /// changes nothing.
  ///
  /// :param schedule: the schedule to remove
  virtual void ScheduleRemove(Schedule* schedule);
  /// Removes every schedule of the object, in creation order, as
  /// ScheduleRemove does.
  virtual void ScheduleRemoveAll();
  /// The object's schedules.
  ///
  /// :return: the schedules in creation order, in a new list that the caller
  ///     owns; the schedules themselves are borrowed
  /// :rtype: ScheduleList
  virtual std::vector<Schedule*> ScheduleGet() const;
  /// The server the object is on: the nearest TrellimondServer among its
  /// ancestors.
  ///
  /// :return: the server (borrowed)
  /// :rtype: TrellimondServer
  /// :raises RuntimeError: "std::runtime_error: There is no server" when no
  ///     ancestor is a server
  virtual TrellimondServer* ServerGet() const;

 protected:
  // An owner named `name` under `parent`, without schedules.
  SchedulableObject(MetaData* parent, std::string name);

  // Creates a schedule of class T through ScheduleCreate, takes ownership of
  // it, initialises it and appends it to the list; returns it (borrowed).
  // When initialising throws, the schedule is removed on the server and
  // deleted, and the error propagates. Throws std::bad_cast when the factory
  // made a schedule of another class.
  template <class T>
  T* ScheduleAdd();

  // Creates the remote schedule of class `type` and returns a new,
  // uninitialised schedule of that class with this object as its owner (the
  // caller takes ownership). Throws, with a class and text of the owner's
  // choosing, for a class the owner does not support.
  virtual Schedule* ScheduleCreate(const ScheduleType& type) = 0;

  // Nothing to set up; returns true.
  bool Initialize() override;
  // Releases every schedule in list order, leaves the list empty; returns
  // true.
  bool Finalize() override;

 private:
  std::vector<ChildObject<Schedule>> schedules_;
};

template <class T>
T* SchedulableObject::ScheduleAdd() {
  static_assert(std::is_base_of_v<Schedule, T>, "ScheduleAdd creates schedules");
  ChildObject<Schedule> holder;
  holder.reset(ScheduleCreate(ScheduleType::Of<T>()));
  schedules_.push_back(std::move(holder));
  return &dynamic_cast<T&>(*schedules_.back().get());
}

}  // namespace API

#endif  // TRELLIMOND_API_SCHEDULE_SCHEDULABLE_OBJECT_H_
