#ifndef TRELLIMOND_API_LAYERS_PPP_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_PPP_PROTOCOL_H_

// The PPP layer on top of one PPPoE client: the remote handle of the
// server's PPP object ("PPP.CreateOnTopOfPPPoE") and the owner of the
// client-side objects of its authentication protocols (PAP, CHAP) and
// network control protocols (IPCP, IPv6CP). Those have no remote object of
// their own: each of their commands goes to this PPP object, so several
// objects of one kind act on the same remote protocol. Adding one sends
// nothing, and nothing removes one before the PPP object ends; finalising
// the PPP object sends nothing either.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class CHAPProtocol;
class IPv4CPProtocol;
class IPv6CPProtocol;
class PAPProtocol;
class PPPProtocol;
class PPPoEClient;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::PPPProtocol, "class API::PPPProtocol")

namespace API {

/// The PPP layer on top of a PPPoE client, where its authentication
/// protocols (PAP, CHAP) and network control protocols (IPCP, IPv6CP) are
/// added. The PPPoE client creates it and owns it (PPPoEClient.PppGet);
/// scripts borrow it. The protocols added here live as long as it.
class PPPProtocol : public AbstractObject,
                    public Quorvane::RPC::ClientObject<PPPProtocol>,
                    public proxy::Proxiable<PPPProtocol> {
  TRELLIMOND_OBJECT_TYPE(PPPProtocol)

 public:
  // Creates the remote PPP object with "PPP.CreateOnTopOfPPPoE" [client id]
  // under `client` (its parent and client giver). Throws what the command
  // throws; nothing remains then. Only the PPPoE client constructs it.
  explicit PPPProtocol(PPPoEClient* client);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~PPPProtocol() noexcept override;

  /// The port of the PPPoE client. Sends nothing.
  ///
  /// :return: the port (borrowed)
  /// :rtype: TrellimondPort
  TrellimondPort* PortGet() const;
  TrellimondPort* PortGet();

  /// Adds a PAP authentication protocol. Sends nothing.
  ///
  /// :return: the new protocol, owned by this PPP object (borrowed)
  /// :rtype: PAPProtocol
  PAPProtocol* AuthProtocolPapAdd();
  /// The PAP protocols, in the order they were added.
  ///
  /// :return: a new list of the protocols (borrowed)
  /// :rtype: PAPProtocolList
  std::vector<PAPProtocol*> AuthProtocolPapGet() const;
  /// Adds a CHAP authentication protocol. Sends nothing.
  ///
  /// :return: the new protocol, owned by this PPP object (borrowed)
  /// :rtype: CHAPProtocol
  CHAPProtocol* AuthProtocolChapAdd();
  /// The CHAP protocols, in the order they were added.
  ///
  /// :return: a new list of the protocols (borrowed)
  /// :rtype: CHAPProtocolList
  std::vector<CHAPProtocol*> AuthProtocolChapGet() const;
  /// Adds the IPv4 network control protocol (IPCP). Sends nothing.
  ///
  /// :return: the new protocol, owned by this PPP object (borrowed)
  /// :rtype: IPv4CPProtocol
  IPv4CPProtocol* NcpIpcpAdd();
  /// The IPCP protocols, in the order they were added.
  ///
  /// :return: a new list of the protocols (borrowed)
  /// :rtype: IPCPProtocolList
  std::vector<IPv4CPProtocol*> NcpIpcpGet() const;
  /// Adds the IPv6 network control protocol (IPv6CP). Sends nothing.
  ///
  /// :return: the new protocol, owned by this PPP object (borrowed)
  /// :rtype: IPv6CPProtocol
  IPv6CPProtocol* NcpIpv6cpAdd();
  /// The IPv6CP protocols, in the order they were added.
  ///
  /// :return: a new list of the protocols (borrowed)
  /// :rtype: IPv6CPProtocolList
  std::vector<IPv6CPProtocol*> NcpIpv6cpGet() const;

 protected:
  // Returns true; the PPP object has no attributes of its own.
  bool Initialize() override;
  // Releases the protocols, IPv6CP, IPCP, CHAP and PAP in that order; sends
  // nothing. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_PPP_PROTOCOL_H_
