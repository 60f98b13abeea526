#ifndef TRELLIMOND_API_LAYERS_IPV6CP_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_IPV6CP_PROTOCOL_H_

// IPv6CP, the network control protocol that negotiates the IPv6 interface
// identifiers of the two ends of a PPP link. Each operation is one command
// on the PPP object ("PPP.IPv6CP.*").
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/ppp_network_control_protocol.h"

namespace API {
class IPv6CPProtocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IPv6CPProtocol, "class API::IPv6CPProtocol")

namespace API {

/// IPv6CP, the PPP network control protocol that negotiates the IPv6
/// interface identifier of each end of the link. PPPProtocol.NcpIpv6cpAdd
/// creates it; the PPP object owns it and scripts borrow it. Each call is
/// one command to the server.
class IPv6CPProtocol : public PPPNetworkControlProtocol, public proxy::Proxiable<IPv6CPProtocol> {
  TRELLIMOND_OBJECT_TYPE(IPv6CPProtocol)

 public:
  // A protocol of `ppp` (its parent); sends nothing. Only the PPP object
  // constructs it.
  explicit IPv6CPProtocol(PPPProtocol* ppp);

  /// The local interface identifier: derived from the MAC address of the
  /// port's Ethernet configuration, then the negotiated one.
  ///
  /// :return: the identifier as the server writes it
  /// :rtype: str
  std::string InterfaceIdentifierGet() const;
  /// The peer's interface identifier; "00:00:00:00:00:00:00:00" before any
  /// negotiation.
  ///
  /// :return: the identifier as the server writes it
  /// :rtype: str
  std::string InterfaceIdentifierRemoteGet() const;
  /// The administrative Open event (RFC 1661, section 4.3): the protocol
  /// comes up with the PPP session, or starts negotiating at once when the
  /// session is up.
  void Open();
  /// The administrative Close event (RFC 1661, section 4.3): the protocol
  /// does not come up, or takes the network layer down when it was up.
  void Close();

 protected:
  // Registers "InterfaceIdentifier" and "InterfaceIdentifierRemote" (asked
  // at every description). Returns true; sends nothing.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_IPV6CP_PROTOCOL_H_
