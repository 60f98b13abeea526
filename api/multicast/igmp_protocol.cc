#include "api/multicast/igmp_protocol.h"

#include "api/commands/igmp.h"
#include "api/layers/ipv4_configuration.h"
#include "api/server/create_remote_object.h"

namespace API {

IGMPProtocol::IGMPProtocol(IPv4Configuration* configuration)
    : AbstractObject(configuration, "IGMPProtocol"),
      ClientObject(*configuration, CreateRemoteObject<Quorvane::Communication::IGMP::Create>(*configuration)) {}

IGMPProtocol::~IGMPProtocol() noexcept = default;

bool IGMPProtocol::Initialize() { return true; }

bool IGMPProtocol::Finalize() { return true; }

}  // namespace API
