// Schedules and schedule groups: the schedules that schedulable objects own
// (Schedule, SchedulableObject), the group link of a member
// (GroupSchedulableObject) and the client-side groups that prepare, start
// and stop many members with one command per server (ScheduleGroup).
//
// HTTPClient and Stream, the group members besides schedules, are declared
// with their bases with the port (ports.i) and the streams (streams.i); here
// they are named only in the group's overloads.

%{
#include "api/base/abstract_object.h"
#include "api/base/meta_data.h"
#include "api/schedule/group_schedulable_object.h"
#include "api/schedule/schedulable_object.h"
#include "api/schedule/schedule.h"
#include "api/schedule/schedule_group.h"
#include "api/schedule/schedule_group_status.h"
#include "api/server/trellimond_server.h"
#include "api/tcp/http_client.h"
#include "api/tx/stream.h"
%}

%header %{
namespace trellimond {

// The tree object that `member` is a part of, or null when it is none.
// REQUIRES: the member is alive.
inline const API::AbstractObject* TreeObjectOf(const API::GroupSchedulableObject* member) {
  return dynamic_cast<const API::AbstractObject*>(member);
}

// True when the object's parent holds it, so that only its parent may
// destroy it. REQUIRES: the object is alive.
inline bool HeldByTree(const API::AbstractObject* object) {
  return object != nullptr && object->MetaParentGet() != nullptr;
}

}  // namespace trellimond
%}

// A GroupSchedulableObject is no entry of the registry of live tree objects
// (the tree object it is part of is, at another address), so its handles are
// checked against the registry of live members instead.
%typemap(check, noblock=1) API::GroupSchedulableObject *self {
  if (!$1) {
    %argument_nullref("$type", $symname, $argnum);
  }
  if (!API::GroupSchedulableObject::IsAlive($1)) {
    trellimond::RaiseDestroyed("$symname", $argnum, "$type");
    SWIG_fail;
  }
}
%typemap(check, noblock=1) API::GroupSchedulableObject *, API::GroupSchedulableObject & {
  if ($1 && !API::GroupSchedulableObject::IsAlive($1)) {
    trellimond::RaiseDestroyed("$symname", $argnum, "$type");
    SWIG_fail;
  }
}

// delete_SchedulableObject and delete_GroupSchedulableObject destroy only an
// object that the Python object owns and no parent holds: a borrowed handle
// (every object of the tree) raises RuntimeError and leaves the object to
// its owner, so that the tree never keeps a destroyed child. On success the
// handle is cleared and owns nothing any more. Applied to the destructors
// only (see the class declarations).
%define TRELLIMOND_OWNED_RELEASE(Type, IsAliveCall, TreeObjectCall)
%typemap(in, noblock=1) API::Type *self (void *argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $descriptor, %convertptr_flags);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  $1 = %reinterpret_cast(argp, $ltype);
  if ($1) {
    if (!IsAliveCall) {
      trellimond::RaiseDestroyed("$symname", $argnum, "$type");
      SWIG_fail;
    }
    if (trellimond::HeldByTree(TreeObjectCall)) {
      res = SWIG_ERROR_RELEASE_NOT_OWNED;
    } else {
      res = SWIG_ConvertPtr($input, &argp, $descriptor, SWIG_POINTER_RELEASE | %convertptr_flags);
    }
    if (!SWIG_IsOK(res)) {
      %releasenotowned_fail(res, "$type", $symname, $argnum);
    }
  }
}
%enddef

// The members list is a tuple of borrowed tree objects.
%typemap(out, noblock=1) std::vector<API::AbstractObject *> MembersGet {
  if ($1.size() > (size_t)INT_MAX) {
    PyErr_SetString(PyExc_OverflowError, "sequence size not valid in python");
    SWIG_fail;
  }
  $result = PyTuple_New((Py_ssize_t)$1.size());
  if (!$result) SWIG_fail;
  for (size_t i = 0; i < $1.size(); ++i) {
    PyObject* item = SWIG_NewPointerObj(SWIG_as_voidptr($1[i]), $descriptor(API::AbstractObject *), 0);
    trellimond::TagHandle(item, static_cast<const API::AbstractObject*>($1[i]));
    PyTuple_SetItem($result, (Py_ssize_t)i, item);
  }
}

// Objects of the tree: created and destroyed by their owners only. The two
// bases keep their public destructors for delete_ (see above).
%nodefaultctor API::Schedule;
%nodefaultdtor API::Schedule;
%nodefaultctor API::GroupSchedulableObject;
%nodefaultctor API::SchedulableObject;
%nodefaultctor API::ScheduleGroup;
%nodefaultdtor API::ScheduleGroup;

namespace API {

// Declared ahead of Schedule, its derived class.
class GroupSchedulableObject {
 public:
  TRELLIMOND_OWNED_RELEASE(GroupSchedulableObject, API::GroupSchedulableObject::IsAlive($1),
                           trellimond::TreeObjectOf($1))
  virtual ~GroupSchedulableObject();
  %typemap(in) API::GroupSchedulableObject *self;
  void SetScheduleGroup(API::ScheduleGroup &group);
  void UnsetScheduleGroup();
};

class Schedule : public AbstractObject, public GroupSchedulableObject {
 public:
  API::TrellimondServer *ServerGet();
  int64_t InitialTimeToWaitGet() const;
  void InitialTimeToWaitSet(int64_t nanoseconds);
  void Prepare();
  void Start();
  void Stop();
  API::SchedulableObject *GetSchedulableObject();
};

class SchedulableObject : public AbstractObject {
 public:
  TRELLIMOND_OWNED_RELEASE(SchedulableObject, trellimond::IsLive($1), $1)
  virtual ~SchedulableObject();
  %typemap(in) API::SchedulableObject *self;
  void ScheduleStart();
  void ScheduleStop();
  // The schedule is taken by reference.
  %extend {
    void ScheduleRemove(API::Schedule &schedule) {
      $self->ScheduleRemove(&schedule);
    }
  }
  void ScheduleRemoveAll();
  std::vector<API::Schedule *> ScheduleGet();
  API::TrellimondServer *ServerGet();
};

class ScheduleGroup : public AbstractObject {
 public:
  std::vector<API::AbstractObject *> MembersGet() const;
  size_t MembersLengthGet() const;
  void MembersAdd(API::Schedule &member);
  void MembersAdd(API::HTTPClient &member);
  void MembersAdd(API::Stream &member);
  void MembersRemove(API::Schedule &member);
  void MembersRemove(API::HTTPClient &member);
  void MembersRemove(API::Stream &member);
  void MembersRemove(API::GroupSchedulableObject &member);
  void MembersClear();
  void Prepare();
  void Start();
  void Stop();
  API::ScheduleGroupStatus StatusGet() const;
};

}  // namespace API
