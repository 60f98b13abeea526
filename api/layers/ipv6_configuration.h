#ifndef TRELLIMOND_API_LAYERS_IPV6_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_IPV6_CONFIGURATION_H_

// The IPv6 configuration of a port, its layer 3: a layer-3 object on the
// port's server, whose stack holds four kinds of addresses at once (manual,
// stateless autoconfiguration, DHCPv6 and link-local). It keeps no setting:
// every getter asks the server. Its client-side state is the protocols on
// top of it (ICMPv6, DHCPv6, MLD), created on first use and kept for its
// life, and a stateless autoconfiguration started in the background until a
// blocking one collects it.
//
// There is no remote command that destroys it: finalising this object
// releases only the local state, and the layer lives as long as the port on
// the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object;
// the static address check may run in any thread.

#include <memory>
#include <string>
#include <vector>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer3_configuration.h"
#include "rpc/client_object.h"

namespace API {
class DHCPv6Protocol;
class ICMPv6Protocol;
class IPv6Configuration;
class MLDProtocol;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IPv6Configuration, "class API::IPv6Configuration")

namespace API {

/// The IPv6 configuration of a port, its layer 3. TrellimondPort.Layer3IPv6Set
/// creates it, once per port; the port owns it and scripts borrow it.
class IPv6Configuration : public Layer3Configuration,
                          public Quorvane::RPC::ClientObject<IPv6Configuration>,
                          public proxy::Proxiable<IPv6Configuration> {
  TRELLIMOND_OBJECT_TYPE(IPv6Configuration)

 public:
  // The all-zero address in the form GatewayGet gives for no gateway.
  static constexpr char kNoGateway[] = "0000:0000:0000:0000:0000:0000:0000:0000";

  // Creates the remote object with "IPv6.AddIPv6Protocol" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // IPv6 configurations (TrellimondPort::Layer3IPv6Set).
  explicit IPv6Configuration(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IPv6Configuration() noexcept override;

  /// Adds a manual address (since version 2.1.0) and the prefix derived
  /// from it to the on-link prefixes. The first address initialises the
  /// IPv6 protocol on the server: the link-local address, router
  /// advertisements for the gateway (the null address :: when none
  /// arrives). An optional "/<prefix length>" suffix gives the prefix
  /// length, 0 to 128; without it the length is 64. The address may end in
  /// a dotted IPv4 part ("::ffff:10.0.0.1/96"); the server judges it.
  ///
  /// :param address: the address, optionally with "/" and a prefix length
  /// :raises ConfigError: for a prefix length above 128 or without an
  ///     address (BadIPAddress, nothing sent) and for an address the server
  ///     refuses
  void IpManualAdd(const std::string& address);
  /// Removes a manual address (since version 2.1.0); removing an address
  /// that was not added manually does nothing. The text takes no prefix
  /// suffix and is sent unchecked.
  ///
  /// :param address: the address
  void IpManualRemove(const std::string& address);
  /// Removes every manual address (since version 2.1.0).
  void IpManualClear();
  /// The manual addresses. Each list call lets the server look for router
  /// advertisements.
  ///
  /// :return: the addresses in full, uncompressed form with their prefix
  ///     lengths; empty when there are none
  /// :rtype: StringList
  std::vector<std::string> IpManualGet() const;
  /// The addresses from stateless autoconfiguration (SLAAC).
  ///
  /// :return: the addresses in full, uncompressed form with their prefix
  ///     lengths; empty when there are none
  /// :rtype: StringList
  std::vector<std::string> IpStatelessGet() const;
  /// The addresses from DHCPv6.
  ///
  /// :return: the addresses in full, uncompressed form with their prefix
  ///     lengths; empty when there are none
  /// :rtype: StringList
  std::vector<std::string> IpDhcpGet() const;
  /// The link-local address: the prefix fe80::/64 and the modified EUI-64
  /// of the port's MAC address.
  ///
  /// :return: the address, uncompressed and without a suffix
  /// :rtype: str
  std::string IpLinkLocalGet() const;

  /// Sets the gateway.
  ///
  /// :param gateway: the gateway's IPv6 address, sent as written
  /// :raises ConfigError: for a text that is no IPv6 address (BadIPAddress,
  ///     nothing sent) and for a gateway the server refuses
  void GatewaySet(const std::string& gateway);
  /// The gateway set with GatewaySet, asked from the server.
  ///
  /// :return: the gateway; "0000:0000:0000:0000:0000:0000:0000:0000" when
  ///     none is set
  /// :rtype: str
  std::string GatewayGet() const;
  /// The gateways learned from router advertisements (since version 2.1.0),
  /// looked for again at every call.
  ///
  /// :return: the routers' addresses; the null address :: when none was
  ///     found
  /// :rtype: StringList
  std::vector<std::string> GatewayAdvertisedGet() const;

  /// Runs stateless address autoconfiguration (router solicitation) and
  /// waits for it; collects a StatelessAutoconfigurationAsync that nobody
  /// has collected yet instead of starting another, and reports its errors.
  ///
  /// :raises InitializationError: when the solicitation fails
  ///     (RouterSolicitationFailed)
  void StatelessAutoconfiguration();
  /// Starts StatelessAutoconfiguration (since version 2.3.0) and returns at
  /// once; a later StatelessAutoconfiguration waits for it and raises its
  /// errors. While one is uncollected, calling this again sends nothing.
  void StatelessAutoconfigurationAsync();

  /// Resolves an address to its MAC address by neighbour discovery, always
  /// performing it (not using the neighbour cache). The text takes no prefix
  /// suffix and is sent unchecked.
  ///
  /// :param address: the IPv6 address to resolve
  /// :return: the MAC address, as the server writes it
  /// :rtype: str
  std::string NeighborDiscovery(const std::string& address);
  /// Resolves an address to its MAC address, consulting the neighbour cache
  /// before neighbour discovery. The text takes no prefix suffix and is sent
  /// unchecked.
  ///
  /// :param address: the IPv6 address to resolve
  /// :return: the MAC address, as the server writes it
  /// :rtype: str
  std::string Resolve(const std::string& address);
  /// The source address that the server's stack would use towards a
  /// destination, by the rules of RFC 6724, section 5.
  ///
  /// :param destination: the destination address, sent unchecked
  /// :return: the source address
  /// :rtype: str
  std::string SelectSourceAddressFor(const std::string& destination);

  /// The ICMPv6 protocol of this configuration, where echo sessions are
  /// added; created on the first call, without a command, and the same
  /// object afterwards.
  ///
  /// :return: the ICMPv6 protocol, owned by this configuration (borrowed)
  /// :rtype: ICMPv6Protocol
  ICMPv6Protocol* ProtocolIcmpGet();
  /// The DHCPv6 client of this configuration, created on the server on the
  /// first call ("DHCPv6.Create"); the same object afterwards.
  ///
  /// :return: the DHCPv6 client, owned by this configuration (borrowed)
  /// :rtype: DHCPv6Protocol
  /// :raises TrellimondAPIException: what the creation raises; the next
  ///     call tries again
  DHCPv6Protocol* ProtocolDhcpGet();
  /// The MLD protocol of this configuration, created on the server on the
  /// first call ("MLD.Create"); the same object afterwards.
  ///
  /// :return: the MLD protocol, owned by this configuration (borrowed)
  /// :rtype: MLDProtocol
  /// :raises TrellimondAPIException: what the creation raises; the next
  ///     call tries again
  MLDProtocol* ProtocolMldGet();

  /// Whether a text is an IPv6 address in any of its notations ("fe80::1",
  /// "::ffff:10.0.0.1"); dotted IPv4 addresses and texts with a prefix
  /// length are not. Sends nothing.
  ///
  /// :param text: the text to check
  /// :return: True for an IPv6 address, False otherwise (also for the
  ///     empty text)
  /// :rtype: bool
  static bool IsValidLayer3Address(const std::string& text);

 protected:
  // Registers "LinkLocalIP", "ManualIP", "StatelessIP", "DHCPIP",
  // "ManualGateway" and "AdvertisedGateways" (asked at every description).
  // Returns true; sends nothing.
  bool Initialize() override;
  // Releases an uncollected autoconfiguration (its reply is dropped), then
  // the MLD, DHCPv6 and ICMPv6 protocols; sends nothing: the remote object
  // stays. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_IPV6_CONFIGURATION_H_
