// The root of the object tree (Trellimond) and the users that a server
// lists. The root is one per process: Trellimond_InstanceGet and Trel give
// it, created on first use, until Trellimond_DestroyInstance ends it for good.

%{
#include "api/base/abstract_refreshable_result.h"
#include "api/mobile/assemblarium.h"
#include "api/mobile/wandernode.h"
#include "api/schedule/schedule.h"
#include "api/schedule/schedule_group.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_server.h"
#include "api/server/user.h"
#include "api/trellimond.h"

namespace trellimond {

// The root, as Trellimond_InstanceGet gives it.
inline API::Trellimond* Trel() { return API::Trellimond::InstanceGet(); }

}  // namespace trellimond
%}

// Removing a child by identity ignores an object that is not in the list; a
// handle whose object its owner has since destroyed is such an object, and
// the call returns None at once, before the API could compare with it. The
// conversion is otherwise that of every reference.
%typemap(in, noblock=1) SWIGTYPE &removed (void* argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $descriptor, %convertptr_flags);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  if (!argp) {
    %argument_nullref("$type", $symname, $argnum);
  }
  $1 = %reinterpret_cast(argp, $ltype);
  if (!trellimond::IsLiveHandle($input, $1)) {
    return SWIG_Py_Void();
  }
}

%nodefaultctor API::Trellimond;
%nodefaultdtor API::Trellimond;
%nodefaultctor API::User;
%nodefaultdtor API::User;

namespace API {

class Trellimond : public AbstractObject {
 public:
  static Trellimond* InstanceGet();

  std::string APIVersionGet() const;

  TrellimondServer* ServerAdd(std::string const& host, int port, int64_t timeout);
  TrellimondServer* ServerAdd(std::string const& host, int port);
  TrellimondServer* ServerAdd(std::string const& host);
  std::vector<API::TrellimondServer*> ServerGet();
  void ServerRemove(TrellimondServer& removed);
  void ServerRemoveAll();
  size_t ServerCount() const;

  Assemblarium* AssemblariumAdd(std::string const& host, int port, int64_t timeout);
  Assemblarium* AssemblariumAdd(std::string const& host, int port);
  Assemblarium* AssemblariumAdd(std::string const& host);
  std::vector<API::Assemblarium*> AssemblariumGet();
  void AssemblariumRemove(Assemblarium& removed);
  void AssemblariumRemoveAll();

  void PortsStart(std::vector<API::TrellimondPort*> const& ports);
  void PortsStop(std::vector<API::TrellimondPort*> const& ports);
  void PortsStartAll();
  void PortsStopAll();

  int64_t WandernodesStart(std::vector<API::Wandernode*> const& agents);
  void WandernodesStartAndWait(std::vector<API::Wandernode*> const& agents);
  void WandernodesPrepare(std::vector<API::Wandernode*> const& agents);
  void WandernodesPrepareAsync(std::vector<API::Wandernode*> const& agents);

  void ResultsRefresh(std::vector<API::AbstractRefreshableResult*> const& results);

  void SchedulesStart(std::vector<API::Schedule*> const& schedules);
  void SchedulesStop(std::vector<API::Schedule*> const& schedules);

  ScheduleGroup* ScheduleGroupCreate();
  std::vector<API::ScheduleGroup*> ScheduleGroupGet();

  static void DestroyInstance();
};

}  // namespace API

%rename(Trel) trellimond::Trel;
namespace trellimond {
/// The root of the object tree, created on first use: the same object as
/// Trellimond.InstanceGet().
///
/// :return: the root (borrowed: it owns itself)
/// :rtype: Trellimond
/// :raises RuntimeError: "Trel Instance already destroyed." once
///     Trellimond.DestroyInstance() has run
API::Trellimond* Trel();
}

namespace API {

class User : public AbstractObject {
 public:
  std::string NameGet() const;
  TrellimondInterface* InterfaceGet() const;
};

}  // namespace API
