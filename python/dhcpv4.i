// The DHCP client of an IPv4 configuration (DHCPv4Protocol) and its session
// information (DHCPv4SessionInfo). The configuration creates the client on
// first use (ipv4.i) and the client its session information; handles are
// borrowed. Times are nanoseconds.

%{
#include "api/layers/dhcpv4_protocol.h"
#include "api/layers/dhcpv4_session_info.h"
%}

%nodefaultctor API::DHCPv4SessionInfo;
%nodefaultdtor API::DHCPv4SessionInfo;
%nodefaultctor API::DHCPv4Protocol;
%nodefaultdtor API::DHCPv4Protocol;

namespace API {

// A policy crosses as a Python int (RetransmissionPolicy_...); both DHCP
// clients take it.
enum RetransmissionPolicy : int;

class DHCPv4SessionInfo : public AbstractObject {
 public:
  uint32_t TransactionIDGet() const;
  int64_t TxGet() const;
  int64_t RxGet() const;
  std::map<int64_t, std::string> DHCPOptionGet() const;
  std::string SiAddrGet() const;
  std::string GiAddrGet() const;
  std::string DHCPServerAddrGet() const;
  int64_t LeaseTimeGet() const;
  int64_t DiscoverTimestampLastGet() const;
  int64_t OfferTimestampLastGet() const;
  int64_t RequestTimestampLastGet() const;
  int64_t AckTimestampLastGet() const;
  int64_t RefreshTimestampGet() const;
};

class DHCPv4Protocol : public AbstractObject {
 public:
  API::DHCPv4SessionInfo* DHCPv4SessionInfoGet();
  void Perform();
  void PerformAsync();
  void Release();
  void BroadcastFlagEnable(bool enable);
  bool BroadcastFlagIsEnabled() const;
  void ReleaseEnable(bool enable);
  bool ReleaseIsEnabled() const;
  API::RetransmissionPolicy RetransmissionPolicyGet() const;
  void RetransmissionPolicySet(API::RetransmissionPolicy policy);
  int64_t DiscoverInitialTimeoutGet() const;
  void DiscoverInitialTimeoutSet(int64_t timeout);
  int32_t DiscoverMaxRetriesGet() const;
  void DiscoverMaxRetriesSet(int32_t retries);
  int64_t RequestInitialTimeoutGet() const;
  void RequestInitialTimeoutSet(int64_t timeout);
  int32_t RequestMaxRetriesGet() const;
  void RequestMaxRetriesSet(int retries);
};

}  // namespace API
