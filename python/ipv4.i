// The layer-3 configuration of a port: the base Layer3Configuration and the
// IPv4 configuration with its address, netmask, gateway, address resolution
// and the protocols on top of it. The port creates it (ports.i) and owns it;
// handles are borrowed.
//
// The ICMP and IGMP protocol objects that the configuration hands out are
// declared with their Python functions in icmp.i and igmp.i.

%{
#include "api/layers/dhcpv4_protocol.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/layer3_configuration.h"
#include "api/multicast/icmp_protocol.h"
#include "api/multicast/igmp_protocol.h"
%}

%nodefaultctor API::Layer3Configuration;
%nodefaultdtor API::Layer3Configuration;
%nodefaultctor API::IPv4Configuration;
%nodefaultdtor API::IPv4Configuration;

namespace API {

class Layer3Configuration : public AbstractObject {
 public:
  API::TrellimondPort* PortGet();
  static bool IsValidLayer3Address(std::string const& text);
};

class IPv4Configuration : public Layer3Configuration {
 public:
  API::TrellimondServer* ServerGet();
  API::TrellimondPort* GetTrellimondPort();
  void IpSet(std::string const& address);
  std::string IpGet() const;
  void GatewaySet(std::string const& gateway);
  std::string GatewayGet() const;
  void NetmaskSet(std::string const& netmask);
  std::string NetmaskGet() const;
  std::string ProtocolArp(std::string const& address);
  void ProtocolArpAsync(std::string const& address);
  void ProtocolGratuitousArpRequest();
  void ProtocolGratuitousArpReply();
  std::string Resolve(std::string const& address);
  void ResolveAsync(std::string const& address);
  API::ICMPProtocol* ProtocolIcmpGet();
  API::DHCPv4Protocol* ProtocolDhcpGet();
  API::IGMPProtocol* ProtocolIgmpGet();
  static bool IsValidLayer3Address(std::string const& text);
};

}  // namespace API
