// The wire names of every remote command, checked against a table written
// out by hand: the names are the contract with the servers, so a renamed or
// misspelt command structure fails here rather than on a server.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/commands/assemblarium_daemon.h"
#include "api/commands/capture.h"
#include "api/commands/dhcpv4.h"
#include "api/commands/dhcpv6.h"
#include "api/commands/http_client.h"
#include "api/commands/http_multi_client.h"
#include "api/commands/http_multi_server.h"
#include "api/commands/http_server.h"
#include "api/commands/igmp.h"
#include "api/commands/interface.h"
#include "api/commands/ipv4.h"
#include "api/commands/ipv6.h"
#include "api/commands/latency_basic.h"
#include "api/commands/latency_tracker.h"
#include "api/commands/mld.h"
#include "api/commands/mobile_device.h"
#include "api/commands/out_of_sequence.h"
#include "api/commands/packet_dump.h"
#include "api/commands/port.h"
#include "api/commands/ppp.h"
#include "api/commands/pppoe_client.h"
#include "api/commands/schedule.h"
#include "api/commands/schedule_group.h"
#include "api/commands/server.h"
#include "api/commands/size_distribution.h"
#include "api/commands/stream.h"
#include "api/commands/telnet_client.h"
#include "api/commands/trigger.h"
#include "api/commands/vlan.h"
#include "rpc/command_name.h"

