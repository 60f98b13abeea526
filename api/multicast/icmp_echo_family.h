#ifndef TRELLIMOND_API_MULTICAST_ICMP_ECHO_FAMILY_H_
#define TRELLIMOND_API_MULTICAST_ICMP_ECHO_FAMILY_H_

// What the ICMP and ICMPv6 echo sessions share: the settings a session keeps
// on the client, the commands that send them, and the steps that the two
// session classes run alike. A family (ICMPv4Family, ICMPv6Family) names the
// commands of its protocol; the session classes keep their own names for
// the hop limit (TtlSet / HopLimitSet) and the traffic class
// (TypeOfServiceSet / TrafficClassSet).
//
// Thread-safety: as the sessions (caller's thread).

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "api/commands/icmpv4.h"
#include "api/commands/icmpv6.h"
#include "rpc/client_object.h"

namespace API {
namespace Detail {

struct ICMPv4Family {
  static constexpr std::string_view kName = "ICMPv4";
  static constexpr int32_t kDefaultHopLimit = 255;  // the time to live
  using CreateSession = Quorvane::Communication::ICMPv4::CreateSession;
  using DestroySession = Quorvane::Communication::ICMPv4::DestroySession;
  using SetDestinationIP = Quorvane::Communication::ICMPv4::SetDestinationIP;
  using SetDataSize = Quorvane::Communication::ICMPv4::SetDataSize;
  using SetHopLimit = Quorvane::Communication::ICMPv4::SetTTL;
  using SetTrafficClass = Quorvane::Communication::ICMPv4::SetTypeOfService;
  using SetEchoLoopInterval = Quorvane::Communication::ICMPv4::SetEchoLoopInterval;
  using SetEchoLoopCount = Quorvane::Communication::ICMPv4::SetEchoLoopCount;
  using SendEchoRequest = Quorvane::Communication::ICMPv4::SendEchoRequest;
  using ClearStats = Quorvane::Communication::ICMPv4::ClearStats;
  using StartEchoLoop = Quorvane::Communication::ICMPv4::StartEchoLoop;
  using StopEchoLoop = Quorvane::Communication::ICMPv4::StopEchoLoop;
  using GetCumulativeSnapshot = Quorvane::Communication::ICMPv4::SessionInfo::GetCumulativeSnapshot;
  using GetStats = Quorvane::Communication::ICMPv4::GetStats;
};

struct ICMPv6Family {
  static constexpr std::string_view kName = "ICMPv6";
  static constexpr int32_t kDefaultHopLimit = 128;
  using CreateSession = Quorvane::Communication::ICMPv6::CreateSession;
  using DestroySession = Quorvane::Communication::ICMPv6::DestroySession;
  using SetDestinationIP = Quorvane::Communication::ICMPv6::SetDestinationIP;
  using SetDataSize = Quorvane::Communication::ICMPv6::SetDataSize;
  using SetHopLimit = Quorvane::Communication::ICMPv6::SetHopLimit;
  using SetTrafficClass = Quorvane::Communication::ICMPv6::SetTrafficClass;
  using SetEchoLoopInterval = Quorvane::Communication::ICMPv6::SetEchoLoopInterval;
  using SetEchoLoopCount = Quorvane::Communication::ICMPv6::SetEchoLoopCount;
  using SendEchoRequest = Quorvane::Communication::ICMPv6::SendEchoRequest;
  using ClearStats = Quorvane::Communication::ICMPv6::ClearStats;
  using StartEchoLoop = Quorvane::Communication::ICMPv6::StartEchoLoop;
  using StopEchoLoop = Quorvane::Communication::ICMPv6::StopEchoLoop;
  using GetCumulativeSnapshot = Quorvane::Communication::ICMPv6::SessionInfo::GetCumulativeSnapshot;
  using GetStats = Quorvane::Communication::ICMPv6::GetStats;
};

// What a session keeps of its settings: the values its server last
// accepted, the defaults until then.
struct ICMPEchoSettings {
  static constexpr int32_t kDefaultDataSize = 56;                      // bytes of payload
  static constexpr int64_t kDefaultLoopInterval = 1000000000;          // 1 s
  static constexpr int64_t kDefaultLoopCount = std::numeric_limits<int64_t>::max();

  int32_t identifier = 0;
  std::string destination;  // the text as the script gave it; empty until set
  int32_t data_size = kDefaultDataSize;
  int64_t loop_interval = kDefaultLoopInterval;
  int64_t loop_count = kDefaultLoopCount;
  int32_t hop_limit = 0;      // time to live (ICMP) or hop limit (ICMPv6)
  int32_t traffic_class = 0;  // type of service (ICMP) or traffic class (ICMPv6)
};

// Sends `Command` with [session id, value], waits, and only when the server
// accepted it stores `value` in `kept`: a refused value leaves what the
// server last accepted.
template <class Command, class Value>
void EchoSettingSend(const Quorvane::RPC::AbstractClientObject& session, const Value& value, Value& kept) {
  Quorvane::RPC::perform<Command>(session.getClient(), Quorvane::RPC::makeArguments(session.getRemoteId(), value),
                                  &Quorvane::RPC::AbstractClientObject::CheckReply);
  kept = value;
}

// Sends `Command` with [session id] and waits.
template <class Command>
void EchoActionSend(const Quorvane::RPC::AbstractClientObject& session) {
  Quorvane::RPC::perform<Command>(session.getClient(), Quorvane::RPC::makeObjectArguments(session.getRemoteId()),
                                  &Quorvane::RPC::AbstractClientObject::CheckReply);
}

// The settings a new session sends at its initialisation, in this order:
// the data size, the loop count, the loop interval and the hop limit (the
// traffic class stays the server's default). Throws what a command throws.
template <class Family>
void EchoSettingsSendInitial(const Quorvane::RPC::AbstractClientObject& session, ICMPEchoSettings& settings) {
  EchoSettingSend<typename Family::SetDataSize>(session, settings.data_size, settings.data_size);
  EchoSettingSend<typename Family::SetEchoLoopCount>(session, settings.loop_count, settings.loop_count);
  EchoSettingSend<typename Family::SetEchoLoopInterval>(session, settings.loop_interval, settings.loop_interval);
  EchoSettingSend<typename Family::SetHopLimit>(session, settings.hop_limit, settings.hop_limit);
}

// Sends the destination `canonical` (the parsed address's text) and, once
// the server accepted it, keeps `given`, the text as the script wrote it.
template <class Family>
void EchoDestinationSend(const Quorvane::RPC::AbstractClientObject& session, const std::string& canonical,
                         const std::string& given, ICMPEchoSettings& settings) {
  Quorvane::RPC::perform<typename Family::SetDestinationIP>(
      session.getClient(), Quorvane::RPC::makeArguments(session.getRemoteId(), canonical),
      &Quorvane::RPC::AbstractClientObject::CheckReply);
  settings.destination = given;
}

}  // namespace Detail
}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ICMP_ECHO_FAMILY_H_
