// Every API class that crosses the binding, declared ahead of the parts that
// define its Python functions, so that any part may name any class.

namespace API {
class AbstractObject;
class AbstractRefreshableResult;
class Capability;
class CapabilityValue;
class DataRate;
class DataSize;
class Duration;
class GroupSchedulableObject;
class PacketDump;
class PhysicalInterface;
class SchedulableObject;
class Schedule;
class ScheduleGroup;
class ServiceInfo;
class Trellimond;
class TrellimondInterface;
class TrellimondPort;
class TrellimondPortResultData;
class TrellimondPortResultHistory;
class TrellimondPortResultRxData;
class TrellimondPortResultSnapshot;
class TrellimondServer;
class TrellimondServerServiceInfo;
class User;
}  // namespace API

// The port's configurations and children.
namespace API {
class CaptureRawPacket;
class EthernetConfiguration;
class HTTPClient;
class HTTPMultiClient;
class HTTPMultiServer;
class HTTPServer;
class IPv4Configuration;
class IPv6Configuration;
class LatencyBasic;
class LatencyDistribution;
class Layer25Configuration;
class Layer2Configuration;
class Layer3Configuration;
class OutOfSequence;
class PPPoEClient;
class Stream;
class TCPTunnel;
class TelnetClient;
class TriggerBasic;
class TriggerSizeDistribution;
class VLANTag;
}  // namespace API

// Streams, frames, their tags, modifiers and results.
namespace API {
class AbstractModifier;
class Frame;
class FrameFieldModifier;
class FrameFieldModifierIncremental;
class FrameFieldModifierRandom;
class FrameResultData;
class FrameResultHistory;
class FrameResultSnapshot;
class FrameSizeModifier;
class FrameSizeModifierGrowing;
class FrameSizeModifierRandom;
class FrameSizeModifierResultSnapshot;
class FrameTag;
class FrameTagFormat;
class FrameTagMetrics;
class FrameTagTx;
class MultipleBurstModifier;
class NormalDistributionTimingModifier;
class StreamGrowingSizeModifier;
class StreamRandomSizeModifier;
class StreamResultData;
class StreamResultHistory;
class StreamResultSnapshot;
class StreamRuntimeStatus;
}  // namespace API

// The receive analysers' bases, tags, results and captured frames.
namespace API {
class Capture;
class CapturedFrame;
class CaptureResultSnapshot;
class FrameTagRx;
class Latency;
class LatencyBasicResultData;
class LatencyBasicResultHistory;
class LatencyBasicResultSnapshot;
class LatencyDistributionResultData;
class LatencyDistributionResultHistory;
class LatencyDistributionResultSnapshot;
class OutOfSequenceResultData;
class OutOfSequenceResultHistory;
class OutOfSequenceResultSnapshot;
class Rx;
class TaggedRx;
class Trigger;
class TriggerBasicResultData;
class TriggerBasicResultHistory;
class TriggerBasicResultSnapshot;
class TriggerSizeDistributionResultSnapshot;
}  // namespace API

// The layer configurations' own children: PPP and its protocols, the DHCP
// clients with their session information, and the ICMP, IGMP and MLD
// protocols of the layer-3 configurations with their sessions, counters and
// schedules.
namespace API {
class CHAPProtocol;
class DHCPv4Protocol;
class DHCPv4SessionInfo;
class DHCPv6Protocol;
class DHCPv6SessionInfo;
class ICMPEchoSession;
class ICMPEchoSessionInfo;
class ICMPProtocol;
class ICMPv6EchoSession;
class ICMPv6EchoSessionInfo;
class ICMPv6Protocol;
class IGMPMemberSession;
class IGMPMemberSessionInfo;
class IGMPProtocol;
class IGMPProtocolInfo;
class IGMPv1MemberSession;
class IGMPv2MemberSession;
class IGMPv3MemberSession;
class IPv4CPProtocol;
class IPv6CPProtocol;
class MLDMulticastListenerSession;
class MLDMulticastListenerSessionInfo;
class MLDProtocol;
class MLDProtocolInfo;
class MLDv1MulticastListenerSession;
class MLDv1StartListening;
class MLDv1StopListening;
class MLDv2IPMulticastListen;
class MLDv2MulticastListenerSession;
class PAPProtocol;
class PPPAuthProtocol;
class PPPNetworkControlProtocol;
class PPPProtocol;
}  // namespace API

// The hub and its mobile agents, as the root names them.
namespace API {
class Assemblarium;
class Wandernode;
}  // namespace API

// Enumerations that cross the binding as Python ints. Declared opaque: their
// enumerators are the module constants of constants.i, installed once.
namespace API {
enum IGMPVersion : uint8_t;
enum LinkStatus : int;
enum LinkType : int;
enum LogLevel : int;
enum MLDVersion : uint8_t;
enum MulticastSourceFilter : uint8_t;
enum PhysicalInterfaceType : int;
enum ScheduleGroupStatus : int;
enum TimeUnit : int;
}  // namespace API

// The C++ classes of the port, its configurations, children, results and
// packet dumps, complete ahead of the lists that hold them (the lists' checks
// need to know their bases).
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
#include "api/server/packet_dump.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_data.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "api/server/trellimond_port_result_snapshot.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_multi_client.h"
#include "api/tcp/http_multi_server.h"
#include "api/tcp/http_server.h"
#include "api/tcp/tcp_tunnel.h"
#include "api/tcp/telnet_client.h"
#include "api/tx/stream.h"
%}
