#include "api/multicast/icmpv6_protocol.h"

#include "api/layers/ipv6_configuration.h"

namespace API {

ICMPv6Protocol::ICMPv6Protocol(IPv6Configuration* configuration, Quorvane::RPC::Client& client)
    : AbstractObject(configuration, "ICMPv6Protocol"), configuration_(configuration), client_(&client) {}

ICMPv6Protocol::~ICMPv6Protocol() = default;

bool ICMPv6Protocol::Initialize() { return true; }

bool ICMPv6Protocol::Finalize() { return true; }

}  // namespace API
