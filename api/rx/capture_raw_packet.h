#ifndef TRELLIMOND_API_RX_CAPTURE_RAW_PACKET_H_
#define TRELLIMOND_API_RX_CAPTURE_RAW_PACKET_H_

// A capture of the raw frames that a port receives, kept on the server. The
// remote object is created when the port adds this object and destroyed when
// the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class CaptureRawPacket;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::CaptureRawPacket, "class API::CaptureRawPacket")

namespace API {

/// A capture of the raw frames that a port receives, kept on the server.
/// TrellimondPort.RxCaptureBasicAdd creates it and RxCaptureBasicRemove
/// removes it; the port owns it and scripts borrow it.
class CaptureRawPacket : public AbstractObject,
                         public Quorvane::RPC::ClientObject<CaptureRawPacket>,
                         public proxy::Proxiable<CaptureRawPacket> {
  TRELLIMOND_OBJECT_TYPE(CaptureRawPacket)

 public:
  // Creates the remote object with "Capture.Add" [port id] under `port` (its
  // parent and client giver) and takes the id of the reply. Throws what the
  // command throws, and TechnicalError when the reply carries no usable id;
  // nothing remains then. Only the port constructs captures.
  explicit CaptureRawPacket(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~CaptureRawPacket() noexcept override;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "Capture.Destroy" [id] without waiting; no error of it reaches the
  // caller. Returns true.
  bool Finalize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_CAPTURE_RAW_PACKET_H_
