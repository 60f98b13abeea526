#ifndef TRELLIMOND_SIM_DHCP_COMMANDS_H_
#define TRELLIMOND_SIM_DHCP_COMMANDS_H_

// The DHCPv4 and DHCPv6 commands of a modelled server: a client on the
// port's IP configuration of its family (Dhcpv4Client, Dhcpv6Client), its
// exchanges with the server of the virtual switch (LayerState) and its
// session information. <F> is DHCPv4 or DHCPv6:
//
//   "<F>.Create"        [port id] -> the client's id; IncompleteConfig when
//                       the port has no configuration of the family,
//                       ProtocolInUse when it has a client
//   "<F>.Perform"       [id] -> done, later: once the lease is bound (two
//                       round trips), or DHCPFailed once the client gives up
//                       (no server, or no free address: the retransmission
//                       schedule of its settings). A bound client answers at
//                       once; a running exchange is joined.
//   "<F>.Release"       [id] -> done: the lease goes back to the pool (an
//                       exchange in progress ends, its Perform failing with
//                       DHCPFailed); nothing to release is no error
//   "<F>.SetReleaseEnabled" / "<F>.GetReleaseEnabled"  INT32 1|0: whether
//                       the lease goes back when the client is destroyed
//                       (else it stays taken until its lease time ends)
//   "<F>.SetRetransmissionPolicy" / Get...  INT32 110 (RFC timing:
//                       timeouts double) | 120 (fixed timing)
//   "DHCPv4.SetBroadcastFlag" / Get...  INT32 1|0
//   "DHCPv4.Set|GetInitialDiscoverTimeout", "...InitialRequestTimeout"
//                       INT64 ns in (0, 1 day]; "...MaximumDiscoverRetries",
//                       "...MaximumRequestRetries" INT32 in [0, 1000]
//   "DHCPv6.Set|Get<Stage><Setting>"  Stage Solicit, Request, Confirm,
//                       Renew, Inform; InitialTimeout INT64 ns in (0, 1 day],
//                       MaxTimeout and MaxDuration INT64 ns in [0, 1 day],
//                       MaxRetries INT32 in [0, 1000] (0: no limit)
//   "<F>.SessionInfo.CreateSessionInfo"  [client id] -> the information's id
//   "<F>.SessionInfo.GetCurrentStats"  [information id] -> LIST[INT64[now],
//                       LIST[STRING names, INT64 values]]: Tx, Rx and the
//                       time (ns since 1970, 0: none yet) of the last
//                       Discover, Offer, Request and Ack (DHCPv4) or
//                       Solicit, Advertise, Request and Reply (DHCPv6)
//   DHCPv4 only, of the lease the client holds (empty, 0.0.0.0 or 0
//   without one):
//   "DHCPv4.SessionInfo.GetDHCPOptions"  -> LIST[INT64 numbers, STRING
//                       values]: 1 netmask, 3 router, 6 name server, 51 lease
//                       time (s), 53 message type (5: ACK), 54 server id
//   "DHCPv4.SessionInfo.GetSiAddr", "...GetGiAddr", "...GetDHCPServerAddr"
//                       -> STRING (10.0.0.1, 0.0.0.0: no relay, 10.0.0.1)
//   "DHCPv4.SessionInfo.GetLeaseTime"  -> INT64 ns
//   "DHCPv4.SessionInfo.GetTransactionID"  -> INT32: the transaction id of
//                       the latest exchange, all 32 bits (0: none yet)
//
// Settings out of range are refused with InvalidConfig.
//
// Thread-safety: install() runs while the model is built.

#include "sim/command_set.h"

namespace sim {

class DhcpCommands {
 public:
  static void install(CommandSet& commands);
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_DHCP_COMMANDS_H_
