#ifndef TRELLIMOND_API_LAYERS_IPV4_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_IPV4_CONFIGURATION_H_

// The IPv4 configuration of a port, its layer 3: a layer-3 object on the
// port's server. It keeps no setting: every getter asks the server. Its
// client-side state is the protocols on top of it (ICMP, DHCPv4, IGMP),
// created on first use and kept for its life, and the address resolutions
// started in the background, one per address text and kind of resolution,
// until a blocking resolution of the same kind collects them.
//
// There is no remote command that destroys it: finalising this object
// releases only the local state, and the layer lives as long as the port on
// the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object;
// the static address check may run in any thread.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/layer3_configuration.h"
#include "rpc/client_object.h"

namespace API {
class DHCPv4Protocol;
class ICMPProtocol;
class IGMPProtocol;
class IPv4Configuration;
class TrellimondPort;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IPv4Configuration, "class API::IPv4Configuration")

namespace API {

/// The IPv4 configuration of a port, its layer 3. TrellimondPort.Layer3IPv4Set
/// creates it, once per port; the port owns it and scripts borrow it.
class IPv4Configuration : public Layer3Configuration,
                          public Quorvane::RPC::ClientObject<IPv4Configuration>,
                          public proxy::Proxiable<IPv4Configuration> {
  TRELLIMOND_OBJECT_TYPE(IPv4Configuration)

 public:
  // Creates the remote object with "IPv4.AddIPv4Protocol" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply.
  // Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // IPv4 configurations (TrellimondPort::Layer3IPv4Set).
  explicit IPv4Configuration(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IPv4Configuration() noexcept override;

  /// The port whose layer 3 this is. Sends nothing.
  ///
  /// :return: the port (borrowed)
  /// :rtype: TrellimondPort
  TrellimondPort* GetTrellimondPort() const;
  /// The server of the port. Sends nothing.
  ///
  /// :return: the server (borrowed)
  /// :rtype: TrellimondServer
  TrellimondServer* ServerGet() const;

  /// Sets the port's IPv4 address. Slash notation ("10.1.1.2/24", a prefix
  /// length of 0 to 32) sets the address and the netmask of that prefix
  /// length (255.255.255.0) at once; a plain address leaves the netmask as
  /// it is.
  ///
  /// :param address: the address, optionally with "/" and a prefix length
  /// :raises ConfigError: for a text that is neither form (BadIPAddress,
  ///     nothing sent) and for an address or netmask the server refuses
  void IpSet(const std::string& address);
  /// The port's IPv4 address, asked from the server.
  ///
  /// :return: the address in dotted notation
  /// :rtype: str
  std::string IpGet() const;
  /// Sets the netmask. The text is sent unchanged; the server judges it.
  ///
  /// :param netmask: the netmask in dotted notation, for example
  ///     "255.255.255.0"
  /// :raises ConfigError: when the server refuses it
  void NetmaskSet(const std::string& netmask);
  /// The netmask, asked from the server.
  ///
  /// :return: the netmask in dotted notation
  /// :rtype: str
  std::string NetmaskGet() const;
  /// Sets the default gateway.
  ///
  /// :param gateway: the gateway's IPv4 address, sent as written
  /// :raises ConfigError: for a text that is no IPv4 address (BadIPAddress,
  ///     nothing sent) and for a gateway the server refuses
  void GatewaySet(const std::string& gateway);
  /// The default gateway, asked from the server.
  ///
  /// :return: the gateway in dotted notation
  /// :rtype: str
  std::string GatewayGet() const;

  /// Resolves an address to its MAC address, searching the server's per-port
  /// ARP cache first (its entries remain valid for 120 seconds), else with
  /// an ARP request. Collects a ResolveAsync of the same text that nobody has
  /// collected yet instead of sending a new request, and reports its errors.
  ///
  /// :param address: the IPv4 address to resolve
  /// :return: the MAC address, as the server writes it
  /// :rtype: str
  /// :raises ConfigError: for a text that is no IPv4 address (BadIPAddress,
  ///     nothing sent) or an unusable destination (InvalidDestination)
  /// :raises InitializationError: when no answer comes
  ///     (AddressResolutionFailed)
  std::string Resolve(const std::string& address);
  /// Starts Resolve (since version 2.2.0) and returns at once; Resolve of
  /// the same text collects the result. While one for the text is
  /// uncollected, calling this again sends nothing.
  ///
  /// :param address: the IPv4 address to resolve
  /// :raises ConfigError: for a text that is no IPv4 address (BadIPAddress,
  ///     nothing sent)
  void ResolveAsync(const std::string& address);
  /// Resolves an address to its MAC address with an ARP request, without
  /// the server's ARP cache. Collects a ProtocolArpAsync of the same text
  /// that nobody has collected yet instead of sending a new request.
  ///
  /// :param address: the IPv4 address to resolve
  /// :return: the MAC address, as the server writes it
  /// :rtype: str
  /// :raises ConfigError: for a text that is no IPv4 address (BadIPAddress,
  ///     nothing sent) or an unusable destination (InvalidDestination)
  /// :raises InitializationError: when no answer comes
  ///     (AddressResolutionFailed)
  std::string ProtocolArp(const std::string& address);
  /// Starts ProtocolArp (since version 2.2.0) and returns at once;
  /// ProtocolArp of the same text collects the result. While one for the
  /// text is uncollected, calling this again sends nothing.
  ///
  /// :param address: the IPv4 address to resolve
  /// :raises ConfigError: for a text that is no IPv4 address (BadIPAddress,
  ///     nothing sent)
  void ProtocolArpAsync(const std::string& address);
  /// Announces the port with a gratuitous ARP request (since version 2.5.0),
  /// which is preferred over the reply.
  void ProtocolGratuitousArpRequest();
  /// Announces the port with a gratuitous ARP reply (since version 2.5.0).
  void ProtocolGratuitousArpReply();

  /// The ICMP protocol of this configuration, where echo sessions are
  /// added; created on the first call, without a command, and the same
  /// object afterwards.
  ///
  /// :return: the ICMP protocol, owned by this configuration (borrowed)
  /// :rtype: ICMPProtocol
  ICMPProtocol* ProtocolIcmpGet();
  /// The DHCP client of this configuration, created on the server on the
  /// first call ("DHCPv4.Create"); the same object afterwards.
  ///
  /// :return: the DHCP client, owned by this configuration (borrowed)
  /// :rtype: DHCPv4Protocol
  /// :raises TrellimondAPIException: what the creation raises; the next
  ///     call tries again
  DHCPv4Protocol* ProtocolDhcpGet();
  /// The IGMP protocol of this configuration, created on the server on the
  /// first call ("IGMP.Create"); the same object afterwards.
  ///
  /// :return: the IGMP protocol, owned by this configuration (borrowed)
  /// :rtype: IGMPProtocol
  /// :raises TrellimondAPIException: what the creation raises; the next
  ///     call tries again
  IGMPProtocol* ProtocolIgmpGet();

  /// Whether a text is a dotted IPv4 address ("192.168.1.255"); IPv6
  /// addresses and texts with a prefix length are not. Sends nothing.
  ///
  /// :param text: the text to check
  /// :return: True for an IPv4 address
  /// :rtype: bool
  static bool IsValidLayer3Address(const std::string& text);

 protected:
  // Registers "IP", "Gateway" and "Netmask" (asked at every description).
  // Returns true; sends nothing.
  bool Initialize() override;
  // Releases the uncollected resolutions (their replies are dropped), then
  // the IGMP, DHCP and ICMP protocols; sends nothing: the remote object
  // stays. Returns true.
  bool Finalize() override;

 private:
  std::string ResolveWith(const std::string& address, bool use_cache);
  void ResolveAsyncWith(const std::string& address, bool use_cache);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_IPV4_CONFIGURATION_H_
