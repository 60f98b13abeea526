// The traffic port (TrellimondPort): where it lives, its MDL, start and stop,
// its capabilities, its layer-2, layer-2.5 and layer-3 slots, its child
// families and its result objects.
//
// The children's own classes are declared here only as far as the port needs
// them: name and bases, no methods. Their Python functions come with the
// parts of the children themselves.

%{
#include "api/base/capability.h"
#include "api/layers/ethernet_configuration.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "api/layers/layer25_configuration.h"
#include "api/layers/layer2_configuration.h"
#include "api/layers/layer3_configuration.h"
#include "api/layers/pppoe_client.h"
#include "api/layers/vlan_tag.h"
#include "api/rx/capture_raw_packet.h"
#include "api/rx/latency_basic.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/out_of_sequence.h"
#include "api/rx/trigger_basic.h"
#include "api/rx/trigger_size_distribution.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_snapshot.h"
#include "api/server/trellimond_server.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_multi_client.h"
#include "api/tcp/http_multi_server.h"
#include "api/tcp/http_server.h"
#include "api/tcp/tcp_tunnel.h"
#include "api/tcp/telnet_client.h"
#include "api/tx/stream.h"

// The unsigned 32-bit type as scripts see it in error texts.
typedef unsigned int u_int32;
%}

// Objects of the tree: created and destroyed by their owners only.
%nodefaultctor API::TrellimondPort;
%nodefaultdtor API::TrellimondPort;
%nodefaultctor API::HTTPServer;
%nodefaultdtor API::HTTPServer;
%nodefaultctor API::HTTPClient;
%nodefaultdtor API::HTTPClient;
%nodefaultctor API::HTTPMultiServer;
%nodefaultdtor API::HTTPMultiServer;
%nodefaultctor API::HTTPMultiClient;
%nodefaultdtor API::HTTPMultiClient;
%nodefaultctor API::TelnetClient;
%nodefaultdtor API::TelnetClient;
%nodefaultctor API::TCPTunnel;
%nodefaultdtor API::TCPTunnel;
%nodefaultctor API::Stream;
%nodefaultdtor API::Stream;

namespace API {

// The port's children (their own functions come with their subsystems).
class HTTPServer : public AbstractObject {};
class HTTPClient : public SchedulableObject, public GroupSchedulableObject {};
class HTTPMultiServer : public AbstractObject {};
class HTTPMultiClient : public AbstractObject {};
class TelnetClient : public AbstractObject {};
class TCPTunnel : public AbstractObject {};

class TrellimondPort : public AbstractObject {
 public:
  API::TrellimondInterface* GetTrellimondInterface();
  API::TrellimondServer* ServerGet();
  std::string InterfaceNameGet() const;
  int64_t InterfaceSpeedGet() const;
  int InterfaceSwitchIdGet() const;

  u_int32 MDLMaximumGet() const;
  u_int32 MDLGet() const;
  void MDLSet(u_int32 mdl);

  API::EthernetConfiguration* Layer2EthIISet();
  API::EthernetConfiguration* Layer2EthIIGet();
  API::VLANTag* Layer25VlanAdd();
  std::vector<API::VLANTag*> Layer25VlanGet();
  void Layer25VlanRemove(API::VLANTag& tag);
  API::PPPoEClient* Layer25PPPoEAdd();
  std::vector<API::PPPoEClient*> Layer25PPPoEGet();
  void Layer25PPPoERemove(API::PPPoEClient& client);
  API::IPv4Configuration* Layer3IPv4Set();
  API::IPv4Configuration* Layer3IPv4Get();
  API::IPv6Configuration* Layer3IPv6Set();
  API::IPv6Configuration* Layer3IPv6Get();

  void Start();
  void Stop();

  API::TrellimondPortResultSnapshot* ResultGet();
  API::TrellimondPortResultHistory* ResultHistoryGet();
  void ResultClear();

  API::HTTPServer* ProtocolHttpServerAdd();
  std::vector<API::HTTPServer*> ProtocolHttpServerGet();
  void ProtocolHttpServerRemove(API::HTTPServer& server);
  API::HTTPClient* ProtocolHttpClientAdd();
  std::vector<API::HTTPClient*> ProtocolHttpClientGet();
  void ProtocolHttpClientRemove(API::HTTPClient& client);
  API::HTTPMultiServer* ProtocolHttpMultiServerAdd();
  std::vector<API::HTTPMultiServer*> ProtocolHttpMultiServerGet();
  void ProtocolHttpMultiServerRemove(API::HTTPMultiServer& server);
  API::HTTPMultiClient* ProtocolHttpMultiClientAdd();
  std::vector<API::HTTPMultiClient*> ProtocolHttpMultiClientGet();
  void ProtocolHttpMultiClientRemove(API::HTTPMultiClient& client);
  API::TCPTunnel* TunnelTcpAdd();
  std::vector<API::TCPTunnel*> TunnelTcpGet();
  void TunnelTcpRemove(API::TCPTunnel& tunnel);
  API::TelnetClient* ProtocolTelnetClientAdd();
  std::vector<API::TelnetClient*> ProtocolTelnetClientGet();
  void ProtocolTelnetClientRemove(API::TelnetClient& client);
  API::Stream* TxStreamAdd();
  std::vector<API::Stream*> TxStreamGet();
  void TxStreamRemove(API::Stream& stream);
  API::TriggerBasic* RxTriggerBasicAdd();
  std::vector<API::TriggerBasic*> RxTriggerBasicGet();
  void RxTriggerBasicRemove(API::TriggerBasic& trigger);
  API::TriggerSizeDistribution* RxTriggerSizeDistributionAdd();
  std::vector<API::TriggerSizeDistribution*> RxTriggerSizeDistributionGet();
  void RxTriggerSizeDistributionRemove(API::TriggerSizeDistribution& trigger);
  API::LatencyBasic* RxLatencyBasicAdd();
  std::vector<API::LatencyBasic*> RxLatencyBasicGet();
  void RxLatencyBasicRemove(API::LatencyBasic& latency);
  API::LatencyDistribution* RxLatencyDistributionAdd();
  std::vector<API::LatencyDistribution*> RxLatencyDistributionGet();
  void RxLatencyDistributionRemove(API::LatencyDistribution& latency);
  API::OutOfSequence* RxOutOfSequenceBasicAdd();
  std::vector<API::OutOfSequence*> RxOutOfSequenceBasicGet();
  void RxOutOfSequenceBasicRemove(API::OutOfSequence& detector);
  API::CaptureRawPacket* RxCaptureBasicAdd();
  std::vector<API::CaptureRawPacket*> RxCaptureBasicGet();
  void RxCaptureBasicRemove(API::CaptureRawPacket& capture);
};

}  // namespace API

// The capability operations fill the port's capability list on first use,
// which the API does through a non-const port; scripts see them as const
// methods, as they change nothing that a script can observe.
%extend API::TrellimondPort {
  std::vector<API::Capability*> CapabilityListGet() const {
    return const_cast<API::TrellimondPort*>($self)->CapabilityListGet();
  }
  API::Capability* CapabilityGetByName(std::string const& name) const {
    return const_cast<API::TrellimondPort*>($self)->CapabilityGetByName(name);
  }
  bool CapabilityIsSupported(std::string const& name) const {
    return const_cast<API::TrellimondPort*>($self)->CapabilityIsSupported(name);
  }
}
