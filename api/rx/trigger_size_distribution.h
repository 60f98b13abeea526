#ifndef TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_H_
#define TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_H_

// A receive trigger that sorts the frames a port receives by their size. The
// remote object is created when the port adds this object and destroyed when
// the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class TriggerSizeDistribution;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::TriggerSizeDistribution, "class API::TriggerSizeDistribution")

namespace API {

/// A receive trigger on a port that sorts the received frames by size.
/// TrellimondPort.RxTriggerSizeDistributionAdd creates it and
/// RxTriggerSizeDistributionRemove removes it; the port owns it and scripts
/// borrow it.
class TriggerSizeDistribution : public AbstractObject,
                                public Quorvane::RPC::ClientObject<TriggerSizeDistribution>,
                                public proxy::Proxiable<TriggerSizeDistribution> {
  TRELLIMOND_OBJECT_TYPE(TriggerSizeDistribution)

 public:
  // Creates the remote object with "SizeDistribution.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply. Throws
  // what the command throws, and TechnicalError when the reply carries no
  // usable id; nothing remains then. Only the port constructs size-distribution
  // triggers.
  explicit TriggerSizeDistribution(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~TriggerSizeDistribution() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "SizeDistribution.Destroy" [id] without waiting; no error of it
  // reaches the caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_TRIGGER_SIZE_DISTRIBUTION_H_