namespace {

namespace Communication = ::Quorvane::Communication;

// One checked command: the name computed from the command structure, next to the literal the table
// says it must equal.
struct Row {
  std::string_view derived;  // from the command structure
  const char* expected;      // as the servers know it
};

// Expands to a Row initializer, where Path is the namespace under Communication and Name is the
// structure. For example, ROW(HTTP::Client, Create, "HTTP.Client.Create") compares
// commandName<Communication::HTTP::Client::Create>() with "HTTP.Client.Create".
#define ROW(Path, Name, text) \
  { Quorvane::RPC::commandName<Communication::Path::Name>(), text }
// Hand-written rows grouped by namespace; a new command needs a row here with its exact server
// name. Each expected string must be unique across this table and kStageSettings, because the
// first test collects both tables into one set.
const Row kTable[] = {
    ROW(AssemblariumDaemon, StartMobileDevices, "AssemblariumDaemon.StartMobileDevices"),
    ROW(AssemblariumDaemon, GetCurrentTimestamp, "AssemblariumDaemon.GetCurrentTimestamp"),
    ROW(Capture, Add, "Capture.Add"),
    ROW(Capture, Destroy, "Capture.Destroy"),
    ROW(DHCPv4, Create, "DHCPv4.Create"),
    ROW(DHCPv4, Perform, "DHCPv4.Perform"),
    ROW(DHCPv4, Release, "DHCPv4.Release"),
    ROW(DHCPv4, SetBroadcastFlag, "DHCPv4.SetBroadcastFlag"),
    ROW(DHCPv4, GetBroadcastFlag, "DHCPv4.GetBroadcastFlag"),
    ROW(DHCPv4, SetReleaseEnabled, "DHCPv4.SetReleaseEnabled"),
    ROW(DHCPv4, GetReleaseEnabled, "DHCPv4.GetReleaseEnabled"),
    ROW(DHCPv4, SetRetransmissionPolicy, "DHCPv4.SetRetransmissionPolicy"),
    ROW(DHCPv4, GetRetransmissionPolicy, "DHCPv4.GetRetransmissionPolicy"),
    ROW(DHCPv4, SetInitialDiscoverTimeout, "DHCPv4.SetInitialDiscoverTimeout"),
    ROW(DHCPv4, GetInitialDiscoverTimeout, "DHCPv4.GetInitialDiscoverTimeout"),
    ROW(DHCPv4, SetMaximumDiscoverRetries, "DHCPv4.SetMaximumDiscoverRetries"),
    ROW(DHCPv4, GetMaximumDiscoverRetries, "DHCPv4.GetMaximumDiscoverRetries"),
    ROW(DHCPv4, SetInitialRequestTimeout, "DHCPv4.SetInitialRequestTimeout"),
    ROW(DHCPv4, GetInitialRequestTimeout, "DHCPv4.GetInitialRequestTimeout"),
    ROW(DHCPv4, SetMaximumRequestRetries, "DHCPv4.SetMaximumRequestRetries"),
    ROW(DHCPv4, GetMaximumRequestRetries, "DHCPv4.GetMaximumRequestRetries"),
    ROW(DHCPv4::SessionInfo, CreateSessionInfo, "DHCPv4.SessionInfo.CreateSessionInfo"),
    ROW(DHCPv4::SessionInfo, GetCurrentStats, "DHCPv4.SessionInfo.GetCurrentStats"),
    ROW(DHCPv4::SessionInfo, GetDHCPOptions, "DHCPv4.SessionInfo.GetDHCPOptions"),
    ROW(DHCPv4::SessionInfo, GetSiAddr, "DHCPv4.SessionInfo.GetSiAddr"),
    ROW(DHCPv4::SessionInfo, GetGiAddr, "DHCPv4.SessionInfo.GetGiAddr"),
    ROW(DHCPv4::SessionInfo, GetDHCPServerAddr, "DHCPv4.SessionInfo.GetDHCPServerAddr"),
    ROW(DHCPv4::SessionInfo, GetLeaseTime, "DHCPv4.SessionInfo.GetLeaseTime"),
    ROW(DHCPv4::SessionInfo, GetTransactionID, "DHCPv4.SessionInfo.GetTransactionID"),
    ROW(DHCPv6, Create, "DHCPv6.Create"),
    ROW(DHCPv6, Perform, "DHCPv6.Perform"),
    ROW(DHCPv6, Release, "DHCPv6.Release"),
    ROW(DHCPv6, SetReleaseEnabled, "DHCPv6.SetReleaseEnabled"),
    ROW(DHCPv6, GetReleaseEnabled, "DHCPv6.GetReleaseEnabled"),
    ROW(DHCPv6, SetRetransmissionPolicy, "DHCPv6.SetRetransmissionPolicy"),
    ROW(DHCPv6, GetRetransmissionPolicy, "DHCPv6.GetRetransmissionPolicy"),
    ROW(DHCPv6::SessionInfo, CreateSessionInfo, "DHCPv6.SessionInfo.CreateSessionInfo"),
    ROW(DHCPv6::SessionInfo, GetCurrentStats, "DHCPv6.SessionInfo.GetCurrentStats"),
    ROW(HTTP::Client, Create, "HTTP.Client.Create"),
    ROW(HTTP::Client, CreatePageRequestSchedule, "HTTP.Client.CreatePageRequestSchedule"),
    ROW(HTTP::Client, Destroy, "HTTP.Client.Destroy"),
    ROW(HTTP::MultiClient, Create, "HTTP.MultiClient.Create"),
    ROW(HTTP::MultiClient, Destroy, "HTTP.MultiClient.Destroy"),
    ROW(HTTP::MultiServer, Create, "HTTP.MultiServer.Create"),
    ROW(HTTP::MultiServer, Destroy, "HTTP.MultiServer.Destroy"),
    ROW(HTTP::Server, Create, "HTTP.Server.Create"),
    ROW(HTTP::Server, Destroy, "HTTP.Server.Destroy"),
    ROW(IGMP, Create, "IGMP.Create"),
    ROW(Interface, GetSpeed, "Interface.GetSpeed"),
    ROW(Interface, GetSwitchId, "Interface.GetSwitchId"),
    ROW(IPv4, AddIPv4Protocol, "IPv4.AddIPv4Protocol"),
    ROW(IPv4, SetIP, "IPv4.SetIP"),
    ROW(IPv4, GetIP, "IPv4.GetIP"),
    ROW(IPv4, SetNetmask, "IPv4.SetNetmask"),
    ROW(IPv4, GetNetmask, "IPv4.GetNetmask"),
    ROW(IPv4, SetGateway, "IPv4.SetGateway"),
    ROW(IPv4, GetGateway, "IPv4.GetGateway"),
    ROW(IPv4, ResolveIP, "IPv4.ResolveIP"),
    ROW(IPv4, SendGratuitousARPRequest, "IPv4.SendGratuitousARPRequest"),
    ROW(IPv4, SendGratuitousARPReply, "IPv4.SendGratuitousARPReply"),
    ROW(IPv6, AddIPv6Protocol, "IPv6.AddIPv6Protocol"),
    ROW(IPv6, AddManualIP, "IPv6.AddManualIP"),
    ROW(IPv6, RemoveManualIP, "IPv6.RemoveManualIP"),
    ROW(IPv6, ClearManualIPs, "IPv6.ClearManualIPs"),
    ROW(IPv6, GetManualIPs, "IPv6.GetManualIPs"),
    ROW(IPv6, GetStatelessIPs, "IPv6.GetStatelessIPs"),
    ROW(IPv6, GetDHCPIPs, "IPv6.GetDHCPIPs"),
    ROW(IPv6, GetLinkLocalIP, "IPv6.GetLinkLocalIP"),
    ROW(IPv6, SetGateway, "IPv6.SetGateway"),
    ROW(IPv6, GetGateway, "IPv6.GetGateway"),
    ROW(IPv6, GetRouters, "IPv6.GetRouters"),
    ROW(IPv6, StatelessAutoconfiguration, "IPv6.StatelessAutoconfiguration"),
    ROW(IPv6, NeighborDiscovery, "IPv6.NeighborDiscovery"),
    ROW(IPv6, Resolve, "IPv6.Resolve"),
    ROW(IPv6, SelectSourceAddress, "IPv6.SelectSourceAddress"),
    ROW(Latency::Basic, Create, "Latency.Basic.Create"),
    ROW(Latency::Basic, Destroy, "Latency.Basic.Destroy"),
    ROW(Latency::Tracker, Create, "Latency.Tracker.Create"),
    ROW(Latency::Tracker, GetRange, "Latency.Tracker.GetRange"),
    ROW(Latency::Tracker, Destroy, "Latency.Tracker.Destroy"),
    ROW(MLD, Create, "MLD.Create"),
    ROW(MobileDevice, Prepare, "MobileDevice.Prepare"),
    ROW(MobileDevice, Destroy, "MobileDevice.Destroy"),
    ROW(OutOfSequence, Create, "OutOfSequence.Create"),
    ROW(OutOfSequence, Destroy, "OutOfSequence.Destroy"),
    ROW(PacketDump, Create, "PacketDump.Create"),
    ROW(PacketDump, GetFilter, "PacketDump.GetFilter"),
    ROW(PacketDump, SetFilter, "PacketDump.SetFilter"),
    ROW(PacketDump, GetSnapshotLength, "PacketDump.GetSnapshotLength"),
    ROW(PacketDump, SetSnapshotLength, "PacketDump.SetSnapshotLength"),
    ROW(PacketDump, Start, "PacketDump.Start"),
    ROW(PacketDump, DownloadPart, "PacketDump.DownloadPart"),
    ROW(PacketDump, Stop, "PacketDump.Stop"),
    ROW(PacketDump, Destroy, "PacketDump.Destroy"),
    ROW(Port, Create, "Port.Create"),
    ROW(Port, Destroy, "Port.Destroy"),
    ROW(Port, GetMDL, "Port.GetMDL"),
    ROW(Port, GetMaximumMDL, "Port.GetMaximumMDL"),
    ROW(Port, SetMDL, "Port.SetMDL"),
    ROW(Port, Start, "Port.Start"),
    ROW(Port, Stop, "Port.Stop"),
    ROW(Port, ResetCounters, "Port.ResetCounters"),
    ROW(Port, CapabilitiesGet, "Port.CapabilitiesGet"),
    ROW(Port, GetCounters, "Port.GetCounters"),
    ROW(Port, GetHistoryCounters, "Port.GetHistoryCounters"),
    ROW(Port, GetIntervalDuration, "Port.GetIntervalDuration"),
    ROW(Port, SetIntervalDuration, "Port.SetIntervalDuration"),
    ROW(Port, GetIntervalCount, "Port.GetIntervalCount"),
    ROW(Port, SetIntervalCount, "Port.SetIntervalCount"),
    ROW(Port, SetMAC, "Port.SetMAC"),
    ROW(PPP, CreateOnTopOfPPPoE, "PPP.CreateOnTopOfPPPoE"),
    ROW(PPP::PAP, SetConfig, "PPP.PAP.SetConfig"),
    ROW(PPP::CHAP, SetSecret, "PPP.CHAP.SetSecret"),
    ROW(PPP::IPv4CP, GetLocalIPAddress, "PPP.IPv4CP.GetLocalIPAddress"),
    ROW(PPP::IPv4CP, SetLocalIPAddress, "PPP.IPv4CP.SetLocalIPAddress"),
    ROW(PPP::IPv4CP, GetRemoteIPAddress, "PPP.IPv4CP.GetRemoteIPAddress"),
    ROW(PPP::IPv4CP, SetLocalIPAddressPeerProvided, "PPP.IPv4CP.SetLocalIPAddressPeerProvided"),
    ROW(PPP::IPv4CP, Open, "PPP.IPv4CP.Open"),
    ROW(PPP::IPv4CP, Close, "PPP.IPv4CP.Close"),
    ROW(PPP::IPv6CP, GetLocalInterfaceId, "PPP.IPv6CP.GetLocalInterfaceId"),
    ROW(PPP::IPv6CP, GetRemoteInterfaceId, "PPP.IPv6CP.GetRemoteInterfaceId"),
    ROW(PPP::IPv6CP, Open, "PPP.IPv6CP.Open"),
    ROW(PPP::IPv6CP, Close, "PPP.IPv6CP.Close"),
    ROW(PPPoE::Client, Create, "PPPoE.Client.Create"),
    ROW(PPPoE::Client, SetServiceName, "PPPoE.Client.SetServiceName"),
    ROW(PPPoE::Client, Start, "PPPoE.Client.Start"),
    ROW(PPPoE::Client, Terminate, "PPPoE.Client.Terminate"),
    ROW(PPPoE::Client, GetStatus, "PPPoE.Client.GetStatus"),
    ROW(Schedule, SetInitialTimeToWait, "Schedule.SetInitialTimeToWait"),
    ROW(Schedule, Prepare, "Schedule.Prepare"),
    ROW(Schedule, Start, "Schedule.Start"),
    ROW(Schedule, Stop, "Schedule.Stop"),
    ROW(Schedule, Destroy, "Schedule.Destroy"),
    ROW(ScheduleGroup, Prepare, "ScheduleGroup.Prepare"),
    ROW(ScheduleGroup, Start, "ScheduleGroup.Start"),
    ROW(ScheduleGroup, Stop, "ScheduleGroup.Stop"),
    ROW(Server, GetInterfaces, "Server.GetInterfaces"),
    ROW(Server, StartPorts, "Server.StartPorts"),
    ROW(Server, StopPorts, "Server.StopPorts"),
    ROW(Server, GetCurrentTimestamp, "Server.GetCurrentTimestamp"),
    ROW(Server, GetUsers, "Server.GetUsers"),
    ROW(Server, GetType, "Server.GetType"),
    ROW(Server, GetServiceType, "Server.GetServiceType"),
    ROW(Server, GetSeries, "Server.GetSeries"),
    ROW(Server, GetVersion, "Server.GetVersion"),
    ROW(Server, GetMachineId, "Server.GetMachineId"),
    ROW(Server, GetServiceID, "Server.GetServiceID"),
    ROW(SizeDistribution, Create, "SizeDistribution.Create"),
    ROW(SizeDistribution, Destroy, "SizeDistribution.Destroy"),
    ROW(Stream, Create, "Stream.Create"),
    ROW(Stream, Destroy, "Stream.Destroy"),
    ROW(Telnet::Client, Create, "Telnet.Client.Create"),
    ROW(Telnet::Client, Destroy, "Telnet.Client.Destroy"),
    ROW(Trigger, CreateBasic, "Trigger.CreateBasic"),
    ROW(Trigger, Destroy, "Trigger.Destroy"),
    ROW(VLAN, AddVLANTag, "VLAN.AddVLANTag"),
    ROW(VLAN, GetCount, "VLAN.GetCount"),
    ROW(VLAN, GetId, "VLAN.GetId"),
    ROW(VLAN, SetId, "VLAN.SetId"),
    ROW(VLAN, GetPriority, "VLAN.GetPriority"),
    ROW(VLAN, SetPriority, "VLAN.SetPriority"),
    ROW(VLAN, GetDropEligible, "VLAN.GetDropEligible"),
    ROW(VLAN, SetDropEligible, "VLAN.SetDropEligible"),
    ROW(VLAN, GetIdByIndex, "VLAN.GetIdByIndex"),
    ROW(VLAN, SetIdByIndex, "VLAN.SetIdByIndex"),
    ROW(VLAN, GetPriorityByIndex, "VLAN.GetPriorityByIndex"),
    ROW(VLAN, SetPriorityByIndex, "VLAN.SetPriorityByIndex"),
    ROW(VLAN, GetDropEligibleByIndex, "VLAN.GetDropEligibleByIndex"),
    ROW(VLAN, SetDropEligibleByIndex, "VLAN.SetDropEligibleByIndex"),
    ROW(VLAN, GetProtocolIdByIndex, "VLAN.GetProtocolIdByIndex"),
    ROW(VLAN, SetProtocolIdByIndex, "VLAN.SetProtocolIdByIndex"),
};
// The DHCPv6 stage settings, declared from one list.
#define SETTING_ROWS(Stage, Setting, Type)                     \
  ROW(DHCPv6, Set##Stage##Setting, "DHCPv6.Set" #Stage #Setting), \
      ROW(DHCPv6, Get##Stage##Setting, "DHCPv6.Get" #Stage #Setting),
// The list macro hands each of its entries to SETTING_ROWS, and each call yields a Set row and a
// Get row; the Type argument is not used here. For stage Solicit and setting MaxRetries, literal
// concatenation gives "DHCPv6.SetSolicitMaxRetries" and "DHCPv6.GetSolicitMaxRetries", checked
// against Communication::DHCPv6::SetSolicitMaxRetries and GetSolicitMaxRetries. The trailing comma
// left by each expansion is allowed inside the braces.
const Row kStageSettings[] = {TRELLIMOND_DHCPV6_STAGE_SETTINGS(SETTING_ROWS)};
#undef SETTING_ROWS
#undef ROW

// Checks each derived name against its literal, and that no literal appears twice. Both loops
// share one set, so a name declared in both tables is caught too.
TEST(CommandNames, EveryDeclaredCommandTravelsUnderItsTableName) {
  std::set<std::string> seen;
  for (const Row& row : kTable) {
    // Comparing a string_view with a const char* compares the characters, not the pointers.
    EXPECT_EQ(row.derived, row.expected);
    // insert sets second to false when the name is already in the set, which marks the duplicate.
    EXPECT_TRUE(seen.insert(row.expected).second) << row.expected << " is declared twice";
  }
  // 5 stages × 4 settings × 2 verbs give 40 rows; a list macro that gains or loses entries shows
  // up here as a count mismatch.
  EXPECT_EQ(sizeof kStageSettings / sizeof kStageSettings[0], 40u);
  for (const Row& row : kStageSettings) {
    EXPECT_EQ(row.derived, row.expected);
    EXPECT_TRUE(seen.insert(row.expected).second) << row.expected << " is declared twice";
  }
}

// Builds every name from the five stages, four settings and two verbs, and looks each one up among
// the stage rows. Together with the count of 40 and the uniqueness check above, passing both tests
// means the rows are exactly these 40 combinations.
TEST(CommandNames, TheStageSettingsCoverEveryStageAndSetting) {
  std::vector<std::string> names;
  // The literals are copied into std::string so that std::find compares text rather than pointer
  // values.
  for (const Row& row : kStageSettings) names.emplace_back(row.expected);
  for (const char* stage : {"Solicit", "Request", "Confirm", "Renew", "Inform"}) {
    for (const char* setting : {"InitialTimeout", "MaxTimeout", "MaxRetries", "MaxDuration"}) {
      for (const char* verb : {"Set", "Get"}) {
        // For example, "DHCPv6." + "Get" + "Renew" + "MaxDuration" gives
        // "DHCPv6.GetRenewMaxDuration".
        const std::string name = std::string("DHCPv6.") + verb + stage + setting;
        // A missing combination is reported by printing its name through the streamed message.
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
      }
    }
  }
}

}  // namespace
