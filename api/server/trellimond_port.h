#ifndef TRELLIMOND_API_SERVER_TRELLIMOND_PORT_H_
#define TRELLIMOND_API_SERVER_TRELLIMOND_PORT_H_

// One traffic endpoint on a test interface: it stands for a port object on
// the server, created with "Port.Create" when the port is constructed and
// removed with "Port.Destroy" when it is finalised. The port is the parent of
// everything that configures or uses it: its layer-2, layer-2.5 and layer-3
// configuration, streams, receive analysers, TCP and HTTP applications, TCP
// tunnels, its capability list and its receive results.
//
// The port caches none of its settings: every getter asks the server. Its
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

  // The interface on which the port was created (borrowed).
  TrellimondInterface* GetTrellimondInterface() const;
  // The server that owns that interface (borrowed).
  TrellimondServer* ServerGet() const;
  // A copy of the interface's name.
  std::string InterfaceNameGet() const;
  // The interface's speed (TrellimondInterface::SpeedGet).
  int64_t InterfaceSpeedGet() const;
  // The interface's switch id (TrellimondInterface::SwitchIdGet), narrowed to
  // 32 bits.
  int InterfaceSwitchIdGet() const;

  // --- Settings and actions (one remote command each) ------------------------

  // The maximum frame size ("Port.GetMDL"); the INT32 reply read as unsigned.
  uint32_t MDLGet() const;
  // The largest MDL the port accepts ("Port.GetMaximumMDL").
  uint32_t MDLMaximumGet() const;
  // Sends "Port.SetMDL" with `mdl`'s bits as INT32; the server judges it.
  void MDLSet(uint32_t mdl);
  // "Port.Start" and "Port.Stop".
  void Start();
  void Stop();

  // --- Results ---------------------------------------------------------------

  // The port's snapshot, created (and refreshed once) on the first call;
  // borrowed until the port is finalised. Throws what the first refresh
  // throws; nothing is kept then.
  TrellimondPortResultSnapshot* ResultGet();
  // The port's history, likewise.
  TrellimondPortResultHistory* ResultHistoryGet();
  // Sends "Port.ResetCounters"; when the server accepted it, empties the
  // history's lists and clears the snapshot (results not yet asked for are
  // not created). When the command fails, its error propagates and the local
  // results stay as they were.
  void ResultClear();

  // --- Capabilities ----------------------------------------------------------

  // The port's capabilities (borrowed), built on the first call of any of the
  // three operations from "Port.CapabilitiesGet" when the server offers it
  // and defaults derived from the server's version, series and interface
  // type. Throws what the build throws (remote errors, a malformed reply, a
  // version part that is no number); the list then stays empty and the next
  // call tries again.
  std::vector<Capability*> CapabilityListGet();
  // The first capability named `name` (exact). Throws
  // PrivateExceptions::UnsupportedConfig ("Capability <name> is not
  // available!") when there is none, and what the build throws.
  Capability* CapabilityGetByName(const std::string& name);
  // Whether the capability `name` is present and set: a true boolean, an
  // integer above 0, a non-empty text. False when there is none; other
  // errors of the build propagate.
  bool CapabilityIsSupported(const std::string& name);

  // --- Children ----------------------------------------------------------------
  //
  // Add operations construct the child with the port as parent (the child's
  // constructor creates its remote counterpart), initialise it and append it;
  // errors propagate and add nothing. Get operations return the kind's
  // children in creation order (borrowed). Remove operations finalise and
  // delete the given child; a child this port does not hold is ignored.

  // Sets the single layer-2 configuration. Throws
  // PrivateExceptions::Layer2AlreadySet when one is set.
  EthernetConfiguration* Layer2EthIISet();
  // Throws PrivateExceptions::Layer2NotSet when no layer 2 is set,
  // PrivateExceptions::Layer2EthIINotSet when it is of another class.
  EthernetConfiguration* Layer2EthIIGet() const;

  // VLAN tags and PPPoE clients need a layer 2: Add throws
  // PrivateExceptions::Layer2NotSet otherwise.
  VLANTag* Layer25VlanAdd();
  std::vector<VLANTag*> Layer25VlanGet() const;
  void Layer25VlanRemove(VLANTag& tag);
  PPPoEClient* Layer25PPPoEAdd();
  std::vector<PPPoEClient*> Layer25PPPoEGet() const;
  void Layer25PPPoERemove(PPPoEClient& client);

  // Sets the single layer-3 configuration. Throws
  // PrivateExceptions::Layer2NotSet without a layer 2, then
  // PrivateExceptions::Layer3AlreadySet when a layer 3 (either family) is set.
  IPv4Configuration* Layer3IPv4Set();
  IPv6Configuration* Layer3IPv6Set();
  // The layer-3 configuration of that family, or null when the port has the
  // other family. Throws PrivateExceptions::Layer3NotSet without layer 3.
  IPv4Configuration* Layer3IPv4Get() const;
  IPv6Configuration* Layer3IPv6Get() const;

  HTTPServer* ProtocolHttpServerAdd();
  std::vector<HTTPServer*> ProtocolHttpServerGet() const;
  void ProtocolHttpServerRemove(HTTPServer& server);
  HTTPClient* ProtocolHttpClientAdd();
  std::vector<HTTPClient*> ProtocolHttpClientGet() const;
  void ProtocolHttpClientRemove(HTTPClient& client);
  HTTPMultiServer* ProtocolHttpMultiServerAdd();
  std::vector<HTTPMultiServer*> ProtocolHttpMultiServerGet() const;
  void ProtocolHttpMultiServerRemove(HTTPMultiServer& server);
  HTTPMultiClient* ProtocolHttpMultiClientAdd();
  std::vector<HTTPMultiClient*> ProtocolHttpMultiClientGet() const;
  void ProtocolHttpMultiClientRemove(HTTPMultiClient& client);
  TelnetClient* ProtocolTelnetClientAdd();
  std::vector<TelnetClient*> ProtocolTelnetClientGet() const;
  void ProtocolTelnetClientRemove(TelnetClient& client);
  TCPTunnel* TunnelTcpAdd();
  std::vector<TCPTunnel*> TunnelTcpGet() const;
  void TunnelTcpRemove(TCPTunnel& tunnel);

  Stream* TxStreamAdd();
  std::vector<Stream*> TxStreamGet() const;
  void TxStreamRemove(Stream& stream);

  TriggerBasic* RxTriggerBasicAdd();
  std::vector<TriggerBasic*> RxTriggerBasicGet() const;
  void RxTriggerBasicRemove(TriggerBasic& trigger);
  TriggerSizeDistribution* RxTriggerSizeDistributionAdd();
  std::vector<TriggerSizeDistribution*> RxTriggerSizeDistributionGet() const;
  void RxTriggerSizeDistributionRemove(TriggerSizeDistribution& trigger);
  LatencyBasic* RxLatencyBasicAdd();
  std::vector<LatencyBasic*> RxLatencyBasicGet() const;
  void RxLatencyBasicRemove(LatencyBasic& latency);
  LatencyDistribution* RxLatencyDistributionAdd();
  std::vector<LatencyDistribution*> RxLatencyDistributionGet() const;
  void RxLatencyDistributionRemove(LatencyDistribution& latency);
  OutOfSequence* RxOutOfSequenceBasicAdd();
  std::vector<OutOfSequence*> RxOutOfSequenceBasicGet() const;
  void RxOutOfSequenceBasicRemove(OutOfSequence& detector);
  CaptureRawPacket* RxCaptureBasicAdd();
  std::vector<CaptureRawPacket*> RxCaptureBasicGet() const;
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
