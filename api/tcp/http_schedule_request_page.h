#ifndef TRELLIMOND_API_TCP_HTTP_SCHEDULE_REQUEST_PAGE_H_
#define TRELLIMOND_API_TCP_HTTP_SCHEDULE_REQUEST_PAGE_H_

// The schedule through which an HTTP client's request is sent at a scheduled
// moment: once prepared and started on the server, it makes the client send
// its request after the schedule's initial time to wait. Only the HTTP
// client's schedule factory creates it, after creating the remote schedule;
// everything else it does is Schedule's (preparing, starting, stopping, the
// initial time to wait, and "Schedule.Destroy" when it is finalised).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/schedule_helper.h"
#include "rpc/remote_id.h"

namespace API {
class HTTPScheduleRequestPage;
class HTTPClient;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::HTTPScheduleRequestPage, "class API::HTTPScheduleRequestPage")

namespace API {

class HTTPScheduleRequestPage : public ScheduleHelper<HTTPScheduleRequestPage>,
                                public proxy::Proxiable<HTTPScheduleRequestPage> {
  TRELLIMOND_OBJECT_TYPE(HTTPScheduleRequestPage)

 public:
  // The page-request schedule `id` that `owner` has just created on the
  // server, named "HTTPRequestPage", with the owner as parent and on the
  // owner's client and server. Sends nothing. Throws std::runtime_error
  // "There is no server" when the owner has no server.
  HTTPScheduleRequestPage(HTTPClient* owner, Quorvane::RPC::RemoteId id);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~HTTPScheduleRequestPage() noexcept override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TCP_HTTP_SCHEDULE_REQUEST_PAGE_H_
