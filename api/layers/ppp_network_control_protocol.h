#ifndef TRELLIMOND_API_LAYERS_PPP_NETWORK_CONTROL_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_PPP_NETWORK_CONTROL_PROTOCOL_H_

// Abstract base of the network control protocols of a PPP object (IPCP and
// IPv6CP): client-side objects whose every operation is one command on the
// PPP object, which this base sends. They keep no value: every getter asks
// the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>
#include <utility>

#include "api/base/abstract_object.h"
#include "api/base/type_name.h"
#include "api/layers/ppp_protocol.h"
#include "rpc/client_object.h"

namespace API {
class PPPNetworkControlProtocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::PPPNetworkControlProtocol, "class API::PPPNetworkControlProtocol")

namespace API {

/// Base of the network control protocols of a PPP layer, IPv4CPProtocol and
/// IPv6CPProtocol, which the PPP object creates and owns.
class PPPNetworkControlProtocol : public AbstractObject {
 protected:
  // A protocol of `ppp` (its parent) named `name`; sends nothing.
  PPPNetworkControlProtocol(PPPProtocol* ppp, std::string name) : AbstractObject(ppp, std::move(name)), ppp_(ppp) {}

  // Sends `Command` [PPP id] and returns the text of its reply.
  template <class Command>
  std::string AskText() const {
    return Quorvane::RPC::perform<Command>(ppp_->getClient(), Quorvane::RPC::makeObjectArguments(ppp_->getRemoteId()),
                                           &Quorvane::RPC::AbstractClientObject::CheckReplyString);
  }
  // Sends `Command` [PPP id].
  template <class Command>
  void Send() {
    Quorvane::RPC::perform<Command>(ppp_->getClient(), Quorvane::RPC::makeObjectArguments(ppp_->getRemoteId()),
                                    &Quorvane::RPC::AbstractClientObject::CheckReply);
  }
  // Sends `Command` [PPP id, STRING text].
  template <class Command>
  void SendText(const std::string& text) {
    Quorvane::RPC::perform<Command>(
        ppp_->getClient(), Quorvane::RPC::AbstractClientObject::MakeArguments<std::string>(ppp_->getRemoteId(), text),
        &Quorvane::RPC::AbstractClientObject::CheckReply);
  }

  // Return true; the protocol exists on the client only.
  bool Initialize() override { return true; }
  bool Finalize() override { return true; }

 private:
  PPPProtocol* ppp_;  // the parent
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_PPP_NETWORK_CONTROL_PROTOCOL_H_
