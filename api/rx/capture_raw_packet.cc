#include "api/rx/capture_raw_packet.h"

#include "api/commands/capture.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::Capture;

CaptureRawPacket::CaptureRawPacket(TrellimondPort* port)
    : AbstractObject(port, "CaptureRawPacket"), ClientObject(*port, CreateRemoteObject<Command::Add>(*port)) {}

CaptureRawPacket::~CaptureRawPacket() noexcept = default;

bool CaptureRawPacket::Initialize() { return true; }

bool CaptureRawPacket::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
