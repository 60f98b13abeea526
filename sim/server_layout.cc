/*
 * Checks that a server layout and its network services lie in the ranges a model can work with,
 * and builds the default set of physical interfaces. Each check throws std::invalid_argument
 * naming the field, so the first failed check in call order decides the message.
 */
#include "sim/server_layout.h"

#include <stdexcept>

namespace sim {

namespace {

constexpr int64_t kMaximumFramesPerSecond = 1000000000;
constexpr int32_t kMinimumFrameSize = 60;
constexpr int32_t kMaximumFrameSize = 65535;
constexpr size_t kMaximumSizeCycle = 1024;
constexpr size_t kMaximumDumpCapacity = size_t{1} << 30;
constexpr size_t kPcapGlobalHeaderSize = 24;
// Leaves a steady model decades to run before its clock stops (ModelClock::kLatestTime).
constexpr int64_t kLatestStartTime = 3000000000000000000;

void require(bool condition, const std::string& field) {
  if (!condition) throw std::invalid_argument("ServerLayout: " + field + " is out of range");
}

// A zero rate may come with no sizes, but any positive rate needs at least one size to cycle
// through, and every size must lie in [60, 65535] with at most 1024 entries.
void validateProfile(const FrameProfile& profile, const std::string& name) {
  require(profile.framesPerSecond >= 0 && profile.framesPerSecond <= kMaximumFramesPerSecond,
          name + ".framesPerSecond");
  require(profile.framesPerSecond == 0 || !profile.frameSizes.empty(), name + ".frameSizes");
  require(profile.frameSizes.size() <= kMaximumSizeCycle, name + ".frameSizes");
  for (int32_t size : profile.frameSizes) {
    require(size >= kMinimumFrameSize && size <= kMaximumFrameSize, name + ".frameSizes");
  }
}

// The result has an MDL default no greater than its maximum.
PhysicalInterfaceLayout physical(const std::string& type, int32_t count, int64_t speed, int64_t switch_id,
                                 uint32_t maximum_mdl) {
  PhysicalInterfaceLayout layout;
  layout.type = type;
  layout.testInterfaceCount = count;
  layout.speed = speed;
  layout.switchId = switch_id;
  layout.maximumMdl = maximum_mdl;
  // With maximum 1514 (the USB entry) the default 1518 drops to 1514; with 9216 it stays 1518.
  layout.defaultMdl = maximum_mdl < layout.defaultMdl ? maximum_mdl : layout.defaultMdl;
  return layout;
}

}  // namespace

std::vector<PhysicalInterfaceLayout> ServerLayout::defaultPhysicalInterfaces() {
  PhysicalInterfaceLayout usb = physical("usb", 1, 100000000, 3, 1514);
  usb.productName = "Model USB Adapter";
  // The defaults give 4 + 1 + 1 = 6 test interfaces, well under the total limit.
  return {physical("trunk", 4, 1000000000, 1, 9216), physical("nontrunk", 1, 1000000000, 2, 9216), usb};
}

void ServerLayout::validate() const {
  size_t test_interfaces = 0;
  for (const PhysicalInterfaceLayout& physical : physicalInterfaces) {
    // Each physical interface needs between 1 and the limit of test interfaces on its own, and the
    // sum is checked again after the loop.
    require(physical.testInterfaceCount >= 1 && static_cast<size_t>(physical.testInterfaceCount) <= kMaximumTestInterfaces,
            "testInterfaceCount");
    test_interfaces += static_cast<size_t>(physical.testInterfaceCount);
    require(physical.maximumMdl >= kMinimumMdl && physical.maximumMdl <= kMaximumMdl, "maximumMdl");
    require(physical.defaultMdl >= kMinimumMdl && physical.defaultMdl <= physical.maximumMdl,
            "defaultMdl");
  }
  require(test_interfaces <= kMaximumTestInterfaces, "physicalInterfaces");
  validateProfile(unicast, "unicast");
  validateProfile(broadcast, "broadcast");
  validateProfile(captured, "captured");
  require(packetDumpCapacity >= kPcapGlobalHeaderSize && packetDumpCapacity <= kMaximumDumpCapacity,
          "packetDumpCapacity");
  require(maximumPacketDumps >= 1 && maximumPacketDumps <= kMaximumPacketDumpsLimit, "maximumPacketDumps");
  require(maximumObjects >= 1 && maximumObjects <= kMaximumObjectsLimit, "maximumObjects");
  // The start time must lie between 0 and kLatestStartTime.
  require(startTime >= 0 && startTime <= kLatestStartTime, "startTime");
  require(linkDelay >= 0 && linkDelay <= kMaximumLinkDelay, "linkDelay");
  require(linkJitter >= 0 && linkJitter <= kMaximumLinkDelay, "linkJitter");
  network.validate();
}

void NetworkServices::validate() const {
  require(dhcpv4Leases <= kMaximumDhcpv4Leases, "network.dhcpv4Leases");
  require(dhcpv6Leases <= kMaximumDhcpv6Leases, "network.dhcpv6Leases");
  require(refusedSecret.size() <= kMaximumTextLength, "network.refusedSecret");
  require(refusedServiceName.size() <= kMaximumTextLength, "network.refusedServiceName");
  // The table lets one loop check every time field against [0, kMaximumTime]; its order is the
  // order in which fields are named on failure.
  const struct {
    int64_t value;
    const char* name;
  } times[] = {{leaseTime, "network.leaseTime"},
               {roundTrip, "network.roundTrip"},
               {resolutionTimeout, "network.resolutionTimeout"},
               {duplicateAddressDetection, "network.duplicateAddressDetection"},
               {solicitationTimeout, "network.solicitationTimeout"},
               {discoveryTimeout, "network.discoveryTimeout"},
               {cacheLifetime, "network.cacheLifetime"}};
  for (const auto& time : times) require(time.value >= 0 && time.value <= kMaximumTime, time.name);
}

}  // namespace sim
