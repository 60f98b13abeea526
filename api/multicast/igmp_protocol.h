#ifndef TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_H_
#define TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_H_

// The IGMP protocol of a port's IPv4 configuration: a remote object created with
// "IGMP.Create" on the configuration. The configuration creates it on first
// use (IPv4Configuration::ProtocolIgmpGet) and keeps it for its own life.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class IGMPProtocol;
class IPv4Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPProtocol, "class API::IGMPProtocol")

namespace API {

/// The IGMP protocol of a port's IPv4 configuration, which creates it on first
/// use (IPv4Configuration.ProtocolIgmpGet) and owns it.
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

 protected:
  // Return true; sends nothing.
  bool Initialize() override;
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_H_
