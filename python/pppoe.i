// The PPPoE client of a port (PPPoEClient) and the PPP layer on top of it
// (PPPProtocol) with its authentication protocols (PAPProtocol,
// CHAPProtocol, base PPPAuthProtocol) and network control protocols
// (IPv4CPProtocol, IPv6CPProtocol, base PPPNetworkControlProtocol). The port
// creates the client (ports.i), the client its PPP object and the PPP object
// the protocols; every handle is borrowed.

%{
#include "api/layers/chap_protocol.h"
#include "api/layers/ipv4cp_protocol.h"
#include "api/layers/ipv6cp_protocol.h"
#include "api/layers/pap_protocol.h"
#include "api/layers/ppp_auth_protocol.h"
#include "api/layers/ppp_network_control_protocol.h"
#include "api/layers/ppp_protocol.h"
#include "api/layers/pppoe_client.h"
#include "api/layers/pppoe_status.h"
%}

// The destroy functions of the two abstract bases convert their argument
// without giving up Python's ownership and destroy nothing that a PPP object
// holds: every handle of such an object is borrowed from the tree, so the
// call is refused (RuntimeError) and the object stays with its owner.
%typemap(in, noblock=1) API::PPPAuthProtocol *self (void *argp = 0, int res = 0),
                        API::PPPNetworkControlProtocol *self (void *argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $descriptor, 0);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  $1 = %reinterpret_cast(argp, $ltype);
  if (!trellimond::IsLiveHandle($input, $1)) {
    trellimond::RaiseDestroyed("$symname", $argnum, "$type");
    SWIG_fail;
  }
  if ($1) {
    if (!trellimond::MayDestroy($input, $1)) {
      trellimond::RefuseDestroy($input, "$symname", "$type");
      SWIG_fail;
    }
    SWIG_ConvertPtr($input, &argp, $descriptor, SWIG_POINTER_DISOWN);
  }
}

%nodefaultctor API::PPPoEClient;
%nodefaultdtor API::PPPoEClient;
%nodefaultctor API::PPPProtocol;
%nodefaultdtor API::PPPProtocol;
%nodefaultctor API::PPPAuthProtocol;
%nodefaultctor API::PAPProtocol;
%nodefaultdtor API::PAPProtocol;
%nodefaultctor API::CHAPProtocol;
%nodefaultdtor API::CHAPProtocol;
%nodefaultctor API::PPPNetworkControlProtocol;
%nodefaultctor API::IPv4CPProtocol;
%nodefaultdtor API::IPv4CPProtocol;
%nodefaultctor API::IPv6CPProtocol;
%nodefaultdtor API::IPv6CPProtocol;

namespace API {

// A status crosses as a Python int (PPPoEStatus_...).
enum PPPoEStatus : int;

std::string ConvertPPPoEStatusToString(PPPoEStatus status);

class PPPoEClient : public Layer25Configuration {
 public:
  API::PPPProtocol* PppGet();
  void ServiceNameSet(std::string const& service_name);
  std::string ServiceNameGet() const;
  int32_t SessionIdGet() const;
  int32_t Start();
  void StartAsync();
  void Terminate();
  API::PPPoEStatus StatusGet() const;
  API::TrellimondServer* ServerGet();
};

class PPPProtocol : public AbstractObject {
 public:
  API::TrellimondPort* PortGet() const;
  API::TrellimondPort* PortGet();
  API::PAPProtocol* AuthProtocolPapAdd();
  std::vector<API::PAPProtocol*> AuthProtocolPapGet();
  API::CHAPProtocol* AuthProtocolChapAdd();
  std::vector<API::CHAPProtocol*> AuthProtocolChapGet();
  API::IPv4CPProtocol* NcpIpcpAdd();
  std::vector<API::IPv4CPProtocol*> NcpIpcpGet();
  API::IPv6CPProtocol* NcpIpv6cpAdd();
  std::vector<API::IPv6CPProtocol*> NcpIpv6cpGet();
};

class PPPAuthProtocol : public AbstractObject {
 public:
  // Refuses to destroy the protocol (see the typemap above).
  virtual ~PPPAuthProtocol();
};

class PAPProtocol : public PPPAuthProtocol {
 public:
  API::PPPProtocol* GetPPPProtocol() const;
  API::PPPProtocol* GetPPPProtocol();
  std::string PeerIDGet() const;
  void PeerIDSet(std::string const& peer_id);
  std::string PasswordGet() const;
  void PasswordSet(std::string const& password);
};

class CHAPProtocol : public PPPAuthProtocol {
 public:
  API::PPPProtocol* GetPPPProtocol() const;
  API::PPPProtocol* GetPPPProtocol();
  void SecretSet(std::string const& secret);
  std::string SecretGet() const;
};

class PPPNetworkControlProtocol : public AbstractObject {
 public:
  // Refuses to destroy the protocol (see the typemap above).
  virtual ~PPPNetworkControlProtocol();
};

class IPv4CPProtocol : public PPPNetworkControlProtocol {
 public:
  std::string IpAddressGet() const;
  void IpAddressSet(std::string const& address);
  std::string IpAddressRemoteGet() const;
  void IpAddressPeerProvided();
  void Open();
  void Close();
};

class IPv6CPProtocol : public PPPNetworkControlProtocol {
 public:
  std::string InterfaceIdentifierGet() const;
  std::string InterfaceIdentifierRemoteGet() const;
  void Open();
  void Close();
};

}  // namespace API

%typemap(in) API::PPPAuthProtocol *self;
%typemap(in) API::PPPNetworkControlProtocol *self;
