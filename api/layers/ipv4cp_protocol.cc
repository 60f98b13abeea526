/*
 * Maps each IPCP operation onto one PPP.IPv4CP command through the helpers of
 * PPPNetworkControlProtocol. AskText serves the getters, SendText the address setter, and Send the
 * commands without an argument.
 */
#include "api/layers/ipv4cp_protocol.h"

#include "api/commands/ppp.h"

namespace API {

namespace Command = Quorvane::Communication::PPP::IPv4CP;

// The base receives the name "IPv4CP" along with the parent.
IPv4CPProtocol::IPv4CPProtocol(PPPProtocol* ppp) : PPPNetworkControlProtocol(ppp, "IPv4CP") {}

std::string IPv4CPProtocol::IpAddressGet() const { return AskText<Command::GetLocalIPAddress>(); }

void IPv4CPProtocol::IpAddressSet(const std::string& address) { SendText<Command::SetLocalIPAddress>(address); }

std::string IPv4CPProtocol::IpAddressRemoteGet() const { return AskText<Command::GetRemoteIPAddress>(); }

// Takes no argument; the command alone makes the peer supply the address.
void IPv4CPProtocol::IpAddressPeerProvided() { Send<Command::SetLocalIPAddressPeerProvided>(); }

void IPv4CPProtocol::Open() { Send<Command::Open>(); }

void IPv4CPProtocol::Close() { Send<Command::Close>(); }

// The getters run, and send a command, on each read.
bool IPv4CPProtocol::Initialize() {
  AttributeRegister("IPAddress", &IPv4CPProtocol::IpAddressGet);
  AttributeRegister("RemoteIPAddress", &IPv4CPProtocol::IpAddressRemoteGet);
  return true;
}

}  // namespace API
