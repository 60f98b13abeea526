/*
 * Wraps the CHAP secret of a PPP object. Setting the secret sends a command on the PPP object's
 * remote id, and the library keeps the accepted text for the getter and for a masked description
 * attribute.
 */
#include "api/layers/chap_protocol.h"

#include <optional>

#include "api/commands/ppp.h"
#include "api/layers/ppp_protocol.h"
#include "api/layers/secret_text.h"
#include "rpc/client_object.h"

namespace API {

using Quorvane::RPC::AbstractClientObject;

struct CHAPProtocol::Impl {
  PPPProtocol* ppp;
  std::optional<std::string> secret;  // none until the server accepted one
};

CHAPProtocol::CHAPProtocol(PPPProtocol* ppp) : PPPAuthProtocol(ppp, "CHAP"), impl_(new Impl{ppp, {}}) {}

CHAPProtocol::~CHAPProtocol() = default;

PPPProtocol* CHAPProtocol::GetPPPProtocol() const { return impl_->ppp; }

PPPProtocol* CHAPProtocol::GetPPPProtocol() { return impl_->ppp; }

void CHAPProtocol::SecretSet(const std::string& secret) {
  PPPProtocol& ppp = *impl_->ppp;
  Quorvane::RPC::perform<Quorvane::Communication::PPP::CHAP::SetSecret>(
      ppp.getClient(), AbstractClientObject::MakeArguments<std::string>(ppp.getRemoteId(), secret),
      &AbstractClientObject::CheckReply);
  // Stored only after perform returns, so a refused secret leaves the one accepted earlier in
  // place.
  impl_->secret = secret;
}

std::string CHAPProtocol::SecretGet() const { return impl_->secret.value_or(std::string()); }

bool CHAPProtocol::Initialize() {
  // The lambda reads the secret at each description, so later SecretSet calls show up there.
  AttributeRegister("Secret", [this] { return MaskedSecret(impl_->secret); });
  return true;
}

bool CHAPProtocol::Finalize() { return true; }

}  // namespace API
