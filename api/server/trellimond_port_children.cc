// The child operations of TrellimondPort (see trellimond_port.h): creating,
// listing and removing the port's configuration, traffic and analysis
// objects. The rest of the port is in trellimond_port.cc.
//
// Every child is held under a ChildObject whose deleter names the holder in
// its pointer form ("API::ChildObject<class API::Stream> *") and finalises
// the child, which removes its remote counterpart where it has one.

#include <vector>

#include "api/base/child_object.h"
#include "api/base/private_exceptions.h"
#include "api/layers/ethernet_configuration.h"
#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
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
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_impl.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_multi_client.h"
#include "api/tcp/http_multi_server.h"
#include "api/tcp/http_server.h"
#include "api/tcp/tcp_tunnel.h"
#include "api/tcp/telnet_client.h"
#include "api/tx/stream.h"

namespace API {

namespace {

// Shared by every CreateChild call in this file, so all child kinds log their holder the same way.
constexpr ChildObjectLogName kLogName = ChildObjectLogName::kHolderPointer;

// Copies the raw pointers in holder order without transferring ownership. A pointer becomes
// invalid once its child is removed from the holders.
template <class T>
std::vector<T*> Borrowed(const std::vector<ChildObject<T>>& holders) {
  std::vector<T*> children;
  children.reserve(holders.size());
  for (const ChildObject<T>& holder : holders) children.push_back(holder.get());
  return children;
}

}  // namespace

// --- Layer 2 ----------------------------------------------------------------

EthernetConfiguration* TrellimondPort::Layer2EthIISet() {
  // A port has at most one layer 2. A second call throws instead of replacing the first, and
  // leaves the existing configuration untouched.
  if (!impl_->layer2.empty()) throw PrivateExceptions::Layer2AlreadySet();
  return CreateChild<EthernetConfiguration, kLogName>(impl_->layer2, this);
}

EthernetConfiguration* TrellimondPort::Layer2EthIIGet() const {
  if (impl_->layer2.empty()) throw PrivateExceptions::Layer2NotSet();
  // The holder stores the Layer2Configuration base, so the cast is what tells Ethernet II apart
  // from any other layer 2 kind.
  auto* ethernet = dynamic_cast<EthernetConfiguration*>(impl_->layer2.get());
  if (ethernet == nullptr) throw PrivateExceptions::Layer2EthIINotSet();
  return ethernet;
}

// --- Layer 2.5: only on top of a layer 2 -------------------------------------

VLANTag* TrellimondPort::Layer25VlanAdd() {
  // VLAN tags need a layer 2 already set. Any number of tags may be added, each kept in its own
  // holder in the order added.
  if (impl_->layer2.empty()) throw PrivateExceptions::Layer2NotSet();
  return CreateChild<VLANTag, kLogName>(impl_->vlan_tags, this);
}

// Returns the tags in the order they were added, as borrowed pointers.
std::vector<VLANTag*> TrellimondPort::Layer25VlanGet() const { return Borrowed(impl_->vlan_tags); }

// The holder is found by the tag's address, so the tag passed in must be one returned by this
// port.
void TrellimondPort::Layer25VlanRemove(VLANTag& tag) { RemoveChild(impl_->vlan_tags, &tag); }

PPPoEClient* TrellimondPort::Layer25PPPoEAdd() {
  // PPPoE clients have the same layer 2 precondition as VLAN tags and may also be added
  // repeatedly.
  if (impl_->layer2.empty()) throw PrivateExceptions::Layer2NotSet();
  return CreateChild<PPPoEClient, kLogName>(impl_->pppoe_clients, this);
}

std::vector<PPPoEClient*> TrellimondPort::Layer25PPPoEGet() const { return Borrowed(impl_->pppoe_clients); }

void TrellimondPort::Layer25PPPoERemove(PPPoEClient& client) { RemoveChild(impl_->pppoe_clients, &client); }

// --- Layer 3: one holder for either family (no dual stack) -------------------

namespace {

// The layer 2 check comes first, so a port with neither layer gets Layer2NotSet rather than a
// layer 3 error. Because IPv4 and IPv6 share one holder, setting either family blocks setting the
// other.
template <class Configuration>
Configuration* SetLayer3(const ChildObject<Layer2Configuration>& layer2, ChildObject<Layer3Configuration>& layer3,
                         TrellimondPort* port) {
  if (layer2.empty()) throw PrivateExceptions::Layer2NotSet();
  if (!layer3.empty()) throw PrivateExceptions::Layer3AlreadySet();
  return CreateChild<Configuration, kLogName>(layer3, port);
}

// Null when the port's layer 3 is of the other family.
template <class Configuration>
Configuration* GetLayer3(const ChildObject<Layer3Configuration>& layer3) {
  // An empty holder throws rather than returning null. A null return therefore means only that the
  // other family is set.
  if (layer3.empty()) throw PrivateExceptions::Layer3NotSet();
  return dynamic_cast<Configuration*>(layer3.get());
}

}  // namespace

// For example, after Layer3IPv4Set a call to Layer3IPv6Set throws Layer3AlreadySet.
IPv4Configuration* TrellimondPort::Layer3IPv4Set() {
  return SetLayer3<IPv4Configuration>(impl_->layer2, impl_->layer3, this);
}

IPv6Configuration* TrellimondPort::Layer3IPv6Set() {
  return SetLayer3<IPv6Configuration>(impl_->layer2, impl_->layer3, this);
}

// After Layer3IPv6Set this returns null without throwing, because the cast fails.
IPv4Configuration* TrellimondPort::Layer3IPv4Get() const { return GetLayer3<IPv4Configuration>(impl_->layer3); }

IPv6Configuration* TrellimondPort::Layer3IPv6Get() const { return GetLayer3<IPv6Configuration>(impl_->layer3); }

// --- Kinds without checks ----------------------------------------------------

// Add, Get and Remove of a kind held in the list `holders` of the record.
#define TRELLIMOND_PORT_CHILD_OPERATIONS(Class, Add, Get, Remove, holders)                             \
  Class* TrellimondPort::Add() { return CreateChild<Class, kLogName>(impl_->holders, this); }         \
  std::vector<Class*> TrellimondPort::Get() const { return Borrowed(impl_->holders); }                \
  void TrellimondPort::Remove(Class& child) { RemoveChild(impl_->holders, &child); }

// Each expansion gives a kind with no preconditions and no count limit, in its own list
// independent of the layer checks above. Get is const yet returns mutable pointers, and Remove
// finds the child by its address.
TRELLIMOND_PORT_CHILD_OPERATIONS(HTTPServer, ProtocolHttpServerAdd, ProtocolHttpServerGet, ProtocolHttpServerRemove,
                                 http_servers)
TRELLIMOND_PORT_CHILD_OPERATIONS(HTTPClient, ProtocolHttpClientAdd, ProtocolHttpClientGet, ProtocolHttpClientRemove,
                                 http_clients)
TRELLIMOND_PORT_CHILD_OPERATIONS(HTTPMultiServer, ProtocolHttpMultiServerAdd, ProtocolHttpMultiServerGet,
                                 ProtocolHttpMultiServerRemove, http_multi_servers)
TRELLIMOND_PORT_CHILD_OPERATIONS(HTTPMultiClient, ProtocolHttpMultiClientAdd, ProtocolHttpMultiClientGet,
                                 ProtocolHttpMultiClientRemove, http_multi_clients)
TRELLIMOND_PORT_CHILD_OPERATIONS(TelnetClient, ProtocolTelnetClientAdd, ProtocolTelnetClientGet,
                                 ProtocolTelnetClientRemove, telnet_clients)
TRELLIMOND_PORT_CHILD_OPERATIONS(TCPTunnel, TunnelTcpAdd, TunnelTcpGet, TunnelTcpRemove, tcp_tunnels)
TRELLIMOND_PORT_CHILD_OPERATIONS(Stream, TxStreamAdd, TxStreamGet, TxStreamRemove, streams)
TRELLIMOND_PORT_CHILD_OPERATIONS(TriggerBasic, RxTriggerBasicAdd, RxTriggerBasicGet, RxTriggerBasicRemove,
                                 trigger_basics)
TRELLIMOND_PORT_CHILD_OPERATIONS(TriggerSizeDistribution, RxTriggerSizeDistributionAdd,
                                 RxTriggerSizeDistributionGet, RxTriggerSizeDistributionRemove,
                                 trigger_size_distributions)
TRELLIMOND_PORT_CHILD_OPERATIONS(LatencyBasic, RxLatencyBasicAdd, RxLatencyBasicGet, RxLatencyBasicRemove,
                                 latency_basics)
TRELLIMOND_PORT_CHILD_OPERATIONS(LatencyDistribution, RxLatencyDistributionAdd, RxLatencyDistributionGet,
                                 RxLatencyDistributionRemove, latency_distributions)
TRELLIMOND_PORT_CHILD_OPERATIONS(OutOfSequence, RxOutOfSequenceBasicAdd, RxOutOfSequenceBasicGet,
                                 RxOutOfSequenceBasicRemove, out_of_sequences)
TRELLIMOND_PORT_CHILD_OPERATIONS(CaptureRawPacket, RxCaptureBasicAdd, RxCaptureBasicGet, RxCaptureBasicRemove,
                                 captures)

#undef TRELLIMOND_PORT_CHILD_OPERATIONS

}  // namespace API
