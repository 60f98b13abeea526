#include "api/rx/latency_distribution.h"

#include <string>

#include "api/commands/latency_tracker.h"
#include "api/server/create_remote_object.h"
#include "api/server/trellimond_port.h"
#include "rpc/recursive_attribute.h"

namespace API {

namespace Command = Quorvane::Communication::Latency::Tracker;

namespace {

struct Range {
  int64_t minimum;
  int64_t maximum;
};

// The reply of "Latency.Tracker.GetRange": LIST[INT64 minimum, INT64 maximum].
Range CheckReplyRange(const Quorvane::RPC::Client& client, const std::string& payload) {
  const Quorvane::RPC::RecursiveAttribute value = Quorvane::RPC::checkReplyValue(client, payload);
  const auto& bounds = value.elements<Quorvane::RPC::RecursiveAttribute>();
  Range range{0, 0};
  Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(bounds, 0), range.minimum);
  Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(bounds, 1), range.maximum);
  return range;
}

}  // namespace

struct LatencyDistribution::Impl {
  Range range;
};

LatencyDistribution::LatencyDistribution(TrellimondPort* port)
    : AbstractObject(port, "LatencyDistribution"), ClientObject(*port, CreateRemoteObject<Command::Create>(*port)) {
  try {
    const Range range = Quorvane::RPC::perform<Command::GetRange>(
        getClient(), Quorvane::RPC::makeObjectArguments(getRemoteId()), &CheckReplyRange);
    impl_.reset(new Impl{range});
  } catch (...) {
    // The tracker exists on the server by now: a failed construction must not
    // leave it behind.
    Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
    throw;
  }
}

LatencyDistribution::~LatencyDistribution() noexcept = default;

int64_t LatencyDistribution::RangeMinimumGet() const { return impl_->range.minimum; }

int64_t LatencyDistribution::RangeMaximumGet() const { return impl_->range.maximum; }

bool LatencyDistribution::Initialize() { return true; }

bool LatencyDistribution::Finalize() {
  Quorvane::RPC::destroyRemoteObject<Command::Destroy>(getClient(), getRemoteId());
  return true;
}

}  // namespace API
