#ifndef TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_H_
#define TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_H_

// The IGMP protocol of a port's IPv4 configuration: a remote object created
// with "IGMP.Create" on the configuration, which creates it on first use
// (IPv4Configuration::ProtocolIgmpGet) and keeps it for its own life. It
// creates and owns the member sessions of all three versions, in one list in
// creation order, and at most one protocol information. Finalising it
// releases the sessions in order, then the information, then sends
// "IGMP.Destroy" without waiting, so that no child's command reaches a
// protocol the server has already dropped.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class IGMPMemberSession;
class IGMPProtocol;
class IGMPProtocolInfo;
class IGMPv1MemberSession;
class IGMPv2MemberSession;
class IGMPv3MemberSession;
class IPv4Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPProtocol, "class API::IGMPProtocol")

namespace API {

/// The IGMP protocol of a port's IPv4 configuration, which creates it on first
/// use (IPv4Configuration.ProtocolIgmpGet) and owns it: it adds the port's
/// IGMP member sessions and owns them, with the protocol's counters.
class IGMPProtocol : public AbstractObject,
                     public Quorvane::RPC::ClientObject<IGMPProtocol>,
                     public proxy::Proxiable<IGMPProtocol> {
  TRELLIMOND_OBJECT_TYPE(IGMPProtocol)

 public:
  // Creates the remote protocol with "IGMP.Create" [configuration id] under
  // `configuration` (its parent and client giver) and takes the id of the
  // reply. Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then.
  explicit IGMPProtocol(IPv4Configuration* configuration);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~IGMPProtocol() noexcept override;

  /// Adds an IGMP version 1 member session for a multicast group
  /// ("IGMP.CreateSession" with version 1). The group goes to the server in
  /// dotted decimal without leading zeros ("235.000.0.1" as "235.0.0.1");
  /// whether it is a multicast address is the server's to judge.
  ///
  /// :param address: the group's IPv4 address in dotted decimal
  /// :return: the new session, owned by the protocol (borrowed)
  /// :rtype: IGMPv1MemberSession
  /// :raises RuntimeError: "Quorvane::IPv4Address::ParseError:
  ///     IPv4Address.ParseError" for a text that is no IPv4 address
  ///     (nothing sent)
  /// :raises TrellimondAPIException: the server's refusal, as its class
  IGMPv1MemberSession* SessionV1Add(const std::string& address);
  /// Adds an IGMP version 2 member session for a multicast group
  /// ("IGMP.CreateSession" with version 2), as SessionV1Add does.
  ///
  /// :param address: the group's IPv4 address in dotted decimal
  /// :return: the new session, owned by the protocol (borrowed)
  /// :rtype: IGMPv2MemberSession
  /// :raises RuntimeError: "Quorvane::IPv4Address::ParseError:
  ///     IPv4Address.ParseError" for a text that is no IPv4 address
  ///     (nothing sent)
  /// :raises TrellimondAPIException: the server's refusal, as its class
  IGMPv2MemberSession* SessionV2Add(const std::string& address);
  /// Adds an IGMP version 3 member session for a multicast group
  /// ("IGMP.CreateSession" with version 3), as SessionV1Add does. It
  /// starts with the filter mode Include and no sources, which the server
  /// is not told.
  ///
  /// :param address: the group's IPv4 address in dotted decimal
  /// :return: the new session, owned by the protocol (borrowed)
  /// :rtype: IGMPv3MemberSession
  /// :raises RuntimeError: "Quorvane::IPv4Address::ParseError:
  ///     IPv4Address.ParseError" for a text that is no IPv4 address
  ///     (nothing sent)
  /// :raises TrellimondAPIException: the server's refusal, as its class
  IGMPv3MemberSession* SessionV3Add(const std::string& address);
  /// Removes a member session: its counters, the session itself
  /// ("IGMP.DestroySession") and its schedules are destroyed on the server
  /// and the session is deleted; its handles raise ReferenceError from then
  /// on. A session of another protocol changes nothing. Errors of the
  /// removal are logged, not raised.
  ///
  /// :param session: the session to remove
  void SessionDestroy(IGMPv1MemberSession& session);
  void SessionDestroy(IGMPv2MemberSession& session);
  void SessionDestroy(IGMPv3MemberSession& session);
  /// The IGMP counters of the whole protocol, created on the server on the
  /// first call ("IGMP.ProtocolInfo.Create", then a first reading) and the
  /// same object afterwards.
  ///
  /// :return: the protocol information, owned by the protocol (borrowed)
  /// :rtype: IGMPProtocolInfo
  /// :raises TrellimondAPIException: what the creation or the first reading
  ///     raises; nothing stays behind and the next call tries again
  IGMPProtocolInfo* ProtocolInfoGet();
  /// Removes the protocol's counters: they are destroyed on the server
  /// ("IGMP.ProtocolInfo.Destroy") and deleted; the next ProtocolInfoGet
  /// makes new ones.
  ///
  /// :param info: the protocol information to remove
  /// :raises RuntimeError: "...: value not set." when the protocol has none,
  ///     "IGMPProtocol: IGMPProtocolInfo not registered." for the
  ///     information of another protocol (nothing changes)
  void ProtocolInfoDestroy(IGMPProtocolInfo& info);

 protected:
  // Return true; sends nothing.
  bool Initialize() override;
  // Releases the sessions in creation order and then the information (each
  // sends its own destroy command), then sends "IGMP.Destroy" without
  // waiting. Returns true.
  bool Finalize() override;

 private:
  template <class Session>
  Session* SessionAdd(const std::string& address, int32_t version);
  void SessionRemove(const IGMPMemberSession* session);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_H_
