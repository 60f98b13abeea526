#ifndef TRELLIMOND_SIM_SERVER_LAYOUT_H_
#define TRELLIMOND_SIM_SERVER_LAYOUT_H_

// What a modelled test server is made of: its physical interfaces with their
// test interfaces, its service texts, the form of the ids it hands out, its
// clock, the traffic that its ports receive besides what streams send and
// its packet dumps record, and the switch between its test interfaces.
// Every field has a default, so ServerLayout() is a complete server: one trunk
// with four test interfaces, one non-trunk and one USB interface.
//
// Thread-safety: a value type.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// The form of the remote ids a server hands out: INT64 or STRING nodes.
enum class IdForm { Integer, Text };

// How the model's time advances: only through ServerModel::advance(), or with
// the steady clock.
enum class ClockMode { Manual, Steady };

// Frames that arrive at a constant rate, their sizes repeating in a cycle.
struct FrameProfile {
  int64_t framesPerSecond = 0;
  std::vector<int32_t> frameSizes;  // bytes, without the frame check sequence
};

struct PhysicalInterfaceLayout {
  std::string type = "trunk";  // "trunk", "nontrunk" or "usb" (other texts test unknown kinds)
  int32_t testInterfaceCount = 1;
  std::string linkStatus = "Online";
  std::string macAddress;  // empty: the model makes one up from the interface's position
  std::string vendorName = "Stand-in Networks";
  std::string productName = "Model Ethernet Adapter";
  int64_t speed = 1000000000;  // "Interface.GetSpeed" of each test interface
  int64_t switchId = 1;        // "Interface.GetSwitchId" of each test interface
  uint32_t defaultMdl = 1518;  // a new port's MDL
  uint32_t maximumMdl = 9216;
};

// The services host that the virtual switch offers besides the ports (a
// DHCPv4 and a DHCPv6 server, an IPv6 router and a PPPoE access
// concentrator; LayerState has its addresses) and how long the protocols
// take on the switch.
struct NetworkServices {
  static constexpr size_t kMaximumDhcpv4Leases = 155;  // 10.0.0.100 to 10.0.0.254
  static constexpr size_t kMaximumDhcpv6Leases = 4096;
  static constexpr size_t kMaximumTextLength = 255;
  static constexpr int64_t kMaximumTime = 3600000000000;  // ns: an hour

  size_t dhcpv4Leases = 100;  // addresses the DHCPv4 server hands out; 0: no server
  size_t dhcpv6Leases = 100;  // the same for DHCPv6
  bool router = true;         // a router that advertises 2001:db8::/64
  bool accessConcentrator = true;
  // A PAP password or CHAP secret that the access concentrator refuses (it
  // accepts every other one, and none at all), and a service name that it
  // does not offer.
  std::string refusedSecret = "wrong-secret";
  std::string refusedServiceName = "wrong-service";
  int64_t leaseTime = 3600000000000;  // ns, of DHCPv4 and DHCPv6 leases
  // ns: one request and its answer between a port and a host on the switch.
  int64_t roundTrip = 1000000;
  // ns until an address that nobody holds is given up (ARP, neighbour discovery).
  int64_t resolutionTimeout = 3000000000;
  int64_t duplicateAddressDetection = 1000000000;  // ns a new IPv6 address stays tentative
  int64_t solicitationTimeout = 12000000000;       // ns of router solicitations before giving up
  int64_t discoveryTimeout = 5000000000;           // ns of PPPoE discovery before giving up
  int64_t cacheLifetime = 60000000000;             // ns an ARP or neighbour cache entry lives

  // Throws std::invalid_argument naming the first field out of range.
  void validate() const;
};

struct ServerLayout {
  // Limits that the model enforces on what a client may create or ask for.
  static constexpr size_t kMaximumTestInterfaces = 64;
  static constexpr size_t kMaximumObjectsLimit = 65536;
  static constexpr uint32_t kMinimumMdl = 64;
  static constexpr uint32_t kMaximumMdl = 65535;
  static constexpr int64_t kMaximumLinkDelay = 1000000000;  // 1 s
  static constexpr size_t kMaximumPacketDumpsLimit = 64;

  IdForm idForm = IdForm::Integer;
  std::vector<PhysicalInterfaceLayout> physicalInterfaces = defaultPhysicalInterfaces();

  // Service texts. "Server.GetType" answers serviceType, a blank and series.
  std::string serviceType = "TestServer";
  std::string series = "2100";
  std::string version = "2.21.0";
  std::string machineId = "stand-in-0001";
  std::string serviceId = "TestServer:stand-in-0001";

  ClockMode clock = ClockMode::Manual;
  // ns since 1970 when a model on the manual clock starts (a steady clock
  // starts at the wall-clock time).
  int64_t startTime = 1700000000000000000;

  // Traffic that every started port receives.
  FrameProfile unicast{1000, {64, 512, 1518}};
  // The broadcast frames are the smallest Ethernet frames: packet analysers
  // take a broadcast UDP datagram of some other lengths (a 64-byte frame's
  // among them) for a device-discovery protocol, whatever its ports.
  FrameProfile broadcast{10, {60}};
  // Frames that every running packet dump records.
  FrameProfile captured{100, {60, 98, 590, 1514}};
  size_t packetDumpCapacity = 16 * 1024 * 1024;  // bytes kept per dump; later frames are dropped
  size_t maximumPacketDumps = 8;                 // dumps that may exist at once

  // Ports, packet dumps and port children together.
  size_t maximumObjects = 256;

  // The virtual switch between the test interfaces: ns from a frame's
  // transmission to its arrival.
  int64_t linkDelay = 1000;
  // The most that one frame's delay exceeds linkDelay by (drawn per frame
  // from the seed, so that runs repeat); at most kMaximumLinkDelay.
  int64_t linkJitter = 0;
  // The seed of every random modifier (with each object's id), so that a
  // run repeats.
  uint64_t seed = 1;
  // The services host on the switch and the protocols' times.
  NetworkServices network;

  // The default interfaces: trunk (4 test interfaces), nontrunk, usb.
  static std::vector<PhysicalInterfaceLayout> defaultPhysicalInterfaces();

  // Throws std::invalid_argument naming the first field that a model cannot
  // work with (rates, sizes, counts and limits out of their ranges).
  void validate() const;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_SERVER_LAYOUT_H_
