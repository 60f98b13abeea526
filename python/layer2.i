// The layer-2 and layer-2.5 configuration of a port: the bases
// Layer2Configuration and Layer25Configuration, the Ethernet configuration
// with its MAC address and encoding (and the encoding's two conversions),
// and VLAN tags. The port creates them (ports.i) and owns them; handles are
// borrowed. The PPPoE client, the other layer-2.5 configuration, is in
// pppoe.i.

%{
#include "api/layers/ethernet_configuration.h"
#include "api/layers/ethernet_encoding.h"
#include "api/layers/layer25_configuration.h"
#include "api/layers/layer2_configuration.h"
#include "api/layers/vlan_tag.h"
%}

// Objects of the tree: created and destroyed by their owners only.
%nodefaultctor API::Layer2Configuration;
%nodefaultdtor API::Layer2Configuration;
%nodefaultctor API::EthernetConfiguration;
%nodefaultdtor API::EthernetConfiguration;
%nodefaultctor API::Layer25Configuration;
%nodefaultdtor API::Layer25Configuration;
%nodefaultctor API::VLANTag;
%nodefaultdtor API::VLANTag;

namespace API {

// An encoding crosses as a Python int (EthernetEncoding_SNAP, _DIX).
enum EthernetEncoding : int;

std::string ConvertEthernetEncodingToString(EthernetEncoding encoding);
EthernetEncoding ParseEthernetEncoding(std::string text);

class Layer2Configuration : public AbstractObject {
 public:
  API::TrellimondPort* PortGet();
  virtual void AddressSet(std::string const& address) = 0;
  virtual std::string AddressGet() const = 0;
};

class EthernetConfiguration : public Layer2Configuration {
 public:
  void AddressSet(std::string const& address);
  std::string AddressGet() const;
  API::EthernetEncoding TypeGet() const;
  void TypeSet(API::EthernetEncoding encoding);
  void MacSet(std::string const& mac);
  std::string MacGet() const;
  static bool IsValidMacAddress(std::string const& text);
};

class Layer25Configuration : public AbstractObject {
 public:
  API::TrellimondPort* PortGet();
};

class VLANTag : public Layer25Configuration {
 public:
  int32_t ProtocolIDGet() const;
  void ProtocolIDSet(int32_t protocol_id);
  void IDSet(int32_t id);
  int32_t IDGet() const;
  void PrioritySet(int32_t priority);
  int32_t PriorityGet() const;
  void DropEligibleSet(bool drop_eligible);
  bool DropEligibleGet() const;
};

}  // namespace API
