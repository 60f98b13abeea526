// The IPv6 configuration of a port: manual, autoconfigured, DHCPv6 and
// link-local addresses, the gateway and the advertised routers, stateless
// autoconfiguration, neighbour resolution, source address selection and the
// protocols on top of it. The port creates it (ports.i) and owns it; handles
// are borrowed. Its base, Layer3Configuration, is in ipv4.i.
//
// The ICMPv6 and MLD protocol objects that the configuration hands out are
// declared with their Python functions in icmp.i and mld.i.

%{
#include "api/layers/dhcpv6_protocol.h"
#include "api/layers/ipv6_configuration.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/multicast/mld_protocol.h"
%}

%nodefaultctor API::IPv6Configuration;
%nodefaultdtor API::IPv6Configuration;

namespace API {

class IPv6Configuration : public Layer3Configuration {
 public:
  void IpManualAdd(std::string const& address);
  void IpManualRemove(std::string const& address);
  void IpManualClear();
  std::vector<std::string> IpManualGet() const;
  std::vector<std::string> IpStatelessGet() const;
  std::vector<std::string> IpDhcpGet() const;
  void GatewaySet(std::string const& gateway);
  std::string GatewayGet() const;
  std::vector<std::string> GatewayAdvertisedGet() const;
  std::string IpLinkLocalGet() const;
  void StatelessAutoconfiguration();
  void StatelessAutoconfigurationAsync();
  std::string NeighborDiscovery(std::string const& address);
  std::string Resolve(std::string const& address);
  std::string SelectSourceAddressFor(std::string const& destination);
  API::ICMPv6Protocol* ProtocolIcmpGet();
  API::DHCPv6Protocol* ProtocolDhcpGet();
  API::MLDProtocol* ProtocolMldGet();
  static bool IsValidLayer3Address(std::string const& text);
};

}  // namespace API
