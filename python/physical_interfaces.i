// The physical interface of a server: what the server last reported about
// it, and its test interfaces. Nothing here sends a command.

%{
#include "api/base/enumerations.h"
#include "api/server/physical_interface.h"
#include "api/server/physical_interface_type.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_server.h"
%}

// Enumerations cross as ints.
%apply int { API::PhysicalInterfaceType, API::LinkStatus, API::LinkType };

%nodefaultctor API::PhysicalInterface;
%nodefaultdtor API::PhysicalInterface;

namespace API {

class PhysicalInterface : public AbstractObject {
 public:
  TrellimondServer* GetTrellimondServer();
  int IdGet() const;
  std::string NameGet() const;
  API::PhysicalInterfaceType TypeGet() const;
  std::string MacAddressGet() const;
  std::vector<API::TrellimondInterface*> TrellimondInterfaceGet();
  size_t TrellimondInterfaceCountGet() const;
  API::LinkStatus LinkStatusGet() const;
  API::LinkType LinkTypeGet() const;
  std::string VendorNameGet() const;
  std::string ProductNameGet() const;
};

}  // namespace API
