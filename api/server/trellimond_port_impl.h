#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_IMPL_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_IMPL_H_

// The private record of a TrellimondPort, shared by the sources that
// implement the port (trellimond_port.cc: the port itself and its results;
// trellimond_port_children.cc: its children; trellimond_port_capabilities.cc:
// its capabilities). Not part of the API.
//
// Thread-safety: not thread-safe (caller's thread), as the port.

#include <vector>

#include "api/base/child_object.h"
#include "api/server/port_capability_table.h"
#include "api/server/trellimond_port.h"

namespace API {

// The fields are in the order that fixes the order of finalisation: Release
// (and so the destructor) releases them from the last to the first
// (capabilities first, the result snapshot last), each list front to back.
struct TrellimondPort::Impl {
  Impl(TrellimondPort* owner, TrellimondInterface* on) : port(owner), interface(on) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl();

  // Releases the children and capabilities in that order; the holders and
  // lists are left empty.
  void Release();

  TrellimondPort* port;
  TrellimondInterface* interface;
  ChildObject<TrellimondPortResultSnapshot> result_snapshot;
  ChildObject<TrellimondPortResultHistory> result_history;
  ChildObject<Layer2Configuration> layer2;
  std::vector<ChildObject<VLANTag>> vlan_tags;
  std::vector<ChildObject<PPPoEClient>> pppoe_clients;
  ChildObject<Layer3Configuration> layer3;
  std::vector<ChildObject<HTTPServer>> http_servers;
  std::vector<ChildObject<HTTPClient>> http_clients;
  std::vector<ChildObject<HTTPMultiClient>> http_multi_clients;
  std::vector<ChildObject<HTTPMultiServer>> http_multi_servers;
  std::vector<ChildObject<TelnetClient>> telnet_clients;
  std::vector<ChildObject<TCPTunnel>> tcp_tunnels;
  std::vector<ChildObject<Stream>> streams;
  std::vector<ChildObject<LatencyBasic>> latency_basics;
  std::vector<ChildObject<LatencyDistribution>> latency_distributions;
  std::vector<ChildObject<OutOfSequence>> out_of_sequences;
  std::vector<ChildObject<TriggerBasic>> trigger_basics;
  std::vector<ChildObject<TriggerSizeDistribution>> trigger_size_distributions;
  std::vector<ChildObject<CaptureRawPacket>> captures;
  // The Capability objects point into these records, which therefore
  // outlive them.
  PortCapabilityTable capability_records;
  std::vector<ChildObject<Capability>> capabilities;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_PORT_IMPL_H_
