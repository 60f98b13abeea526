/*
 * Keeps the PAP peer id and password in Impl and pushes them as one PPP.PAP.SetConfig command on
 * the PPP object's client. Each setter goes through Impl::Set, which stores the value, tries the
 * send and restores that field if the send throws. Getters read only local state.
 */
#include "api/layers/pap_protocol.h"

#include <optional>
#include <utility>

#include "api/commands/ppp.h"
#include "api/layers/ppp_protocol.h"
#include "api/layers/secret_text.h"
#include "rpc/client_object.h"

namespace API {

using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeStringAttribute;

struct PAPProtocol::Impl {
  PPPProtocol* ppp;
  // An empty optional means never set; an empty string that was set still counts as a value and
  // completes the pair.
  std::optional<std::string> peer_id;
  std::optional<std::string> password;

  // Stores `value` in `field` and sends the pair once both are set; when
  // the server refuses it, `field` gets its previous value back (the other
  // field has not changed).
  void Set(std::optional<std::string>& field, const std::string& value) {
    // Storing first lets SendWhenComplete see the new value; `previous` keeps the old one,
    // possibly unset, for the rollback.
    std::optional<std::string> previous = std::exchange(field, value);
    try {
      SendWhenComplete();
    } catch (...) {
      field = std::move(previous);
      throw;
    }
  }

  void SendWhenComplete() const {
    // Until both have been set nothing is sent, so the first of the two setters cannot be refused
    // by the server.
    if (!peer_id || !password) return;
    // The arguments are the PPP object's remote id, then the peer id, then the password, in that
    // order.
    const Quorvane::RPC::RecursiveAttribute arguments = Quorvane::RPC::makeListAttribute(
        {ppp->getRemoteId().pack(), makeStringAttribute({*peer_id}), makeStringAttribute({*password})});
    Quorvane::RPC::perform<Quorvane::Communication::PPP::PAP::SetConfig>(ppp->getClient(), arguments,
                                                                         &AbstractClientObject::CheckReply);
  }
};

PAPProtocol::PAPProtocol(PPPProtocol* ppp) : PPPAuthProtocol(ppp, "PAP"), impl_(new Impl{ppp, {}, {}}) {}

PAPProtocol::~PAPProtocol() = default;

PPPProtocol* PAPProtocol::GetPPPProtocol() const { return impl_->ppp; }

PPPProtocol* PAPProtocol::GetPPPProtocol() { return impl_->ppp; }

void PAPProtocol::PeerIDSet(const std::string& peer_id) { impl_->Set(impl_->peer_id, peer_id); }

std::string PAPProtocol::PeerIDGet() const { return impl_->peer_id.value_or(std::string()); }

void PAPProtocol::PasswordSet(const std::string& password) { impl_->Set(impl_->password, password); }

std::string PAPProtocol::PasswordGet() const { return impl_->password.value_or(std::string()); }

bool PAPProtocol::Initialize() {
  // A lambda over MaskedSecret is registered instead of PasswordGet, so the description gets the
  // masked form, not the clear text.
  AttributeRegister("Password", [this] { return MaskedSecret(impl_->password); });
  AttributeRegister("PeerID", &PAPProtocol::PeerIDGet);
  return true;
}

bool PAPProtocol::Finalize() { return true; }

}  // namespace API
