#ifndef TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_H_
#define TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_H_

// The MLD protocol of a port's IPv6 configuration: a remote object created
// with "MLD.Create" on the configuration, which creates it on first use
// (IPv6Configuration::ProtocolMldGet) and keeps it for its own life. It
// creates and owns the listener sessions of both versions, in one list in
// creation order, and at most one protocol information. Finalising it
// releases the sessions in order, then the information, and only then
// removes the protocol ("MLD.Destroy", awaited: the holder logs an error),
// so that no child's command reaches a protocol the server has already
// dropped.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class MLDMulticastListenerSession;
class MLDProtocol;
class MLDProtocolInfo;
class MLDv1MulticastListenerSession;
class MLDv2MulticastListenerSession;
class IPv6Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDProtocol, "class API::MLDProtocol")

namespace API {

/// The MLD protocol of a port's IPv6 configuration, which creates it on first
/// use (IPv6Configuration.ProtocolMldGet) and owns it: it adds the port's
/// MLD listener sessions and owns them, with the protocol's counters.
class MLDProtocol : public AbstractObject,
                    public Quorvane::RPC::ClientObject<MLDProtocol>,
                    public proxy::Proxiable<MLDProtocol> {
  TRELLIMOND_OBJECT_TYPE(MLDProtocol)

 public:
  // Creates the remote protocol with "MLD.Create" [configuration id] under
  // `configuration` (its parent and client giver) and takes the id of the
  // reply. Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then.
  explicit MLDProtocol(IPv6Configuration* configuration);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~MLDProtocol() noexcept override;

  /// Adds an MLD version 1 listener session for an IPv6 multicast group
  /// ("MLD.CreateSession" with version 1). The group goes to the server in
  /// the full form of eight groups of four lower-case digits ("ff02::1" as
  /// "ff02:0000:0000:0000:0000:0000:0000:0001"); whether it is a multicast
  /// address is the server's to judge.
  ///
  /// :param address: the group's IPv6 address in any notation
  /// :return: the new session, owned by the protocol (borrowed)
  /// :rtype: MLDv1MulticastListenerSession
  /// :raises RuntimeError: "Quorvane::IPv6Address::ParseError:
  ///     IPv6Address.ParseError" for a text that is no IPv6 address
  ///     (nothing sent)
  /// :raises TrellimondAPIException: the server's refusal, as its class
  MLDv1MulticastListenerSession* SessionV1Add(const std::string& address);
  /// Adds an MLD version 2 listener session for an IPv6 multicast group
  /// ("MLD.CreateSession" with version 2), as SessionV1Add does. It starts
  /// with the filter mode Include and no sources, which the server is not
  /// told.
  ///
  /// :param address: the group's IPv6 address in any notation
  /// :return: the new session, owned by the protocol (borrowed)
  /// :rtype: MLDv2MulticastListenerSession
  /// :raises RuntimeError: "Quorvane::IPv6Address::ParseError:
  ///     IPv6Address.ParseError" for a text that is no IPv6 address
  ///     (nothing sent)
  /// :raises TrellimondAPIException: the server's refusal, as its class
  MLDv2MulticastListenerSession* SessionV2Add(const std::string& address);
  /// Removes a listener session: its counters, the session itself
  /// ("MLD.DestroySession") and its schedules are destroyed on the server
  /// and the session is deleted; its handles raise ReferenceError from then
  /// on. A session of another protocol changes nothing. Errors of the
  /// removal are logged, not raised.
  ///
  /// :param session: the session to remove
  void SessionDestroy(MLDv1MulticastListenerSession& session);
  void SessionDestroy(MLDv2MulticastListenerSession& session);
  /// The MLD counters of the whole protocol, created on the server on the
  /// first call ("MLD.ProtocolInfo.Create", then a first reading) and the
  /// same object afterwards.
  ///
  /// :return: the protocol information, owned by the protocol (borrowed)
  /// :rtype: MLDProtocolInfo
  /// :raises TrellimondAPIException: what the creation or the first reading
  ///     raises; nothing stays behind and the next call tries again
  MLDProtocolInfo* ProtocolInfoGet();
  /// Removes the protocol's counters: they are destroyed on the server
  /// ("MLD.ProtocolInfo.Destroy") and deleted; the next ProtocolInfoGet
  /// makes new ones.
  ///
  /// :param info: the protocol information to remove
  /// :raises RuntimeError: "...: value not set." when the protocol has none,
  ///     "MLDProtocol: MLDProtocolInfo not registered." for the
  ///     information of another protocol (nothing changes)
  void ProtocolInfoDestroy(MLDProtocolInfo& info);

 protected:
  // Return true; sends nothing.
  bool Initialize() override;
  // Releases the sessions in creation order and then the information (each
  // sends its own destroy command), then sends "MLD.Destroy" and waits: its
  // error propagates (the holder logs it). Returns true.
  bool Finalize() override;

 private:
  template <class Session>
  Session* SessionAdd(const std::string& address, int32_t version);
  void SessionRemove(const MLDMulticastListenerSession* session);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_H_
