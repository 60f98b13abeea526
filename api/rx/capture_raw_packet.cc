/*
 * Drives a raw-frame capture on the server: setting the filter, starting and stopping each send
 * one command, and the filter is kept locally only after it is accepted. The result snapshot is
 * created lazily as a child and cleared before each start. Finalize releases the result before the
 * remote capture is destroyed.
 */
#include "api/rx/capture_raw_packet.h"

#include "api/base/child_object.h"
#include "api/commands/capture.h"
#include "api/rx/capture_result_snapshot.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::Capture;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

struct CaptureRawPacket::Impl {
  std::string filter;
  // This stays empty until the first ResultGet; Start and Finalize check or release it.
  ChildObject<CaptureResultSnapshot> result;
};

CaptureRawPacket::CaptureRawPacket(TrellimondPort* port)
    : Capture(port, "CaptureRawPacket"), ClientObject(*port, CreateRemoteObject<Command::Add>(*port)),
      impl_(new Impl) {}

CaptureRawPacket::~CaptureRawPacket() noexcept = default;

void CaptureRawPacket::FilterSet(const std::string& bpfString) {
  perform<Command::SetFilter>(getClient(), AbstractClientObject::MakeArguments<std::string>(getRemoteId(), bpfString),
                              &AbstractClientObject::CheckReply);
  // This is reached only when CheckReply accepted the filter, so a refusal keeps the previous
  // text.
  impl_->filter = bpfString;
}

std::string CaptureRawPacket::FilterGet() const { return impl_->filter; }

std::string CaptureRawPacket::FileNameRemoteGet() const { return "Capture_" + getRemoteId().toString() + ".out"; }

void CaptureRawPacket::Start() {
  // Cleared before the start, not after: a clear after it would also wipe
  // the frames captured in between.
  if (!impl_->result.empty()) impl_->result.get()->Clear();
  perform<Command::Start>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

void CaptureRawPacket::Stop() {
  perform<Command::Stop>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
}

CaptureResultSnapshot* CaptureRawPacket::ResultGet() {
  // CreateChild fills impl_->result only on success; if the first fetch throws, result stays empty
  // and the next call tries again.
  if (impl_->result.empty()) CreateChild<CaptureResultSnapshot>(impl_->result, this);
  return impl_->result.get();
}

bool CaptureRawPacket::Initialize() {
  AttributeRegister("Filter", [this] { return FilterGet(); });
  // Initialize returns whatever FilterClear returns, and FilterClear sets the empty filter on the
  // server.
  return FilterClear();
}

bool CaptureRawPacket::Finalize() {
  // The result is released first, while the remote capture still exists.
  impl_->result.reset();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
