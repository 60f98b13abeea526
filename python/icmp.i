// ICMP and ICMPv6 echo: the protocols of the layer-3 configurations
// (ICMPProtocol, ICMPv6Protocol), their echo sessions (ICMPEchoSession,
// ICMPv6EchoSession) and the sessions' counters (ICMPEchoSessionInfo,
// ICMPv6EchoSessionInfo). The configurations create the protocols (ipv4.i,
// ipv6.i), the protocols the sessions and the sessions their counters; every
// handle is borrowed, and none of these classes has a constructor or a
// destroy function.

%{
#include "api/layers/ipv4_configuration.h"
#include "api/layers/ipv6_configuration.h"
#include "api/multicast/icmp_echo_session.h"
#include "api/multicast/icmp_echo_session_info.h"
#include "api/multicast/icmp_protocol.h"
#include "api/multicast/icmpv6_echo_session.h"
#include "api/multicast/icmpv6_echo_session_info.h"
#include "api/multicast/icmpv6_protocol.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_server.h"
%}

%nodefaultctor API::ICMPProtocol;
%nodefaultdtor API::ICMPProtocol;
%nodefaultctor API::ICMPv6Protocol;
%nodefaultdtor API::ICMPv6Protocol;
%nodefaultctor API::ICMPEchoSession;
%nodefaultdtor API::ICMPEchoSession;
%nodefaultctor API::ICMPv6EchoSession;
%nodefaultdtor API::ICMPv6EchoSession;
%nodefaultctor API::ICMPEchoSessionInfo;
%nodefaultdtor API::ICMPEchoSessionInfo;
%nodefaultctor API::ICMPv6EchoSessionInfo;
%nodefaultdtor API::ICMPv6EchoSessionInfo;

namespace API {

class ICMPProtocol : public AbstractObject {
 public:
  API::TrellimondServer* ServerGet();
  API::TrellimondPort* PortGet();
  API::ICMPEchoSession* SessionAdd();
  API::ICMPEchoSession* SessionAdd(int32_t identifier);
  std::vector<API::ICMPEchoSession*> SessionGet();
  void SessionDestroy(API::ICMPEchoSession& session);
};

class ICMPv6Protocol : public AbstractObject {
 public:
  API::TrellimondPort* PortGet();
  API::ICMPv6EchoSession* SessionAdd();
  API::ICMPv6EchoSession* SessionAdd(int32_t identifier);
  std::vector<API::ICMPv6EchoSession*> SessionGet();
  void SessionDestroy(API::ICMPv6EchoSession& session);
};

class ICMPEchoSession : public AbstractObject {
 public:
  void RemoteAddressSet(std::string const& address);
  std::string RemoteAddressGet() const;
  void TtlSet(int32_t ttl);
  int32_t TtlGet() const;
  // The type of service is set through a const receiver, as scripts see it
  // in the argument error.
  %extend {
    void TypeOfServiceSet(int32_t type_of_service) const {
      const_cast<API::ICMPEchoSession*>($self)->TypeOfServiceSet(type_of_service);
    }
  }
  int32_t TypeOfServiceGet() const;
  int32_t IdentifierGet() const;
  void DataSizeSet(int32_t data_size);
  int32_t DataSizeGet() const;
  void EchoRequestSend();
  void EchoStatsClear();
  void EchoLoopIntervalSet(int64_t interval);
  int64_t EchoLoopIntervalGet() const;
  void EchoLoopCountSet(int64_t count);
  int64_t EchoLoopCountGet() const;
  void EchoLoopStart();
  void EchoLoopStop();
  API::ICMPProtocol* GetICMPProtocol();
  API::ICMPEchoSessionInfo* SessionInfoGet();
};

class ICMPv6EchoSession : public AbstractObject {
 public:
  void RemoteAddressSet(std::string const& address);
  std::string RemoteAddressGet() const;
  void DataSizeSet(int32_t data_size);
  int32_t DataSizeGet() const;
  int32_t IdentifierGet() const;
  void EchoRequestSend();
  void EchoStatisticsClear();
  void EchoLoopIntervalSet(int64_t interval);
  int64_t EchoLoopIntervalGet() const;
  void EchoLoopCountSet(int64_t count);
  int64_t EchoLoopCountGet() const;
  void EchoLoopStart();
  void EchoLoopStop();
  void HopLimitSet(int32_t hop_limit);
  int32_t HopLimitGet() const;
  void TrafficClassSet(int32_t traffic_class);
  int32_t TrafficClassGet() const;
  API::ICMPv6EchoSessionInfo* SessionInfoGet();
  API::ICMPv6Protocol* GetICMPv6Protocol();
};

class ICMPEchoSessionInfo : public AbstractRefreshableResult {
 public:
  int64_t TxEchoRequestsGet() const;
  int64_t TxEchoRepliesGet() const;
  int64_t RxEchoRequestsGet() const;
  int64_t RxEchoRepliesGet() const;
  int64_t RefreshTimestampGet() const;
};

class ICMPv6EchoSessionInfo : public AbstractRefreshableResult {
 public:
  int64_t TxEchoRequestsGet() const;
  int64_t TxEchoRepliesGet() const;
  int64_t RxEchoRequestsGet() const;
  int64_t RxEchoRepliesGet() const;
  int64_t RefreshTimestampGet() const;
};

}  // namespace API
