// The DHCPv6 client of an IPv6 configuration (DHCPv6Protocol) and its
// session information (DHCPv6SessionInfo). The configuration creates the
// client on first use (ipv6.i) and the client its session information;
// handles are borrowed. Times are nanoseconds.
//
// The twenty retransmission settings of the five message exchanges are
// declared, with their docstrings, from the one list of them
// (dhcpv6_stage_settings.h), as the API declares them.

%{
#include "api/layers/dhcpv6_protocol.h"
#include "api/layers/dhcpv6_session_info.h"
%}

%include "api/commands/dhcpv6_stage_settings.h"

%nodefaultctor API::DHCPv6SessionInfo;
%nodefaultdtor API::DHCPv6SessionInfo;
%nodefaultctor API::DHCPv6Protocol;
%nodefaultdtor API::DHCPv6Protocol;

// What each setting is, and the unit of its value.
#define TRELLIMOND_DHCPV6_WHAT_InitialTimeout "initial retransmission timeout"
#define TRELLIMOND_DHCPV6_WHAT_MaxTimeout "maximum retransmission timeout"
#define TRELLIMOND_DHCPV6_WHAT_MaxRetries "maximum number of retransmissions"
#define TRELLIMOND_DHCPV6_WHAT_MaxDuration "maximum retransmission duration"
#define TRELLIMOND_DHCPV6_UNIT_InitialTimeout "nanoseconds"
#define TRELLIMOND_DHCPV6_UNIT_MaxTimeout "nanoseconds"
#define TRELLIMOND_DHCPV6_UNIT_MaxRetries "the number of retransmissions"
#define TRELLIMOND_DHCPV6_UNIT_MaxDuration "nanoseconds"

%define TRELLIMOND_DHCPV6_SETTING_DOCS(Stage, Setting, Type)
%feature("docstring") API::DHCPv6Protocol::Stage##Setting##Set
"Sets the " TRELLIMOND_DHCPV6_WHAT_##Setting " of the " #Stage " exchange. The value is not checked;
the server judges it.

:param value: " TRELLIMOND_DHCPV6_UNIT_##Setting;
%feature("docstring") API::DHCPv6Protocol::Stage##Setting##Get
"The " TRELLIMOND_DHCPV6_WHAT_##Setting " of the " #Stage " exchange, asked from the server at every call.

:return: " TRELLIMOND_DHCPV6_UNIT_##Setting "
:rtype: int";
%enddef
TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_DHCPV6_SETTING_DOCS)

%define TRELLIMOND_DHCPV6_SETTING_DECLARATIONS(Stage, Setting, Type)
  void Stage##Setting##Set(Type value);
  Type Stage##Setting##Get() const;
%enddef

namespace API {

class DHCPv6SessionInfo : public AbstractObject {
 public:
  int64_t TxGet() const;
  int64_t RxGet() const;
  int64_t RefreshTimestampGet() const;
  int64_t SolicitTimestampLastGet() const;
  int64_t AdvertiseTimestampLastGet() const;
  int64_t RequestTimestampLastGet() const;
  int64_t ReplyTimestampLastGet() const;
};

class DHCPv6Protocol : public AbstractObject {
 public:
  API::DHCPv6SessionInfo* DHCPv6SessionInfoGet();
  API::RetransmissionPolicy RetransmissionPolicyGet() const;
  void RetransmissionPolicySet(API::RetransmissionPolicy policy);
  void PerformAsync();
  void Perform();
  void Release();
  void ReleaseEnable(bool enable);
  bool ReleaseIsEnabled() const;
  TRELLIMOND_DHCPV6_STAGE_SETTINGS(TRELLIMOND_DHCPV6_SETTING_DECLARATIONS)
};

}  // namespace API
