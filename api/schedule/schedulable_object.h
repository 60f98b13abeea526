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

class SchedulableObject : public AbstractObject, public virtual Quorvane::RPC::ClientGetter {
 public:
  // Releases the schedules still held, in list order (each is removed on the
  // server and deleted). noexcept: it overrides the non-throwing destructor
  // of ClientGetter.
  ~SchedulableObject() noexcept override;

  // Sends "Schedule.Start" for each schedule in list order, each waited for
  // before the next; the first failure ends the walk with its exception and
  // the schedules after it are not started. An empty holder throws
  // std::runtime_error "API::ChildObject<class API::Schedule> *: value not
  // set.".
  virtual void ScheduleStart();
  // The same with "Schedule.Stop".
  virtual void ScheduleStop();
  // Erases the holder of `schedule`, which removes the schedule on the server
  // and deletes it; a schedule this object does not hold changes nothing. An
  // empty holder met before the match throws as above.
  virtual void ScheduleRemove(Schedule* schedule);
  // Releases every schedule in list order and empties the list.
  virtual void ScheduleRemoveAll();
  // The schedules in list order (borrowed). An empty holder throws as above.
  virtual std::vector<Schedule*> ScheduleGet() const;
  // The first TrellimondServer among the object's ancestors, starting at its
  // parent (borrowed). Throws std::runtime_error "There is no server" when
  // the chain of AbstractObject parents ends without one.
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
