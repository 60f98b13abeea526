/*
 * Keeps the port's sampled receive counters as two time-ordered lists and talks to the server for
 * the sampling settings. A refresh runs once at construction and then on request through
 * RefreshableResultImpl. It decodes one History item and applies the refresh timestamp, then each
 * interval sample, then each cumulative sample. Insert merges each sample by bisecting the list by
 * timestamp: it overwrites a repeated sample, appends a newer one, or logs and drops an older one.
 * The sampling getters and setters send one command each with the port's remote id; only a new
 * interval duration empties the lists.
 */
#include "api/server/trellimond_port_result_history.h"

#include <memory>

#include "api/base/units.h"
#include "api/server/trellimond_port.h"
#include "rpc/client_object.h"
#include "rpc/logging.h"

namespace API {

namespace Command = Quorvane::Communication::Port;
using Quorvane::RPC::AbstractClientObject;
using Quorvane::RPC::makeObjectArguments;
using Quorvane::RPC::perform;
using Quorvane::RPC::readInt64Reply;

namespace {

// The id of the timestamp counter in a sample's unicast table, by which samples are ordered and
// matched.
constexpr uint32_t kTimestamp = 120;

}  // namespace

TrellimondPortResultHistory::TrellimondPortResultHistory(TrellimondPort* port)
    : AbstractRefreshableResult(port, "TrellimondPortResultHistory"), port_(port) {
  RefreshSingle();
}

TrellimondPortResultHistory::~TrellimondPortResultHistory() noexcept(false) = default;

int64_t TrellimondPortResultHistory::SamplingIntervalDurationGet() const {
  return perform<Command::GetIntervalDuration>(port_->getClient(), makeObjectArguments(port_->getRemoteId()),
                                               &readInt64Reply);
}

void TrellimondPortResultHistory::SamplingIntervalDurationSet(int64_t duration_ns) {
  // perform throws when CheckReply rejects the reply, so the Clear below runs only once the server
  // has accepted the value.
  perform<Command::SetIntervalDuration>(port_->getClient(),
                                        AbstractClientObject::MakeArguments<int64_t>(port_->getRemoteId(), duration_ns),
                                        &AbstractClientObject::CheckReply);
  // The samples collected before were taken with the old interval.
  Clear();
}

int64_t TrellimondPortResultHistory::SamplingBufferLengthGet() const {
  return perform<Command::GetIntervalCount>(port_->getClient(), makeObjectArguments(port_->getRemoteId()),
                                            &readInt64Reply);
}

void TrellimondPortResultHistory::SamplingBufferLengthSet(int64_t length) {
  perform<Command::SetIntervalCount>(port_->getClient(),
                                     AbstractClientObject::MakeArguments<int64_t>(port_->getRemoteId(), length),
                                     &AbstractClientObject::CheckReply);
}

void TrellimondPortResultHistory::RefreshImpl() { RefreshSingle(); }

bool TrellimondPortResultHistory::Initialize() {
  AttributeRegister("Refresh.Timestamp", [this] { return Duration(RefreshTimestampGet()); });
  AttributeRegister("Sampling.IntervalDuration", [this] { return Duration(SamplingIntervalDurationGet()); });
  AttributeRegister("Sampling.BufferLength", &TrellimondPortResultHistory::SamplingBufferLengthGet);
  return true;
}

bool TrellimondPortResultHistory::Finalize() {
  Clear();
  return true;
}

TrellimondPortResultHistory::RefreshItem TrellimondPortResultHistory::RefreshItemDecode(
    const Quorvane::RPC::RecursiveAttribute& value) {
  return RefreshItem::Decode(value);
}

const TrellimondPort& TrellimondPortResultHistory::RefreshOwnerGet() const { return *port_; }

void TrellimondPortResultHistory::RefreshItemApply(const RefreshItem& item) {
  RefreshTimestampSet(item.refreshTimestamp);
  Merge(IntervalList(), ResultDataType_Interval, item.interval);
  Merge(CumulativeList(), ResultDataType_Cumulative, item.cumulative);
}

void TrellimondPortResultHistory::Merge(HistoryList<TrellimondPortResultData>& list, ResultDataType type,
                                        const std::vector<PortRxCounters>& samples) {
  // Samples are inserted in the order received; a sample that arrives after a later one of the
  // same batch is refused by Insert.
  for (const PortRxCounters& counters : samples) Insert(list, type, counters);
}

void TrellimondPortResultHistory::Insert(HistoryList<TrellimondPortResultData>& list, ResultDataType type,
                                         const PortRxCounters& counters) {
  const int64_t t = counters.unicast.Get(kTimestamp);
  // The stored timestamps ascend strictly (only later samples are appended,
  // and a merge keeps its timestamp), so the newest stored sample that is
  // not later than t is found by bisection rather than by a walk from the
  // newest one.
  size_t later = 0;  // the first stored sample later than t
  // Example with stored timestamps 10, 20, 30: t = 20 ends with later = 2, t = 40 with later = 3,
  // t = 15 with later = 1, t = 5 with later = 0; an empty list gives later = 0.
  for (size_t high = list.Size(); later < high;) {
    const size_t middle = later + (high - later) / 2;
    if (list.GetByIndex(middle)->TimestampGet() <= t) {
      later = middle + 1;
    } else {
      high = middle;
    }
  }
  // Checked first: with 10, 20, 30 and t = 20, the sample at index 1 keeps its object and takes
  // the new counters, so handles to it stay valid.
  if (later > 0 && list.GetByIndex(later - 1)->TimestampGet() == t) {
    list.GetByIndex(later - 1)->CountersReplace(counters);
  } else if (later == list.Size()) {
    list.Append(std::make_unique<TrellimondPortResultData>(this, type, counters));
  } else if (later > 0) {
    QUORVANE_LOG(2) << "TrellimondPort History: Cannot insert received snapshot @ " << t
                    << "[ns] before stored snapshot @ " << list.GetByIndex(later)->TimestampGet() << "[ns]";
  } else {
    QUORVANE_LOG(2) << "TrellimondPort History: Cannot insert received snapshot @ " << t
                    << "[ns] before first stored snapshot @ " << list.GetByIndex(0)->TimestampGet() << "[ns]";
  }
}

}  // namespace API
