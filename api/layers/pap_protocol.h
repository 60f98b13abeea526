#ifndef TRELLIMOND_API_LAYERS_PAP_PROTOCOL_H_
#define TRELLIMOND_API_LAYERS_PAP_PROTOCOL_H_

// PAP, the password authentication of a PPP object. Its peer id and
// password are kept in the library only (the server cannot be asked for
// them) and go to the server together, with "PPP.PAP.SetConfig" on the PPP
// object, as soon as both are set: a setter stores its value first and sends
// the pair once the other value is there too. When the server refuses the
// pair, both values return to what they were.
//
// The password never appears in a description or a log record: the
// description shows "********" once it is set.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/layers/ppp_auth_protocol.h"

namespace API {
class PAPProtocol;
class PPPProtocol;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::PAPProtocol, "class API::PAPProtocol")

namespace API {

/// PAP, the password authentication of a PPP layer: a peer id and a
/// password, sent to the server together once both are set.
/// PPPProtocol.AuthProtocolPapAdd creates it; the PPP object owns it and
/// scripts borrow it.
class PAPProtocol : public PPPAuthProtocol, public proxy::Proxiable<PAPProtocol> {
  TRELLIMOND_OBJECT_TYPE(PAPProtocol)

 public:
  // A PAP protocol of `ppp` (its parent) with neither value set; sends
  // nothing. Only the PPP object constructs it.
  explicit PAPProtocol(PPPProtocol* ppp);
  ~PAPProtocol() override;

  /// The PPP object that this protocol belongs to. Sends nothing.
  ///
  /// :return: the PPP object (borrowed)
  /// :rtype: PPPProtocol
  PPPProtocol* GetPPPProtocol() const;
  PPPProtocol* GetPPPProtocol();

  /// Sets the peer id (the user name). Once the password is set too, sends
  /// both to the server.
  ///
  /// :param peer_id: the peer id, sent as written
  /// :raises ConfigError: when the server refuses the pair; the peer id and
  ///     the password return to what they were
  void PeerIDSet(const std::string& peer_id);
  /// The peer id last set. Sends nothing.
  ///
  /// :return: the peer id; the empty text before the first PeerIDSet
  /// :rtype: str
  std::string PeerIDGet() const;

  /// Sets the password. Once the peer id is set too, sends both to the
  /// server. The password will be transmitted *plaintext* over the wire.
  ///
  /// :param password: the password, sent as written
  /// :raises ConfigError: when the server refuses the pair; the peer id and
  ///     the password return to what they were
  void PasswordSet(const std::string& password);
  /// The password last set (descriptions show "********" in its place).
  /// Sends nothing.
  ///
  /// :return: the password; the empty text before the first PasswordSet
  /// :rtype: str
  std::string PasswordGet() const;

 protected:
  // Registers "PeerID" and "Password" (masked). Returns true; sends nothing.
  bool Initialize() override;
  // Returns true; sends nothing.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_PAP_PROTOCOL_H_
