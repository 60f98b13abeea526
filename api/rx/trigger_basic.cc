/*
 * Implements the basic receive trigger, whose server-side object is created with the port's client
 * and addressed by its remote id. Each filter or clear command is sent first, and local state
 * changes only after the reply is checked. The snapshot and the history live in one ResultSlots
 * and are made on first request. The snapshot's missing interval duration is taken from the
 * history, so reading it can create the history. Finalize releases both before it destroys the
 * remote object.
 */
#include "api/rx/trigger_basic.h"

#include "api/commands/trigger.h"
#include "api/rx/trigger_basic_result_history.h"
#include "api/rx/trigger_basic_result_snapshot.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"
#include "api/tx/result_slots.h"

namespace API {

namespace Command = Quorvane::Communication::Trigger;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

// The filter the server last accepted, and the result objects made on first request.
struct TriggerBasic::Impl {
  std::string filter;
  ResultSlots<TriggerBasicResultSnapshot, TriggerBasicResultHistory> results;
};

TriggerBasic::TriggerBasic(TrellimondPort* port)
    : Trigger(port, "TriggerBasic"), ClientObject(*port, CreateRemoteObject<Command::CreateBasic>(*port)),
      impl_(new Impl) {}

TriggerBasic::~TriggerBasic() noexcept = default;

void TriggerBasic::FilterSet(const std::string& bpfString) {
  perform<Command::SetFilter>(getClient(), AbstractClientObject::MakeArguments<std::string>(getRemoteId(), bpfString),
                              &AbstractClientObject::CheckReply);
  // This line is reached only when the reply passes CheckReply, so a refused filter leaves the
  // kept text and the results unchanged.
  impl_->filter = bpfString;
  ResultClear();
}

std::string TriggerBasic::FilterGet() const { return impl_->filter; }

void TriggerBasic::ResultClear() {
  // The server first: a refused clear must not lose samples it still keeps,
  // and clearing the snapshot must not create a history that then keeps
  // samples taken before the clear.
  perform<Command::ClearCounters>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
  // The local clear runs only after the server's clear succeeded, so the two never disagree after
  // a refusal.
  impl_->results.Clear();
}

TriggerBasicResultSnapshot* TriggerBasic::ResultGet() {
  // The interval source is a lambda bound to this trigger. A snapshot without counter 170
  // therefore calls ResultHistoryGet, which creates the history with one fetch if it does not
  // exist yet.
  return impl_->results.SnapshotGet(this, *this, [this] { return ResultHistoryGet()->SamplingIntervalDurationGet(); });
}

TriggerBasicResultHistory* TriggerBasic::ResultHistoryGet() { return impl_->results.HistoryGet(this, *this); }

bool TriggerBasic::Initialize() {
  AttributeRegister("Filter", [this] { return FilterGet(); });
  return FilterClear();
}

bool TriggerBasic::Finalize() {
  // The results are dropped while the remote id is still in use; Destroy comes last.
  impl_->results.Release();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
