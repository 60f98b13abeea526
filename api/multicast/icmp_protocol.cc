#include "api/multicast/icmp_protocol.h"

#include "api/layers/ipv4_configuration.h"

namespace API {

ICMPProtocol::ICMPProtocol(IPv4Configuration* configuration, Quorvane::RPC::Client& client)
    : AbstractObject(configuration, "ICMPProtocol"), configuration_(configuration), client_(&client) {}

ICMPProtocol::~ICMPProtocol() = default;

bool ICMPProtocol::Initialize() { return true; }

bool ICMPProtocol::Finalize() { return true; }

}  // namespace API
