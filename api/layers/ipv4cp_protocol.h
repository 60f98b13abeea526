#ifndef TRELLIMOND_API_LAYERS_IPV4CP_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_IPV4CP_PROTOCOL_H_

// IPCP, the network control protocol that negotiates the IPv4 addresses of
// the two ends of a PPP link. Each operation is one command on the PPP
// object ("PPP.IPv4CP.*"); addresses pass unchanged both ways.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/ppp_network_control_protocol.h"

namespace API {
class IPv4CPProtocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IPv4CPProtocol, "class API::IPv4CPProtocol")

namespace API {

/// IPCP, the PPP network control protocol that negotiates the IPv4 address
/// of each end of the link. PPPProtocol.NcpIpcpAdd creates it; the PPP
/// object owns it and scripts borrow it. Each call is one command to the
/// server.
class IPv4CPProtocol : public PPPNetworkControlProtocol, public proxy::Proxiable<IPv4CPProtocol> {
  TRELLIMOND_OBJECT_TYPE(IPv4CPProtocol)

 public:
  // A protocol of `ppp` (its parent); sends nothing. Only the PPP object
  // constructs it.
  explicit IPv4CPProtocol(PPPProtocol* ppp);

  /// The local IPv4 address: before negotiation the address configured with
  /// IpAddressSet, afterwards the negotiated one.
  ///
  /// :return: the address as the server writes it
  /// :rtype: str
  std::string IpAddressGet() const;
  /// Proposes a local IPv4 address to the peer; the address 0.0.0.0 asks
  /// the peer to provide one, as IpAddressPeerProvided does. The text is
  /// sent unchanged; the server judges it.
  ///
  /// :param address: the address, for example "10.0.0.2"
  /// :raises ConfigError: when the server refuses it (BadIPv4Address)
  void IpAddressSet(const std::string& address);
  /// The address that the peer asked for in the last negotiation; 0.0.0.0
  /// before any negotiation.
  ///
  /// :return: the peer's address as the server writes it
  /// :rtype: str
  std::string IpAddressRemoteGet() const;
  /// Asks the peer to provide the local address.
  void IpAddressPeerProvided();
  /// The administrative Open event (RFC 1661, section 4.3): the protocol
  /// comes up with the PPP session, or starts negotiating at once when the
  /// session is up.
  void Open();
  /// The administrative Close event (RFC 1661, section 4.3): the protocol
  /// does not come up, or takes the network layer down when it was up.
  void Close();

 protected:
  // Registers "IPAddress" and "RemoteIPAddress" (asked at every
  // description). Returns true; sends nothing.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_IPV4CP_PROTOCOL_H_
