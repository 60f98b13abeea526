#ifndef TRELLIMOND_SIM_MULTICAST_COMMANDS_H_
#define TRELLIMOND_SIM_MULTICAST_COMMANDS_H_

// The IGMP and MLD commands of a modelled server (GroupSessionModel has
// what sessions send and receive, MulticastState the querier and the
// schedules). <F> is "IGMP" or "MLD"; groups and sources are dotted
// decimal (IGMP) or any IPv6 text form (MLD); a text that is no address is
// refused with BadIPv4Address / BadIPv6Address, a group that is no
// multicast address and a source that is no host with InvalidConfig.
//
//   "<F>.Create"          [IPv4 / IPv6 configuration id] -> the protocol's
//                         id; one per configuration (ProtocolInUse)
//   "<F>.Destroy"         [protocol id] -> done; the sessions and
//                         informations stay until their own destroy (the
//                         client sends MLD's first), the protocol with them
//   "<F>.CreateSession"   [protocol id, INT32 version, STRING group] -> the
//                         session's id; IGMP versions 1..3, MLD 1..2, one
//                         session per group (SessionAlreadyExists)
//   "<F>.DestroySession"  [session id] -> done
//   "IGMP.Join", "IGMP.Leave", "MLD.StartListening", "MLD.StopListening"
//                         [session id] -> done (IGMPv1/2, MLDv1 only)
//   "IGMP.IPMulticastListen", "MLD.IPv6MulticastListen"  [session id,
//                         INT32 1 include / 0 exclude, STRING sources] ->
//                         done (IGMPv3, MLDv2 only)
//   "IGMP.SessionInfo.CreateMemberInfo", "MLD.SessionInfo.CreateSessionInfo"
//                         [session id] -> the information's id
//   "<F>.ProtocolInfo.Create"  [protocol id] -> the information's id
//   "<F>.SessionInfo.GetCumulativeSnapshot", "<F>.ProtocolInfo.
//                         GetCumulativeSnapshot"  [information id] ->
//                         LIST[INT64[now], LIST[INT32 counter ids, INT64
//                         counts]]; "/Batch" [ids] -> LIST of those
//   "<F>.SessionInfo.Destroy", "<F>.ProtocolInfo.Destroy"  [id] -> done
//   "IGMP.CreateJoinSchedule", "IGMP.CreateLeaveSchedule",
//   "MLD.CreateStartSchedule", "MLD.CreateStopSchedule",
//   "<F>.CreateIPMulticastListenSchedule"  [session id] -> the id of a
//                         "Schedule" under the session, which joins,
//                         leaves or listens when it fires
//   "<F>.Schedule.SetFilterMode"  [schedule id, INT32 1|0] -> done
//                         (exclude at creation)
//   "MLD.Schedule.SetSourceList"  [schedule id, STRING sources] -> done
//                         (an IGMP listen schedule has none)
//
// Received reports of other hosts are not modelled: those counters stay 0.
//
// Thread-safety: install() runs while the model is built.

#include <cstddef>

#include "sim/command_set.h"

namespace sim {

class MulticastCommands {
 public:
  static constexpr size_t kMaximumAddressLength = 64;
  // The most sources of one listen request.
  static constexpr size_t kMaximumSources = 256;

  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_MULTICAST_COMMANDS_H_
