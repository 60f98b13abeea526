#ifndef TRELLIMOND_API_RX_OUT_OF_SEQUENCE_H_
#define TRELLIMOND_API_RX_OUT_OF_SEQUENCE_H_

// An out-of-sequence detector on a port: the server checks the sequence-number
// tags of the received frames. The remote object is created when the port adds
// this object and destroyed when the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class OutOfSequence;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::OutOfSequence, "class API::OutOfSequence")

namespace API {

/// An out-of-sequence detector on a port: the server checks the
/// sequence-number tags of the received frames.
/// TrellimondPort.RxOutOfSequenceBasicAdd creates it and
/// RxOutOfSequenceBasicRemove removes it; the port owns it and scripts
/// borrow it.
class OutOfSequence : public AbstractObject,
                      public Quorvane::RPC::ClientObject<OutOfSequence>,
                      public proxy::Proxiable<OutOfSequence> {
  TRELLIMOND_OBJECT_TYPE(OutOfSequence)

 public:
  // Creates the remote object with "OutOfSequence.Create" [port id] under
  // `port` (its parent and client giver) and takes the id of the reply. Throws
  // what the command throws, and TechnicalError when the reply carries no
  // usable id; nothing remains then. Only the port constructs detectors.
  explicit OutOfSequence(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~OutOfSequence() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "OutOfSequence.Destroy" [id] without waiting; no error of it reaches
  // the caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_OUT_OF_SEQUENCE_H_
