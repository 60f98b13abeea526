#ifndef TRELLIMOND_API_RX_LATENCY_BASIC_H_
#define TRELLIMOND_API_RX_LATENCY_BASIC_H_

// A basic latency analyser on a port: the server measures the latency of the
// received frames from their time-stamp tags. The remote object is created when
// the port adds this object and destroyed when the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class LatencyBasic;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyBasic, "class API::LatencyBasic")

namespace API {

/// A latency analyser on a port: the server measures the latency of the
/// received frames from their time-stamp tags. TrellimondPort.RxLatencyBasicAdd
/// creates it and RxLatencyBasicRemove removes it; the port owns it and
/// scripts borrow it.
class LatencyBasic : public AbstractObject,
                     public Quorvane::RPC::ClientObject<LatencyBasic>,
                     public proxy::Proxiable<LatencyBasic> {
  TRELLIMOND_OBJECT_TYPE(LatencyBasic)

 public:
  // Creates the remote object with "Latency.Basic.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply. Throws
  // what the command throws, and TechnicalError when the reply carries no
  // usable id; nothing remains then. Only the port constructs basic latency
  // analysers.
  explicit LatencyBasic(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~LatencyBasic() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "Latency.Basic.Destroy" [id] without waiting; no error of it reaches
  // the caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_BASIC_H_
