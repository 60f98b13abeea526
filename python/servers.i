// The test server (TrellimondServer): its physical and test interfaces, the
// ports and packet dumps created through it, its users, clock and service
// information, and the starting, stopping and refreshing of all it holds.

%{
#include "api/server/packet_dump.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_server.h"
#include "api/server/trellimond_server_service_info.h"
#include "api/server/user.h"
%}

// The name forms of the overloaded creators are chosen for a str only; None
// matches no form.
%typemap(typecheck, precedence=SWIG_TYPECHECK_STRING, noblock=1) std::string const &interface_name {
  $1 = PyUnicode_Check($input) && SWIG_CheckState(SWIG_AsPtr_std_string($input, (std::string**)0));
}

%nodefaultctor API::TrellimondServer;
%nodefaultdtor API::TrellimondServer;

namespace API {

class TrellimondServer : public AbstractObject {
 public:
  std::vector<API::PhysicalInterface*> PhysicalInterfacesGet();
  std::vector<API::PhysicalInterface*> PhysicalInterfacesGetByType(API::PhysicalInterfaceType type);
  TrellimondInterface* InterfaceGetByName(std::string const& name);
  std::vector<std::string> InterfaceNamesGet();
  PacketDump* PacketDumpCreate(std::string const& interface_name);
  PacketDump* PacketDumpCreate(API::TrellimondInterface& interface);
  void PacketDumpDestroy(PacketDump& removed);
  TrellimondPort* PortCreate(std::string const& interface_name);
  TrellimondPort* PortCreate(API::TrellimondInterface& interface);
  TrellimondPort* PortCreate(API::PhysicalInterface& physical, int port_id);
  void PortDestroy(TrellimondPort& removed);
  std::vector<API::TrellimondPort*> PortGet();
  std::vector<API::User*> UsersGet();
  void Update();
  int64_t TimestampGet() const;
  void PortsStart(std::vector<API::TrellimondPort*> const& ports);
  void PortsStop(std::vector<API::TrellimondPort*> const& ports);
  void PortsStartAll();
  void PortsStopAll();
  TrellimondServerServiceInfo* ServiceInfoGet();
  void ResultsRefreshAll();
};

}  // namespace API
