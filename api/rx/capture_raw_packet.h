#ifndef TRELLIMOND_API_RX_CAPTURE_RAW_PACKET_H_
#define TRELLIMOND_API_RX_CAPTURE_RAW_PACKET_H_

// A capture of the raw frames that a port receives, kept on the server
// ("Capture.*"). The remote object is created when the port adds this
// object (then its filter is set empty) and destroyed when the port
// releases it, after its result (which clears the server's frames).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/rx/capture.h"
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
class CaptureRawPacket : public Capture,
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

  /// Sets the capture's BPF filter text on the server, unchanged
  /// ("Capture.SetFilter"), and keeps it once the server accepted it. The
  /// frames held stay.
  ///
  /// :param bpfString: the BPF filter text, "" to match every frame
  /// :raises ConfigError: the server refused the filter (BadFilter); the
  ///     kept filter stays.
  void FilterSet(const std::string& bpfString) override;
  std::string FilterGet() const override;
  // "Capture_" + the id's text + ".out".
  std::string FileNameRemoteGet() const override;
  // The result's Clear (when there is a result), then "Capture.Start" [id]:
  // no frame captured after the start is cleared away.
  void Start() override;
  // "Capture.Stop" [id].
  void Stop() override;
  CaptureResultSnapshot* ResultGet() override;

 protected:
  // Registers "Filter", then sets the empty filter (FilterClear). Returns
  // true; throws what the command throws.
  bool Initialize() override;
  // Releases the result (which clears the server's frames), then sends
  // "Capture.Destroy" [id] without waiting; no error of it reaches the
  // caller. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_CAPTURE_RAW_PACKET_H_
