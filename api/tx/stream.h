#ifndef TRELLIMOND_API_TX_STREAM_H_
#define TRELLIMOND_API_TX_STREAM_H_

// One transmit flow on a port of a test server. The remote stream is created
// when the port adds the stream ("Stream.Create") and destroyed when the
// port releases it ("Stream.Destroy"). A stream can be a member of schedule
// groups, which prepare, start and stop it with the other members on its
// port's server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/schedule/group_schedulable_object.h"
#include "rpc/client_object.h"

namespace API {
class Stream;
class TrellimondPort;
class TrellimondServer;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Stream, "class API::Stream")

namespace API {

/// One flow of frames that a port of a test server transmits.
/// TrellimondPort.TxStreamAdd creates it and TxStreamRemove removes it; the
/// port owns it and scripts borrow it. It can be a member of schedule
/// groups.
class Stream : public AbstractObject,
               public GroupSchedulableObject,
               public Quorvane::RPC::ClientObject<Stream>,
               public proxy::Proxiable<Stream> {
  TRELLIMOND_OBJECT_TYPE(Stream)

 public:
  // Creates the remote stream with "Stream.Create" [port id] under `port`
  // (its parent and client giver) and takes the id of the reply; no group
  // link. Throws what the command throws, and TechnicalError when the reply
  // carries no usable id; nothing remains then. Only the port constructs
  // streams (TrellimondPort::TxStreamAdd).
  explicit Stream(TrellimondPort* port);
  // Leaves the schedule groups that hold the stream. noexcept: it overrides
  // the non-throwing destructors of the client-object interfaces.
  ~Stream() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "Stream.Destroy" [id] without waiting; no error of it reaches the
  // caller. Returns true.
  bool Finalize() override;

  // The server of the stream's port.
  TrellimondServer* ScheduleGroupServerGet() override;

 private:
  TrellimondPort* port_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_H_
