#ifndef TRELLIMOND_API_LAYERS_ETHERNET_CONFIGURATION_H_
#define TRELLIMOND_API_LAYERS_ETHERNET_CONFIGURATION_H_

// The Ethernet configuration of a port, its layer 2. It has no remote object
// of its own: its MAC address is a setting of the port on the server, sent
// with the port's RemoteId on the port's client, and nothing is sent when the
// configuration is created or finalised. The encoding lives in the library
// only.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object;
// the static MAC check may run in any thread.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/ethernet_encoding.h"
#include "api/layers/layer2_configuration.h"

namespace API {
class EthernetConfiguration;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::EthernetConfiguration, "class API::EthernetConfiguration")

namespace API {

/// The Ethernet configuration of a port, its layer 2, whose address is the
/// port's MAC address. TrellimondPort.Layer2EthIISet creates it, once per
/// port; the port owns it and scripts borrow it.
class EthernetConfiguration : public Layer2Configuration, public proxy::Proxiable<EthernetConfiguration> {
  TRELLIMOND_OBJECT_TYPE(EthernetConfiguration)

 public:
  // The Ethernet configuration of `port` (its parent), on the port's client;
  // sends nothing. Only the port constructs it (TrellimondPort::Layer2EthIISet).
  explicit EthernetConfiguration(TrellimondPort* port);
  ~EthernetConfiguration() override;

  /// Sets the port's MAC address on the server ("Port.SetMAC") and keeps it
  /// once the server accepted it. The text is sent as written, without a
  /// check of its own (IsValidMacAddress checks one).
  ///
  /// :param mac: the address, for example "02:1c:2d:3e:4f:5a"
  /// :raises ConfigError: when the server refuses it (BadMACAddress); the
  ///     address kept before stays
  void MacSet(const std::string& mac);
  /// The MAC address that the server last accepted, exactly as it was
  /// written (not normalised). Sends nothing.
  ///
  /// :return: the address; the empty text before the first MacSet
  /// :rtype: str
  std::string MacGet() const;

  /// The same as MacSet.
  ///
  /// :param address: the MAC address, sent as written
  /// :raises ConfigError: when the server refuses it (BadMACAddress)
  void AddressSet(const std::string& address) override;
  /// The same as MacGet.
  ///
  /// :return: the MAC address last accepted, or the empty text
  /// :rtype: str
  std::string AddressGet() const override;

  /// Chooses the frame encoding. The supported encodings are SNAP and DIX;
  /// the value is kept in the library only, never checked and never sent.
  ///
  /// :param encoding: EthernetEncoding_SNAP (0) or EthernetEncoding_DIX (1)
  void TypeSet(EthernetEncoding encoding);
  /// The frame encoding. Sends nothing.
  ///
  /// :return: the encoding last set; EthernetEncoding_DIX (1) by default
  /// :rtype: int
  EthernetEncoding TypeGet() const;

  /// Whether a text is a MAC address in one of three forms, with
  /// hexadecimal digits of either case: six groups of one or two digits
  /// separated by ":", "." or "-" (each separator chosen freely,
  /// "02:1c-2d.3e:4f:5a"); three groups of four digits separated the same
  /// way ("021c.2d3e.4f5a"); or twelve digits ("021c2d3e4f5a"). Blanks
  /// around the text make it no address. Sends nothing.
  ///
  /// :param text: the text to check
  /// :return: True for a MAC address in one of the forms
  /// :rtype: bool
  static bool IsValidMacAddress(const std::string& text);

 protected:
  // Registers "MAC" (MacGet). Returns true; sends nothing.
  bool Initialize() override;
  // Returns true and sends nothing: the address stays set on the port.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_ETHERNET_CONFIGURATION_H_
