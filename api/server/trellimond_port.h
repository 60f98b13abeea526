#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_H_

// One traffic endpoint on a test interface (see the class comment). Its
// children are kept in its private record; finalising the port finalises
// them in a fixed order (capabilities first, result snapshot last) before
// "Port.Destroy" is sent.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class TrellimondPort;
class TrellimondInterface;
class TrellimondServer;
class TrellimondPortResultSnapshot;
class TrellimondPortResultHistory;
class Capability;
class Layer2Configuration;
class EthernetConfiguration;
class VLANTag;
class PPPoEClient;
class Layer3Configuration;
class IPv4Configuration;
class IPv6Configuration;
class HTTPServer;
class HTTPClient;
class HTTPMultiServer;
class HTTPMultiClient;
class TelnetClient;
class TCPTunnel;
class Stream;
class TriggerBasic;
class TriggerSizeDistribution;
class LatencyBasic;
class LatencyDistribution;
class OutOfSequence;
class CaptureRawPacket;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TrellimondPort, "class API::TrellimondPort")

namespace API {

/// One traffic port on a test interface: it stands for a port object on the
/// server, created with "Port.Create" by TrellimondInterface.PortCreate()
/// (or the server's PortCreate()) and removed with "Port.Destroy" by
/// PortDestroy() or when its server is removed. The port owns everything
/// that configures or uses it: its layer-2, layer-2.5 and layer-3
/// configuration, streams, receive analysers, TCP and HTTP applications, TCP
/// tunnels, its capabilities and its receive results; destroying the port
/// destroys them all.
///
/// The port keeps none of its settings: every getter asks the server. Every
/// call that talks to the server raises the API exception of the error the
/// server reports (ConfigError and its kin) and TrellimondServerUnreachable
/// once the connection is lost.
class TrellimondPort : public AbstractObject,
                       public Quorvane::RPC::ClientObject<TrellimondPort>,
                       public proxy::Proxiable<TrellimondPort> {
  TRELLIMOND_OBJECT_TYPE(TrellimondPort)

 public:
  // Creates the port on `interface` (its parent and client giver): sends
  // "Port.Create" with the interface's id and the client identification
  // "user@host", and takes the id of the reply. Throws what the command
  // throws, and TechnicalError when the reply carries no usable id; no port
  // remains then. Only TrellimondInterface::PortCreate constructs ports.
  explicit TrellimondPort(TrellimondInterface* interface);
  // Releases the private record when Finalize has not run. noexcept: it
  // overrides the non-throwing destructors of the client-object interfaces.
  ~TrellimondPort() noexcept override;

  // --- Where the port lives --------------------------------------------------

  /// The test interface on which the port was created. Sends nothing.
  ///
  /// :return: the test interface (borrowed: owned by its physical
  ///     interface)
  /// :rtype: TrellimondInterface
  TrellimondInterface* GetTrellimondInterface() const;
  /// The server of the port's test interface. Sends nothing.
  ///
  /// :return: the server (borrowed: owned by the root)
  /// :rtype: TrellimondServer
  TrellimondServer* ServerGet() const;
  /// The name of the port's test interface, such as "trunk-1-1". Sends
  /// nothing.
  ///
  /// :return: the interface name
  /// :rtype: str
  std::string InterfaceNameGet() const;
  /// The speed of the port's test interface, asked on every call
  /// (TrellimondInterface.SpeedGet()).
  ///
  /// :return: bits per second (1000000000, without asking, when the server
  ///     lacks "Interface.GetSpeed")
  /// :rtype: int
  int64_t InterfaceSpeedGet() const;
  /// The id of the switch of the port's test interface, asked on every call
  /// (TrellimondInterface.SwitchIdGet()).
  ///
  /// :return: the switch id (1, without asking, when the server lacks
  ///     "Interface.GetSwitchId")
  /// :rtype: int
  int InterfaceSwitchIdGet() const;

  // --- Settings and actions (one remote command each) ------------------------

  /// The port's maximum frame size (MDL), asked of the server at each call
  /// ("Port.GetMDL").
  ///
  /// :return: the MDL in bytes
  /// :rtype: int
  uint32_t MDLGet() const;
  /// The largest MDL the port accepts, asked of the server at each call
  /// ("Port.GetMaximumMDL").
  ///
  /// :return: the largest MDL in bytes
  /// :rtype: int
  uint32_t MDLMaximumGet() const;
  /// Sets the port's maximum frame size (MDL) ("Port.SetMDL"). The library
  /// does not check the value: the server judges it.
  ///
  /// :param mdl: the MDL in bytes, from 64 up to MDLMaximumGet()
  /// :raises ConfigError: when the server refuses the value
  void MDLSet(uint32_t mdl);
  /// Starts the port on the server ("Port.Start").
  /// TrellimondServer.PortsStart() starts several ports with one command.
  void Start();
  /// Stops the port on the server ("Port.Stop").
  /// TrellimondServer.PortsStop() stops several ports with one command.
  void Stop();

  // --- Results ---------------------------------------------------------------

  /// The port's receive counters: one snapshot object per port, created and
  /// refreshed ("Port.GetCounters") on the first call, then refreshed only
  /// on request (its Refresh(), or in batches). Nothing is kept when the
  /// first refresh fails.
  ///
  /// :return: the snapshot (borrowed: owned by the port)
  /// :rtype: TrellimondPortResultSnapshot
  TrellimondPortResultSnapshot* ResultGet();
  /// The port's history of receive counters per sampling interval: one
  /// history object per port, created and refreshed
  /// ("Port.GetHistoryCounters") on the first call, then refreshed only on
  /// request. Nothing is kept when the first refresh fails.
  ///
  /// :return: the history (borrowed: owned by the port)
  /// :rtype: TrellimondPortResultHistory
  TrellimondPortResultHistory* ResultHistoryGet();
  /// Resets the port's counters on the server ("Port.ResetCounters"), then,
  /// once the server has accepted, empties the history's samples and clears
  /// the snapshot (handles of the old samples and counter views then raise
  /// ReferenceError). Results not asked for yet are not created. When the
  /// server refuses, the kept results stay as they were.
  ///
  /// :raises ConfigError: (or another API exception) when the server
  ///     refuses
  void ResultClear();

  // --- Capabilities ----------------------------------------------------------

  /// What the port can do. The list is built on the first call of any of
  /// the three capability functions, from "Port.CapabilitiesGet" where the
  /// server offers it and from defaults derived from the server's version,
  /// series and interface type, and kept. A failed build keeps nothing, and
  /// the next call tries again.
  ///
  /// :return: a new list of the capabilities (each borrowed: owned by the
  ///     port)
  /// :rtype: CapabilityList
  /// :raises TrellimondAPIException: the API exception of an error that the
  ///     server reports while the list is built
  /// :raises RuntimeError: when the server's version text has a part that is
  ///     no number, or its capability reply is malformed
  std::vector<Capability*> CapabilityListGet();
  /// The capability of that name (exact), from the list of
  /// CapabilityListGet().
  ///
  /// :param name: the capability's name, such as "IPv4"
  /// :return: the first capability of that name (borrowed: owned by the
  ///     port)
  /// :rtype: Capability
  /// :raises ConfigError: "Unsupported config: Capability <name> is not
  ///     available!" when there is none
  /// :raises TrellimondAPIException: as CapabilityListGet() while the list
  ///     is built
  Capability* CapabilityGetByName(const std::string& name);
  /// Whether the port has the capability of that name (exact) and it is set:
  /// a true boolean, an integer above 0 or a non-empty text.
  ///
  /// :param name: the capability's name, such as "IPv4"
  /// :return: True when it is present and set; False otherwise
  /// :rtype: bool
  /// :raises TrellimondAPIException: as CapabilityListGet() while the list
  ///     is built
  bool CapabilityIsSupported(const std::string& name);

  // --- Children ----------------------------------------------------------------
  //
  // Add operations construct the child with the port as parent (the child's
  // constructor creates its remote counterpart where it has one), initialise
  // it and append it; errors propagate and add nothing. Get operations return
  // the kind's children in creation order. Remove operations finalise and
  // delete the given child; a child this port does not hold is ignored.

  /// Sets the port's layer 2 to Ethernet II. Sends nothing: the
  /// configuration's own setters talk to the server. The layer 2 is set once
  /// and stays as long as the port.
  ///
  /// :return: the Ethernet configuration (borrowed: owned by the port)
  /// :rtype: EthernetConfiguration
  /// :raises ConfigError: "Layer 2 already set" when the port has a layer 2
  EthernetConfiguration* Layer2EthIISet();
  /// The port's Ethernet II layer 2. Sends nothing.
  ///
  /// :return: the Ethernet configuration (borrowed: owned by the port)
  /// :rtype: EthernetConfiguration
  /// :raises ConfigError: "Layer 2 not set" when the port has no layer 2,
  ///     or when its layer 2 is not Ethernet II
  EthernetConfiguration* Layer2EthIIGet() const;

  /// Adds an IEEE 802.1Q VLAN tag to the port's tag stack on the server
  /// ("VLAN.AddVLANTag"). Nothing is kept after a failure.
  ///
  /// :return: the new tag (borrowed: owned by the port)
  /// :rtype: VLANTag
  /// :raises ConfigError: "Layer 2 not set" when the port has no layer 2; or
  ///     when the server refuses
  VLANTag* Layer25VlanAdd();
  /// The port's VLAN tags, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: Layer25VlanList
  std::vector<VLANTag*> Layer25VlanGet() const;
  /// Removes one of the port's VLAN tags; its handle then raises
  /// ReferenceError. Sends nothing: the tag stays configured on the server. One
  /// that this port does not hold changes nothing.
  ///
  /// :param tag: the VLANTag to remove
  void Layer25VlanRemove(VLANTag& tag);
  /// Adds a PPPoE client to the port and creates it on the server
  /// ("PPPoE.Client.Create"). Nothing is kept after a failure.
  ///
  /// :return: the new PPPoEClient (borrowed: owned by the port)
  /// :rtype: PPPoEClient
  /// :raises ConfigError: "Layer 2 not set" when the port has no layer 2; or
  ///     when the server refuses
  PPPoEClient* Layer25PPPoEAdd();
  /// The port's PPPoE clients, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: Layer25PPPoEList
  std::vector<PPPoEClient*> Layer25PPPoEGet() const;
  /// Removes one of the port's PPPoE clients; its handle then raises
  /// ReferenceError. Sends nothing: the client lives on the server as long as
  /// the port. One that this port does not hold changes nothing.
  ///
  /// :param client: the PPPoEClient to remove
  void Layer25PPPoERemove(PPPoEClient& client);

  /// Sets the port's layer 3 to IPv4 and creates it on the server
  /// ("IPv4.AddIPv4Protocol"). The layer 3 is set once, in either family,
  /// and stays as long as the port.
  ///
  /// :return: the IPv4 configuration (borrowed: owned by the port)
  /// :rtype: IPv4Configuration
  /// :raises ConfigError: "Layer 2 not set" when the port has no layer 2,
  ///     "Layer 3 already set" when it has a layer 3
  IPv4Configuration* Layer3IPv4Set();
  /// Sets the port's layer 3 to IPv6 and creates it on the server
  /// ("IPv6.AddIPv6Protocol"). The layer 3 is set once, in either family,
  /// and stays as long as the port.
  ///
  /// :return: the IPv6 configuration (borrowed: owned by the port)
  /// :rtype: IPv6Configuration
  /// :raises ConfigError: "Layer 2 not set" when the port has no layer 2,
  ///     "Layer 3 already set" when it has a layer 3
  IPv6Configuration* Layer3IPv6Set();
  /// The port's IPv4 layer 3. Sends nothing.
  ///
  /// :return: the IPv4 configuration (borrowed: owned by the port), or None
  ///     when the port's layer 3 is IPv6
  /// :rtype: IPv4Configuration
  /// :raises ConfigError: "Layer 3 not set" when the port has no layer 3
  IPv4Configuration* Layer3IPv4Get() const;
  /// The port's IPv6 layer 3. Sends nothing.
  ///
  /// :return: the IPv6 configuration (borrowed: owned by the port), or None
  ///     when the port's layer 3 is IPv4
  /// :rtype: IPv6Configuration
  /// :raises ConfigError: "Layer 3 not set" when the port has no layer 3
  IPv6Configuration* Layer3IPv6Get() const;

  /// Adds an HTTP server to the port and creates it on the server
  /// ("HTTP.Server.Create"). Nothing is kept after a failure.
  ///
  /// :return: the new HTTPServer (borrowed: owned by the port)
  /// :rtype: HTTPServer
  /// :raises ConfigError: (or another API exception) when the server refuses
  HTTPServer* ProtocolHttpServerAdd();
  /// The port's HTTP servers, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: HTTPServerList
  std::vector<HTTPServer*> ProtocolHttpServerGet() const;
  /// Removes one of the port's HTTP servers; its handle then raises
  /// ReferenceError. Sends "HTTP.Server.Destroy" without waiting. One that this
  /// port does not hold changes nothing.
  ///
  /// :param server: the HTTPServer to remove
  void ProtocolHttpServerRemove(HTTPServer& server);
  /// Adds an HTTP client to the port and creates it on the server
  /// ("HTTP.Client.Create"). Nothing is kept after a failure.
  ///
  /// :return: the new HTTPClient (borrowed: owned by the port)
  /// :rtype: HTTPClient
  /// :raises ConfigError: (or another API exception) when the server refuses
  HTTPClient* ProtocolHttpClientAdd();
  /// The port's HTTP clients, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: HTTPClientList
  std::vector<HTTPClient*> ProtocolHttpClientGet() const;
  /// Removes one of the port's HTTP clients; its handle then raises
  /// ReferenceError. Removes its schedules, then sends "HTTP.Client.Destroy"
  /// without waiting. One that this port does not hold changes nothing.
  ///
  /// :param client: the HTTPClient to remove
  void ProtocolHttpClientRemove(HTTPClient& client);
  /// Adds an HTTP multi-server (one server object answering many clients) to
  /// the port and creates it on the server ("HTTP.MultiServer.Create"). Nothing
  /// is kept after a failure.
  ///
  /// :return: the new HTTPMultiServer (borrowed: owned by the port)
  /// :rtype: HTTPMultiServer
  /// :raises ConfigError: (or another API exception) when the server refuses
  HTTPMultiServer* ProtocolHttpMultiServerAdd();
  /// The port's HTTP multi-servers, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: HTTPMultiServerList
  std::vector<HTTPMultiServer*> ProtocolHttpMultiServerGet() const;
  /// Removes one of the port's HTTP multi-servers; its handle then raises
  /// ReferenceError. Sends "HTTP.MultiServer.Destroy" without waiting. One that
  /// this port does not hold changes nothing.
  ///
  /// :param server: the HTTPMultiServer to remove
  void ProtocolHttpMultiServerRemove(HTTPMultiServer& server);
  /// Adds an HTTP multi-client (many HTTP clients driven as one object) to the
  /// port and creates it on the server ("HTTP.MultiClient.Create"). Nothing is
  /// kept after a failure.
  ///
  /// :return: the new HTTPMultiClient (borrowed: owned by the port)
  /// :rtype: HTTPMultiClient
  /// :raises ConfigError: (or another API exception) when the server refuses
  HTTPMultiClient* ProtocolHttpMultiClientAdd();
  /// The port's HTTP multi-clients, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: HTTPMultiClientList
  std::vector<HTTPMultiClient*> ProtocolHttpMultiClientGet() const;
  /// Removes one of the port's HTTP multi-clients; its handle then raises
  /// ReferenceError. Sends "HTTP.MultiClient.Destroy" without waiting. One that
  /// this port does not hold changes nothing.
  ///
  /// :param client: the HTTPMultiClient to remove
  void ProtocolHttpMultiClientRemove(HTTPMultiClient& client);
  /// Adds a Telnet client to the port and creates it on the server
  /// ("Telnet.Client.Create"). Nothing is kept after a failure.
  ///
  /// :return: the new TelnetClient (borrowed: owned by the port)
  /// :rtype: TelnetClient
  /// :raises ConfigError: (or another API exception) when the server refuses
  TelnetClient* ProtocolTelnetClientAdd();
  /// The port's Telnet clients, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: TelnetClientList
  std::vector<TelnetClient*> ProtocolTelnetClientGet() const;
  /// Removes one of the port's Telnet clients; its handle then raises
  /// ReferenceError. Sends "Telnet.Client.Destroy" without waiting. One that
  /// this port does not hold changes nothing.
  ///
  /// :param client: the TelnetClient to remove
  void ProtocolTelnetClientRemove(TelnetClient& client);
  /// Adds a TCP tunnel, which forwards a TCP port of this machine through the
  /// port, to the port. Sends nothing: the tunnel lives in the library. Nothing
  /// is kept after a failure.
  ///
  /// :return: the new TCPTunnel (borrowed: owned by the port)
  /// :rtype: TCPTunnel
  TCPTunnel* TunnelTcpAdd();
  /// The port's TCP tunnels, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: TCPTunnelList
  std::vector<TCPTunnel*> TunnelTcpGet() const;
  /// Removes one of the port's TCP tunnels; its handle then raises
  /// ReferenceError. Stops its relay first; sends nothing. One that this port
  /// does not hold changes nothing.
  ///
  /// :param tunnel: the TCPTunnel to remove
  void TunnelTcpRemove(TCPTunnel& tunnel);

  /// Adds a transmit stream to the port and creates it on the server
  /// ("Stream.Create"). Nothing is kept after a failure.
  ///
  /// :return: the new Stream (borrowed: owned by the port)
  /// :rtype: Stream
  /// :raises ConfigError: (or another API exception) when the server refuses
  Stream* TxStreamAdd();
  /// The port's transmit streams, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: StreamList
  std::vector<Stream*> TxStreamGet() const;
  /// Removes one of the port's transmit streams; its handle then raises
  /// ReferenceError. Sends "Stream.Destroy" without waiting. One that this port
  /// does not hold changes nothing.
  ///
  /// :param stream: the Stream to remove
  void TxStreamRemove(Stream& stream);

  /// Adds a basic receive trigger, which counts the received frames that match
  /// its filter, to the port and creates it on the server
  /// ("Trigger.CreateBasic"). Nothing is kept after a failure.
  ///
  /// :return: the new TriggerBasic (borrowed: owned by the port)
  /// :rtype: TriggerBasic
  /// :raises ConfigError: (or another API exception) when the server refuses
  TriggerBasic* RxTriggerBasicAdd();
  /// The port's basic receive triggers, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: TriggerBasicList
  std::vector<TriggerBasic*> RxTriggerBasicGet() const;
  /// Removes one of the port's basic receive triggers; its handle then raises
  /// ReferenceError. Sends "Trigger.Destroy" without waiting. One that this
  /// port does not hold changes nothing.
  ///
  /// :param trigger: the TriggerBasic to remove
  void RxTriggerBasicRemove(TriggerBasic& trigger);
  /// Adds a receive trigger that sorts the received frames by their size to the
  /// port and creates it on the server ("SizeDistribution.Create"). Nothing is
  /// kept after a failure.
  ///
  /// :return: the new TriggerSizeDistribution (borrowed: owned by the port)
  /// :rtype: TriggerSizeDistribution
  /// :raises ConfigError: (or another API exception) when the server refuses
  TriggerSizeDistribution* RxTriggerSizeDistributionAdd();
  /// The port's size distribution triggers, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: TriggerSizeDistributionList
  std::vector<TriggerSizeDistribution*> RxTriggerSizeDistributionGet() const;
  /// Removes one of the port's size distribution triggers; its handle then
  /// raises ReferenceError. Sends "SizeDistribution.Destroy" without waiting.
  /// One that this port does not hold changes nothing.
  ///
  /// :param trigger: the TriggerSizeDistribution to remove
  void RxTriggerSizeDistributionRemove(TriggerSizeDistribution& trigger);
  /// Adds a basic latency analyser to the port and creates it on the server
  /// ("Latency.Basic.Create"). Nothing is kept after a failure.
  ///
  /// :return: the new LatencyBasic (borrowed: owned by the port)
  /// :rtype: LatencyBasic
  /// :raises ConfigError: (or another API exception) when the server refuses
  LatencyBasic* RxLatencyBasicAdd();
  /// The port's basic latency analysers, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: LatencyBasicList
  std::vector<LatencyBasic*> RxLatencyBasicGet() const;
  /// Removes one of the port's basic latency analysers; its handle then raises
  /// ReferenceError. Sends "Latency.Basic.Destroy" without waiting. One that
  /// this port does not hold changes nothing.
  ///
  /// :param latency: the LatencyBasic to remove
  void RxLatencyBasicRemove(LatencyBasic& latency);
  /// Adds a latency distribution analyser to the port, creates it on the server
  /// ("Latency.Tracker.Create") and reads its range. Nothing is kept after a
  /// failure.
  ///
  /// :return: the new LatencyDistribution (borrowed: owned by the port)
  /// :rtype: LatencyDistribution
  /// :raises ConfigError: (or another API exception) when the server refuses
  LatencyDistribution* RxLatencyDistributionAdd();
  /// The port's latency distribution analysers, in creation order. Sends
  /// nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: LatencyDistributionList
  std::vector<LatencyDistribution*> RxLatencyDistributionGet() const;
  /// Removes one of the port's latency distribution analysers; its handle then
  /// raises ReferenceError. Sends "Latency.Tracker.Destroy" without waiting.
  /// One that this port does not hold changes nothing.
  ///
  /// :param latency: the LatencyDistribution to remove
  void RxLatencyDistributionRemove(LatencyDistribution& latency);
  /// Adds an out-of-sequence detector to the port and creates it on the server
  /// ("OutOfSequence.Create"). Nothing is kept after a failure.
  ///
  /// :return: the new OutOfSequence (borrowed: owned by the port)
  /// :rtype: OutOfSequence
  /// :raises ConfigError: (or another API exception) when the server refuses
  OutOfSequence* RxOutOfSequenceBasicAdd();
  /// The port's out-of-sequence detectors, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: OutOfSequenceList
  std::vector<OutOfSequence*> RxOutOfSequenceBasicGet() const;
  /// Removes one of the port's out-of-sequence detectors; its handle then
  /// raises ReferenceError. Sends "OutOfSequence.Destroy" without waiting. One
  /// that this port does not hold changes nothing.
  ///
  /// :param detector: the OutOfSequence to remove
  void RxOutOfSequenceBasicRemove(OutOfSequence& detector);
  /// Adds a capture of the raw frames the port receives, kept on the server,
  /// and creates it there ("Capture.Add"). Nothing is kept after a failure.
  ///
  /// :return: the new CaptureRawPacket (borrowed: owned by the port)
  /// :rtype: CaptureRawPacket
  /// :raises ConfigError: (or another API exception) when the server refuses
  CaptureRawPacket* RxCaptureBasicAdd();
  /// The port's raw frame captures, in creation order. Sends nothing.
  ///
  /// :return: a new list of them (each borrowed: owned by the port)
  /// :rtype: CaptureRawPacketList
  std::vector<CaptureRawPacket*> RxCaptureBasicGet() const;
  /// Removes one of the port's raw frame captures; its handle then raises
  /// ReferenceError. Sends "Capture.Destroy" without waiting. One that this
  /// port does not hold changes nothing.
  ///
  /// :param capture: the CaptureRawPacket to remove
  void RxCaptureBasicRemove(CaptureRawPacket& capture);

 protected:
  // Registers "Name", "MDL" and "Maximum MDL" (the latter two ask the server
  // whenever a description is printed). Returns true; sends nothing.
  bool Initialize() override;
  // Finalises the children in the fixed order, then sends "Port.Destroy"
  // without waiting. Never throws; returns true.
  bool Finalize() override;

 private:
  void BuildCapabilities();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_TRELLIMOND_PORT_H_
