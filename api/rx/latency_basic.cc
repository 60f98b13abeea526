/*
 * Wraps a basic latency analyser created on the port's server. It sends the filter and clear
 * commands and caches the last filter sent. It hands out its result snapshot and history through a
 * ResultSlots held in Impl.
 */
#include "api/rx/latency_basic.h"

#include "api/rx/latency_basic_result_history.h"
#include "api/rx/latency_basic_result_snapshot.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"
#include "api/tx/result_slots.h"

namespace API {

namespace Command = Quorvane::Communication::Latency::Basic;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

struct LatencyBasic::Impl {
  std::string filter;
  ResultSlots<LatencyBasicResultSnapshot, LatencyBasicResultHistory> results;
};

LatencyBasic::LatencyBasic(TrellimondPort* port)
    : TaggedRxRemote(port, "LatencyBasic"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)),
      impl_(new Impl) {}

LatencyBasic::~LatencyBasic() noexcept = default;

void LatencyBasic::FilterSet(const std::string& bpfString) {
  perform<Command::SetFilter>(getClient(), AbstractClientObject::MakeArguments<std::string>(getRemoteId(), bpfString),
                              &AbstractClientObject::CheckReply);
  // The filter is cached only after the server accepts it. Held results are then cleared on the
  // server and here, since they were gathered under the old filter.
  impl_->filter = bpfString;
  ResultClear();
}

std::string LatencyBasic::FilterGet() const { return impl_->filter; }

void LatencyBasic::ResultClear() {
  // The server first: a refused clear must not lose samples it still keeps.
  perform<Command::ClearCounters>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
  impl_->results.Clear();
}

LatencyBasicResultSnapshot* LatencyBasic::ResultGet() { return impl_->results.SnapshotGet(this, *this); }

LatencyBasicResultHistory* LatencyBasic::ResultHistoryGet() { return impl_->results.HistoryGet(this, *this); }

bool LatencyBasic::Initialize() {
  AttributeRegister("Filter", [this] { return FilterGet(); });
  return FilterClear();
}

// The results are released before the remote object is destroyed. The return value is whatever the
// tag's release reports.
bool LatencyBasic::Finalize() {
  impl_->results.Release();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return FrameTagRelease();
}

}  // namespace API
