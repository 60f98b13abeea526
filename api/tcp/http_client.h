#ifndef TRELLIMOND_API_TCP_HTTP_CLIENT_H_
#define TRELLIMOND_API_TCP_HTTP_CLIENT_H_

// An HTTP client that the test server runs on a port: it opens one TCP
// connection from the port and sends one HTTP request over it, at once or,
// through its page-request schedule (HTTPScheduleRequestPage), at a
// scheduled moment. The remote client is created when the port adds this
// object and destroyed when the port releases it, after its schedules. An
// HTTP client can be a member of schedule groups, which prepare, start and
// stop it with the other members on its server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/group_schedulable_object.h"
#include "api/schedule/schedulable_object.h"
#include "rpc/client_object.h"

namespace API {
class HTTPClient;
class Schedule;
class ScheduleType;
class TrellimondPort;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::HTTPClient, "class API::HTTPClient")

namespace API {

/// An HTTP client that the test server runs on a port: it opens one TCP
/// connection and sends one HTTP request, at once or at a scheduled moment.
/// TrellimondPort.ProtocolHttpClientAdd creates it and
/// ProtocolHttpClientRemove removes it; the port owns it and scripts borrow
/// it. It owns its schedules and can be a member of schedule groups.
class HTTPClient : public SchedulableObject,
                   public GroupSchedulableObject,
                   public Quorvane::RPC::ClientObject<HTTPClient>,
                   public proxy::Proxiable<HTTPClient> {
  TRELLIMOND_OBJECT_TYPE(HTTPClient)

 public:
  // Creates the remote client with "HTTP.Client.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply; no
  // schedules, no group link. Throws what the command throws, and
  // TechnicalError when the reply carries no usable id; nothing remains
  // then. Only the port constructs HTTP clients
  // (TrellimondPort::ProtocolHttpClientAdd).
  explicit HTTPClient(TrellimondPort* port);
  // Releases the schedules still held and leaves the schedule groups that
  // hold the client. noexcept: it overrides the non-throwing destructors of
  // the client-object interfaces.
  ~HTTPClient() noexcept override;

 protected:
  // The schedule factory: for HTTPScheduleRequestPage only, creates the
  // remote page-request schedule with "HTTP.Client.CreatePageRequestSchedule"
  // [client id] and returns a new, uninitialised schedule on its id (the
  // caller owns it). Throws std::runtime_error "Invalid schedule type",
  // sending nothing, for any other class; what the command throws, and
  // TechnicalError when its reply carries no usable id.
  Schedule* ScheduleCreate(const ScheduleType& type) override;

  // Returns true.
  bool Initialize() override;
  // Releases the schedules (each destroyed on the server), then sends
  // "HTTP.Client.Destroy" [id] without waiting; no error of it reaches the
  // caller. Returns true.
  bool Finalize() override;

  // The server found through the client's parents (ServerGet).
  TrellimondServer* ScheduleGroupServerGet() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_TCP_HTTP_CLIENT_H_
