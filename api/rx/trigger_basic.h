#ifndef TRELLIMOND_API_RX_TRIGGER_BASIC_H_
#define TRELLIMOND_API_RX_TRIGGER_BASIC_H_

// A basic receive trigger on a port: the server counts the received frames that
// match the trigger's filter. The remote object is created when the port adds
// this object and destroyed when the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class TriggerBasic;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TriggerBasic, "class API::TriggerBasic")

namespace API {

/// A receive trigger on a port: the server counts the received frames that
/// match its filter. TrellimondPort.RxTriggerBasicAdd creates it and
/// RxTriggerBasicRemove removes it; the port owns it and scripts borrow it.
class TriggerBasic : public AbstractObject,
                     public Quorvane::RPC::ClientObject<TriggerBasic>,
                     public proxy::Proxiable<TriggerBasic> {
  TRELLIMOND_OBJECT_TYPE(TriggerBasic)

 public:
  // Creates the remote object with "Trigger.CreateBasic" [port id] under `port`
  // (its parent and client giver) and takes the id of the reply. Throws what
  // the command throws, and TechnicalError when the reply carries no usable id;
  // nothing remains then. Only the port constructs triggers.
  explicit TriggerBasic(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~TriggerBasic() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "Trigger.Destroy" [id] without waiting; no error of it reaches the
  // caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_BASIC_H_
