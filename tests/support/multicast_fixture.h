#ifndef TRELLIMOND_TESTS_SUPPORT_MULTICAST_FIXTURE_H_
#define TRELLIMOND_TESTS_SUPPORT_MULTICAST_FIXTURE_H_

// The layer fixture with the commands of the ICMP, IGMP and MLD objects and
// of their schedules answered: every creating command with a new id of its
// own (counting up from kFirstId), every setter and action with done, every
// counter snapshot with a fixed reading. Tests replace any of them with
// Answer, Refuse or Handle, as in LayerFixture.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "api/multicast/icmp_protocol.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/multicast/igmp_protocol.h"
#include "api/multicast/mld_protocol.h"
#include "tests/support/layer_fixture.h"

namespace testing_support {

// LIST[INT64[time stamp], LIST[INT64 x4]]: an echo snapshot.
inline RecursiveAttribute EchoSnapshot(int64_t timestamp, int64_t rx_requests, int64_t rx_replies,
                                       int64_t tx_requests, int64_t tx_replies) {
  return makeListAttribute({makeInt64Attribute({timestamp}),
                            makeListAttribute({makeInt64Attribute({rx_requests}), makeInt64Attribute({rx_replies}),
                                               makeInt64Attribute({tx_requests}), makeInt64Attribute({tx_replies})})});
}

// LIST[INT64[time stamp], LIST[INT32 ids, INT64 counts]]: an IGMP or MLD
// reading.
inline RecursiveAttribute CounterReading(int64_t timestamp, std::vector<int> ids, std::vector<int64_t> counts) {
  return makeListAttribute({makeInt64Attribute({timestamp}),
                            makeListAttribute({makeIntAttribute(std::move(ids)),
                                               makeInt64Attribute(std::move(counts))})});
}

class MulticastFixture : public LayerFixture {
 protected:
  static constexpr int64_t kFirstId = 9000;

  MulticastFixture() {
    for (const char* command : kCreating) {
      Handle(command, [this](const sim::Request&, sim::Reply& reply) {
        reply.value(makeInt64Attribute({next_id_.fetch_add(1)}));
      });
    }
    for (const char* command : kDone) Done(command);
    Answer("ICMPv4.SessionInfo.GetCumulativeSnapshot", EchoSnapshot(500, 1, 2, 3, 4));
    Answer("ICMPv6.SessionInfo.GetCumulativeSnapshot", EchoSnapshot(600, 5, 6, 7, 8));
    for (const char* command : kReadings) Answer(command, CounterReading(700, {100, 200}, {7, 9}));
  }
  // noexcept: the members' destructors may throw, the fixture's must not.
  ~MulticastFixture() noexcept override {}

  // The protocols of a new port's layer 3; the requests so far are forgotten.
  API::IPv4Configuration* IPv4() {
    API::IPv4Configuration* ipv4 = EthernetPort()->Layer3IPv4Set();
    stand_in_.clearRequests();
    return ipv4;
  }
  API::IPv6Configuration* IPv6() {
    API::IPv6Configuration* ipv6 = EthernetPort()->Layer3IPv6Set();
    stand_in_.clearRequests();
    return ipv6;
  }
  template <class Protocol>
  Protocol* Forgetting(Protocol* protocol) {
    stand_in_.clearRequests();
    return protocol;
  }
  API::ICMPProtocol* Icmp() { return Forgetting(IPv4()->ProtocolIcmpGet()); }
  API::ICMPv6Protocol* Icmpv6() { return Forgetting(IPv6()->ProtocolIcmpGet()); }
  API::IGMPProtocol* Igmp() { return Forgetting(IPv4()->ProtocolIgmpGet()); }
  API::MLDProtocol* Mld() { return Forgetting(IPv6()->ProtocolMldGet()); }

  // The names of the commands received so far that start with one of
  // `prefixes`, in arrival order.
  std::vector<std::string> CommandsStartingWith(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> names;
    for (const std::string& name : CommandsReceived()) {
      for (const std::string& prefix : prefixes) {
        if (name.compare(0, prefix.size(), prefix) == 0) {
          names.push_back(name);
          break;
        }
      }
    }
    return names;
  }

 private:
  static constexpr const char* kCreating[] = {
      "ICMPv4.CreateSession", "ICMPv6.CreateSession", "IGMP.CreateSession", "IGMP.SessionInfo.CreateMemberInfo",
      "IGMP.ProtocolInfo.Create", "IGMP.CreateJoinSchedule", "IGMP.CreateLeaveSchedule",
      "IGMP.CreateIPMulticastListenSchedule", "MLD.CreateSession", "MLD.SessionInfo.CreateSessionInfo",
      "MLD.ProtocolInfo.Create", "MLD.CreateStartSchedule", "MLD.CreateStopSchedule",
      "MLD.CreateIPMulticastListenSchedule"};
  static constexpr const char* kDone[] = {
      "ICMPv4.DestroySession", "ICMPv4.SetDestinationIP", "ICMPv4.SetDataSize", "ICMPv4.SetTTL",
      "ICMPv4.SetTypeOfService", "ICMPv4.SetEchoLoopInterval", "ICMPv4.SetEchoLoopCount", "ICMPv4.SendEchoRequest",
      "ICMPv4.ClearStats", "ICMPv4.StartEchoLoop", "ICMPv4.StopEchoLoop", "ICMPv6.DestroySession",
      "ICMPv6.SetDestinationIP", "ICMPv6.SetDataSize", "ICMPv6.SetHopLimit", "ICMPv6.SetTrafficClass",
      "ICMPv6.SetEchoLoopInterval", "ICMPv6.SetEchoLoopCount", "ICMPv6.SendEchoRequest", "ICMPv6.ClearStats",
      "ICMPv6.StartEchoLoop", "ICMPv6.StopEchoLoop", "IGMP.Destroy", "IGMP.DestroySession", "IGMP.Join",
      "IGMP.Leave", "IGMP.IPMulticastListen", "IGMP.Schedule.SetFilterMode", "IGMP.SessionInfo.Destroy",
      "IGMP.ProtocolInfo.Destroy", "MLD.Destroy", "MLD.DestroySession", "MLD.StartListening", "MLD.StopListening",
      "MLD.IPv6MulticastListen", "MLD.Schedule.SetFilterMode", "MLD.Schedule.SetSourceList",
      "MLD.SessionInfo.Destroy", "MLD.ProtocolInfo.Destroy", "Schedule.Destroy", "Schedule.Start",
      "Schedule.Stop", "Schedule.Prepare", "Schedule.SetInitialTimeToWait"};
  static constexpr const char* kReadings[] = {
      "IGMP.SessionInfo.GetCumulativeSnapshot", "IGMP.ProtocolInfo.GetCumulativeSnapshot",
      "MLD.SessionInfo.GetCumulativeSnapshot", "MLD.ProtocolInfo.GetCumulativeSnapshot"};

  std::atomic<int64_t> next_id_{kFirstId};
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_MULTICAST_FIXTURE_H_
