/*
 * Implements the size-distribution trigger on the port's client. Its commands go first, and local
 * state changes only after the reply is checked. It has only a snapshot, held as a child object
 * and made on first ResultGet. Unlike the basic trigger, it has no history and registers no Filter
 * attribute. Finalize drops the snapshot before it destroys the remote object.
 */
#include "api/rx/trigger_size_distribution.h"

#include "api/base/child_object.h"
#include "api/commands/size_distribution.h"
#include "api/rx/trigger_size_distribution_result_snapshot.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"

namespace API {

namespace Command = Quorvane::Communication::SizeDistribution;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;

struct TriggerSizeDistribution::Impl {
  std::string filter;
  ChildObject<TriggerSizeDistributionResultSnapshot> snapshot;
};

TriggerSizeDistribution::TriggerSizeDistribution(TrellimondPort* port)
    : Trigger(port, "TriggerSizeDistribution"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)),
      impl_(new Impl) {}

TriggerSizeDistribution::~TriggerSizeDistribution() noexcept = default;

void TriggerSizeDistribution::FilterSet(const std::string& bpfstring) {
  perform<Command::SetFilter>(getClient(), AbstractClientObject::MakeArguments<std::string>(getRemoteId(), bpfstring),
                              &AbstractClientObject::CheckReply);
  // Unlike TriggerBasic, the results are not cleared here, so the counts carry over a filter
  // change.
  impl_->filter = bpfstring;
}

std::string TriggerSizeDistribution::FilterGet() const { return impl_->filter; }

void TriggerSizeDistribution::ResultClear() {
  perform<Command::ClearCounters>(getClient(), makeObjectArguments(getRemoteId()), &AbstractClientObject::CheckReply);
  // The emptiness check keeps a clear from creating, and thereby fetching, a snapshot.
  if (!impl_->snapshot.empty()) impl_->snapshot.get()->Clear();
}

TriggerSizeDistributionResultSnapshot* TriggerSizeDistribution::ResultGet() {
  // The snapshot's constructor fetches; when it throws, the slot stays empty and the next call
  // tries again.
  if (impl_->snapshot.empty()) CreateChild<TriggerSizeDistributionResultSnapshot>(impl_->snapshot, this, *this);
  return impl_->snapshot.get();
}

bool TriggerSizeDistribution::Initialize() { return FilterClear(); }

bool TriggerSizeDistribution::Finalize() {
  // The snapshot is released before Destroy is sent for the remote id.
  impl_->snapshot.reset();
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
