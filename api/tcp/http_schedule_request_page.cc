/*
 * Binds a page-request schedule id, already created remotely by its HTTP client, to a
 * ScheduleHelper named "HTTPRequestPage".
 */
#include "api/tcp/http_schedule_request_page.h"

#include <utility>

#include "api/tcp/http_client.h"

namespace API {

HTTPScheduleRequestPage::HTTPScheduleRequestPage(HTTPClient* owner, Quorvane::RPC::RemoteId id)
    : ScheduleHelper(owner, std::move(id), "HTTPRequestPage") {}

HTTPScheduleRequestPage::~HTTPScheduleRequestPage() noexcept = default;

}  // namespace API
