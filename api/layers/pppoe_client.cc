/*
 * Drives the server's PPPoE client for one port: the constructor creates the remote client,
 * Initialize registers the attributes and builds the PPP object, and Finalize drops Impl.
 * ServiceNameSet sends the name before keeping it, so a refused name leaves the old one. Start
 * reuses StartAsync, then waits on the shared PendingCall and stores the session id. StatusGet
 * asks the server each time.
 */
#include "api/layers/pppoe_client.h"

#include "api/base/child_object.h"
#include "api/commands/pppoe_client.h"
#include "api/layers/pending_call.h"
#include "api/layers/ppp_protocol.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::PPPoE::Client;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

// Released from the last field to the first: the PPP object, the pending
// start, the service name.
struct PPPoEClient::Impl {
  std::string service_name;
  PendingCall<int> start;
  // Zero until a Start completes; only Start writes it.
  int32_t session_id = 0;
  ChildObject<PPPProtocol> ppp;
};

PPPoEClient::PPPoEClient(TrellimondPort* port)
    : Layer25Configuration(port, "PPPoEClient"),
      ClientObject(*port, CreateRemoteObject<Command::Create>(*port)),
      impl_(new Impl()) {}

PPPoEClient::~PPPoEClient() noexcept = default;

PPPProtocol* PPPoEClient::PppGet() const { return impl_->ppp.get(); }

void PPPoEClient::ServiceNameSet(const std::string& service_name) {
  perform<Command::SetServiceName>(getClient(), MakeArguments<std::string>(getRemoteId(), service_name),
                                   &AbstractClientObject::CheckReply);
  // Reached only after CheckReply accepts the reply, because a throw skips this line.
  impl_->service_name = service_name;
}

std::string PPPoEClient::ServiceNameGet() const { return impl_->service_name; }

int32_t PPPoEClient::Start() {
  // StartAsync begins the call only when none is pending, so a start that StartAsync began and
  // nobody has collected is joined rather than sent twice.
  StartAsync();
  // On failure the pending start is spent and the session id stays.
  impl_->session_id = impl_->start.Wait();
  return impl_->session_id;
}

void PPPoEClient::StartAsync() {
  PendingCall<int>::StartUnlessPending<Command::Start>(impl_->start, getClient(), makeObjectArguments(getRemoteId()),
                                                       &AbstractClientObject::CheckReplyInt);
}

int32_t PPPoEClient::SessionIdGet() const { return impl_->session_id; }

void PPPoEClient::Terminate() {
  perform<Command::Terminate>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

PPPoEStatus PPPoEClient::StatusGet() const {
  return PPPoEStatusFromCode(perform<Command::GetStatus>(getClient(), makeObjectArguments(getRemoteId()),
                                                         &AbstractClientObject::CheckReplyInt));
}

TrellimondServer* PPPoEClient::ServerGet() const { return PortGet()->ServerGet(); }

bool PPPoEClient::Initialize() {
  AttributeRegister("ServiceName", &PPPoEClient::ServiceNameGet);
  // Status is read from the server at each access and converted to its name.
  AttributeRegister("Status", [this] { return ConvertPPPoEStatusToString(StatusGet()); });
  // reset takes ownership of the new PPP object; if its constructor throws, ppp stays empty.
  impl_->ppp.reset(new PPPProtocol(this));
  return true;
}

bool PPPoEClient::Finalize() {
  impl_.reset();
  return true;
}

}  // namespace API
