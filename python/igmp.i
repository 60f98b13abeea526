// IGMP: the protocol of an IPv4 configuration (IGMPProtocol) with its
// counters (IGMPProtocolInfo), its member sessions of versions 1, 2 and 3
// (base IGMPMemberSession) and their counters (IGMPMemberSessionInfo). The
// configuration creates the protocol (ipv4.i), the protocol the sessions and
// its counters, a session its counters; every handle is borrowed, and none
// of these classes has a constructor or a destroy function. The schedules
// of the sessions (join, leave, listen) are made in C++ only; scripts reach
// them as Schedule through SchedulableObject.ScheduleGet.

%{
#include "api/multicast/igmp_member_session.h"
#include "api/multicast/igmp_member_session_info.h"
#include "api/multicast/igmp_protocol.h"
#include "api/multicast/igmp_protocol_info.h"
#include "api/multicast/igmpv1_member_session.h"
#include "api/multicast/igmpv2_member_session.h"
#include "api/multicast/igmpv3_member_session.h"
%}

%nodefaultctor API::IGMPProtocol;
%nodefaultdtor API::IGMPProtocol;
%nodefaultctor API::IGMPProtocolInfo;
%nodefaultdtor API::IGMPProtocolInfo;
%nodefaultctor API::IGMPMemberSession;
%nodefaultdtor API::IGMPMemberSession;
%nodefaultctor API::IGMPv1MemberSession;
%nodefaultdtor API::IGMPv1MemberSession;
%nodefaultctor API::IGMPv2MemberSession;
%nodefaultdtor API::IGMPv2MemberSession;
%nodefaultctor API::IGMPv3MemberSession;
%nodefaultdtor API::IGMPv3MemberSession;
%nodefaultctor API::IGMPMemberSessionInfo;
%nodefaultdtor API::IGMPMemberSessionInfo;

namespace API {

class IGMPProtocolInfo : public AbstractRefreshableResult {
 public:
  int64_t RxGet() const;
  int64_t RxQueriesGet() const;
  int64_t RxReportsGet() const;
  int64_t RxVersion1QueriesGet() const;
  int64_t RxVersion1ReportsGet() const;
  int64_t RxVersion2QueriesGet() const;
  int64_t RxVersion2ReportsGet() const;
  int64_t RxVersion2LeavesGet() const;
  int64_t RxVersion3QueriesGet() const;
  int64_t RxVersion3ReportsGet() const;
  int64_t TxGet() const;
  int64_t TxReportsGet() const;
  int64_t TxVersion1ReportsGet() const;
  int64_t TxVersion2ReportsGet() const;
  int64_t TxVersion2LeavesGet() const;
  int64_t TxVersion3ReportsGet() const;
  int64_t RefreshTimestampGet() const;
};

class IGMPMemberSessionInfo : public AbstractRefreshableResult {
 public:
  int64_t RxGet() const;
  int64_t RxQueriesGet() const;
  int64_t RxVersion1ReportsGet() const;
  int64_t RxVersion2ReportsGet() const;
  int64_t TxGet() const;
  int64_t TxVersion1ReportsGet() const;
  int64_t TxVersion2ReportsGet() const;
  int64_t TxVersion2LeavesGet() const;
  int64_t TxVersion3ReportsGet() const;
  int64_t RefreshTimestampGet() const;
};

class IGMPMemberSession : public SchedulableObject {
 public:
  std::string MulticastAddressGet() const;
  API::IGMPVersion VersionGet() const;
  API::IGMPMemberSessionInfo* SessionInfoGet();
  void SessionInfoDestroy(API::IGMPMemberSessionInfo& info);
};

class IGMPv1MemberSession : public IGMPMemberSession {
 public:
  void Join();
  void Leave();
};

class IGMPv2MemberSession : public IGMPMemberSession {
 public:
  void Join();
  void Leave();
};

class IGMPv3MemberSession : public IGMPMemberSession {
 public:
  void MulticastListen(API::MulticastSourceFilter mode, std::vector<std::string> const& sources);
  API::MulticastSourceFilter SourceFilterModeGet() const;
  std::vector<std::string> SourceListGet() const;
};

class IGMPProtocol : public AbstractObject {
 public:
  API::IGMPProtocolInfo* ProtocolInfoGet();
  void ProtocolInfoDestroy(API::IGMPProtocolInfo& info);
  API::IGMPv1MemberSession* SessionV1Add(std::string const& address);
  API::IGMPv2MemberSession* SessionV2Add(std::string const& address);
  API::IGMPv3MemberSession* SessionV3Add(std::string const& address);
  void SessionDestroy(API::IGMPv1MemberSession& session);
  void SessionDestroy(API::IGMPv2MemberSession& session);
  void SessionDestroy(API::IGMPv3MemberSession& session);
};

}  // namespace API
