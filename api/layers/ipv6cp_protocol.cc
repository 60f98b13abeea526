/*
 * Implements IPv6CP as thin wrappers over the base's command helpers. Each getter asks the server
 * with one PPP.IPv6CP command, and Open and Close each send one command. No identifier is kept
 * locally, so each read reflects the server's current negotiation state.
 */
#include "api/layers/ipv6cp_protocol.h"

#include "api/commands/ppp.h"

namespace API {

namespace Command = Quorvane::Communication::PPP::IPv6CP;

IPv6CPProtocol::IPv6CPProtocol(PPPProtocol* ppp) : PPPNetworkControlProtocol(ppp, "IPv6CP") {}

std::string IPv6CPProtocol::InterfaceIdentifierGet() const { return AskText<Command::GetLocalInterfaceId>(); }

std::string IPv6CPProtocol::InterfaceIdentifierRemoteGet() const { return AskText<Command::GetRemoteInterfaceId>(); }

void IPv6CPProtocol::Open() { Send<Command::Open>(); }

void IPv6CPProtocol::Close() { Send<Command::Close>(); }

bool IPv6CPProtocol::Initialize() {
  AttributeRegister("InterfaceIdentifier", &IPv6CPProtocol::InterfaceIdentifierGet);
  AttributeRegister("InterfaceIdentifierRemote", &IPv6CPProtocol::InterfaceIdentifierRemoteGet);
  return true;
}

}  // namespace API
