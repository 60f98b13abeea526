#ifndef TRELLIMOND_API_LAYERS_CHAP_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_CHAP_PROTOCOL_H_

// CHAP, the challenge-handshake authentication of a PPP object. Its secret
// goes to the server with "PPP.CHAP.SetSecret" on the PPP object and is kept
// in the library once the server accepted it (the server cannot be asked
// for it). The secret never appears in a description or a log record: the
// description shows "********" once it is set.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/ppp_auth_protocol.h"

namespace API {
class CHAPProtocol;
class PPPProtocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::CHAPProtocol, "class API::CHAPProtocol")

namespace API {

/// CHAP, the challenge-handshake authentication of a PPP layer, with its
/// secret. PPPProtocol.AuthProtocolChapAdd creates it; the PPP object owns
/// it and scripts borrow it.
class CHAPProtocol : public PPPAuthProtocol, public proxy::Proxiable<CHAPProtocol> {
  TRELLIMOND_OBJECT_TYPE(CHAPProtocol)

 public:
  // A CHAP protocol of `ppp` (its parent) without a secret; sends nothing.
  // Only the PPP object constructs it.
  explicit CHAPProtocol(PPPProtocol* ppp);
  ~CHAPProtocol() override;

  /// The PPP object that this protocol belongs to. Sends nothing.
  ///
  /// :return: the PPP object (borrowed)
  /// :rtype: PPPProtocol
  PPPProtocol* GetPPPProtocol() const;
  PPPProtocol* GetPPPProtocol();

  /// Sets the secret on the server and keeps it once the server accepted
  /// it. Any text, the empty one included, is sent as written.
  ///
  /// :param secret: the secret
  /// :raises ConfigError: when the server refuses it; the secret kept
  ///     before stays
  void SecretSet(const std::string& secret);
  /// The secret last accepted by the server (descriptions show "********"
  /// in its place). Sends nothing.
  ///
  /// :return: the secret; the empty text before the first SecretSet
  /// :rtype: str
  std::string SecretGet() const;

 protected:
  // Registers "Secret" (masked). Returns true; sends nothing.
  bool Initialize() override;
  // Returns true; sends nothing.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_CHAP_PROTOCOL_H_
