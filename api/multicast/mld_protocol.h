#ifndef TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_H_
#define TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_H_

// The MLD protocol of a port's IPv6 configuration: a remote object created with
// "MLD.Create" on the configuration. The configuration creates it on first
// use (IPv6Configuration::ProtocolMldGet) and keeps it for its own life.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class MLDProtocol;
class IPv6Configuration;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDProtocol, "class API::MLDProtocol")

namespace API {

/// The MLD protocol of a port's IPv6 configuration, which creates it on first
/// use (IPv6Configuration.ProtocolMldGet) and owns it.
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

 protected:
  // Return true; sends nothing.
  bool Initialize() override;
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_H_
