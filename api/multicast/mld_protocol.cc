#include "api/multicast/mld_protocol.h"

#include "api/commands/mld.h"
#include "api/layers/ipv6_configuration.h"
#include "api/server/create_remote_object.h"

namespace API {

MLDProtocol::MLDProtocol(IPv6Configuration* configuration)
    : AbstractObject(configuration, "MLDProtocol"),
      ClientObject(*configuration, CreateRemoteObject<Quorvane::Communication::MLD::Create>(*configuration)) {}

MLDProtocol::~MLDProtocol() noexcept = default;

bool MLDProtocol::Initialize() { return true; }

bool MLDProtocol::Finalize() { return true; }

}  // namespace API
