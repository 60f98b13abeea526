/*
 * Implements the PPP object over a PPPoE client. The constructor creates the remote PPP object and
 * keeps the client's port. Impl holds one vector of owned children for each protocol kind. Each
 * Add method appends a new child with this object as parent through CreateChild, and each Get
 * method copies those vectors into borrowed pointers. Finalize drops Impl, whose destructor
 * releases the four vectors.
 */
#include "api/layers/ppp_protocol.h"

#include "api/base/child_object.h"
#include "api/commands/ppp.h"
#include "api/layers/chap_protocol.h"
#include "api/layers/ipv4cp_protocol.h"
#include "api/layers/ipv6cp_protocol.h"
#include "api/layers/pap_protocol.h"
#include "api/layers/pppoe_client.h"
#include "api/server/create_remote_object.h"

namespace API {

namespace {

// Copies each holder's pointer, in order, into a new vector. The holders keep ownership, and no
// holders give an empty vector.
template <class T>
std::vector<T*> Borrowed(const std::vector<ChildObject<T>>& holders) {
  std::vector<T*> children;
  children.reserve(holders.size());
  for (const ChildObject<T>& holder : holders) children.push_back(holder.get());
  return children;
}

}  // namespace

// Released from the last field to the first: IPv6CP, IPCP, CHAP, PAP.
struct PPPProtocol::Impl {
  explicit Impl(TrellimondPort* on) : port(on) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  // The destructor body runs before the fields are destroyed, so these calls set the release order
  // independently of the order the fields are declared in.
  ~Impl() {
    ReleaseChildren(ipv6cp);
    ReleaseChildren(ipcp);
    ReleaseChildren(chap);
    ReleaseChildren(pap);
  }

  TrellimondPort* port;
  std::vector<ChildObject<PAPProtocol>> pap;
  std::vector<ChildObject<CHAPProtocol>> chap;
  std::vector<ChildObject<IPv4CPProtocol>> ipcp;
  std::vector<ChildObject<IPv6CPProtocol>> ipv6cp;
};

// The bases initialise before impl_, so a throw from CreateRemoteObject leaves impl_ unbuilt.
PPPProtocol::PPPProtocol(PPPoEClient* client)
    : AbstractObject(client, "PPP"),
      ClientObject(*client, CreateRemoteObject<Quorvane::Communication::PPP::CreateOnTopOfPPPoE>(*client)),
      impl_(new Impl(client->PortGet())) {}

PPPProtocol::~PPPProtocol() noexcept = default;

TrellimondPort* PPPProtocol::PortGet() const { return impl_->port; }

TrellimondPort* PPPProtocol::PortGet() { return impl_->port; }

// Every call adds another child, so repeated calls give several PAP objects on the same remote
// protocol.
PAPProtocol* PPPProtocol::AuthProtocolPapAdd() { return CreateChild<PAPProtocol>(impl_->pap, this); }

std::vector<PAPProtocol*> PPPProtocol::AuthProtocolPapGet() const { return Borrowed(impl_->pap); }

CHAPProtocol* PPPProtocol::AuthProtocolChapAdd() { return CreateChild<CHAPProtocol>(impl_->chap, this); }

std::vector<CHAPProtocol*> PPPProtocol::AuthProtocolChapGet() const { return Borrowed(impl_->chap); }

IPv4CPProtocol* PPPProtocol::NcpIpcpAdd() { return CreateChild<IPv4CPProtocol>(impl_->ipcp, this); }

std::vector<IPv4CPProtocol*> PPPProtocol::NcpIpcpGet() const { return Borrowed(impl_->ipcp); }

IPv6CPProtocol* PPPProtocol::NcpIpv6cpAdd() { return CreateChild<IPv6CPProtocol>(impl_->ipv6cp, this); }

std::vector<IPv6CPProtocol*> PPPProtocol::NcpIpv6cpGet() const { return Borrowed(impl_->ipv6cp); }

bool PPPProtocol::Initialize() { return true; }

bool PPPProtocol::Finalize() {
  impl_.reset();
  return true;
}

}  // namespace API
