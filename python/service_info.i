// The texts that identify a server's or a hub's service (ServiceInfo, each
// fetched once and kept), and how the library reached a test server
// (TrellimondServerServiceInfo).

%{
#include "api/server/service_info.h"
#include "api/server/trellimond_server_service_info.h"
%}

%nodefaultctor API::ServiceInfo;
%nodefaultdtor API::ServiceInfo;
%nodefaultctor API::TrellimondServerServiceInfo;
%nodefaultdtor API::TrellimondServerServiceInfo;

namespace API {

class ServiceInfo : public AbstractObject {
};

class TrellimondServerServiceInfo : public ServiceInfo {
 public:
  std::vector<std::string> ManagementIPAddressGet() const;
  std::string ConnectionHostGet() const;
  std::string ConnectionIPAddressGet() const;
  int ConnectionPortNumberGet() const;
};

}  // namespace API

// The getters keep what they fetched, which makes them non-const in the API;
// for scripts they are getters of a const object.
%extend API::ServiceInfo {
  std::string TypeGet() const { return const_cast<API::ServiceInfo*>($self)->TypeGet(); }
  std::string SeriesGet() const { return const_cast<API::ServiceInfo*>($self)->SeriesGet(); }
  std::string VersionGet() const { return const_cast<API::ServiceInfo*>($self)->VersionGet(); }
  std::string MachineIDGet() const { return const_cast<API::ServiceInfo*>($self)->MachineIDGet(); }
  std::string ServiceIDGet() const { return const_cast<API::ServiceInfo*>($self)->ServiceIDGet(); }
}
