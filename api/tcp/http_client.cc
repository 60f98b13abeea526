/*
 * Wraps an HTTP client on the test server: the base initialiser creates the remote client under
 * the port and keeps its id. ScheduleCreate accepts only the page-request type and creates that
 * schedule remotely under this client's id. Finalize releases the schedules before destroying the
 * client.
 */
#include "api/tcp/http_client.h"

#include <stdexcept>

#include "api/commands/http_client.h"
#include "api/schedule/schedule_type.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"
#include "api/tcp/http_schedule_request_page.h"

namespace API {

namespace Command = Quorvane::Communication::HTTP::Client;

HTTPClient::HTTPClient(TrellimondPort* port)
    : SchedulableObject(port, "HTTPClient"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {}

HTTPClient::~HTTPClient() noexcept = default;

Schedule* HTTPClient::ScheduleCreate(const ScheduleType& type) {
  if (!type.Is<HTTPScheduleRequestPage>()) throw std::runtime_error("Invalid schedule type");
  return new HTTPScheduleRequestPage(this, CreateRemoteObject<Command::CreatePageRequestSchedule>(*this));
}

bool HTTPClient::Initialize() { return SchedulableObject::Initialize(); }

bool HTTPClient::Finalize() {
  // Schedules are released first because they were created under this client's remote id.
  SchedulableObject::Finalize();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

TrellimondServer* HTTPClient::ScheduleGroupServerGet() { return ServerGet(); }

}  // namespace API
