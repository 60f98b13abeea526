#ifndef TRELLIMOND_API_BASE_COUNTER_SNAPSHOT_H_
#define TRELLIMOND_API_BASE_COUNTER_SNAPSHOT_H_

// CounterSnapshot<Self, Record, Command, kIntervalDuration, Counters>: the
// latest counters of an owner object as the command `Command` (addressed
// with the owner's id) reports them: a refresh timestamp and a counter
// table, refreshed alone or in a batch (RefreshableResultImpl). A concrete
// snapshot class `Self` derives from it, names itself and calls
// RefreshSingle() once at the end of its constructor.
//
// `Record` is the decoded reply: a refreshTimestamp, a counter table
// `counters`, and whatever else Self keeps (RecordApply, RecordClear).
// `Counters` is the interface of the counters (ResultCounters or one
// derived from it, whose further operations Self implements).
//
// A refresh stores nothing until the whole reply has been decoded and the
// counter `kIntervalDuration` has been found or filled in: a reply that
// fails changes nothing. A snapshot whose server leaves that counter out
// asks `interval_duration` (when given) for it and adds it to the table;
// without one the counter stays absent. A family without an interval
// duration counter gives kNoIntervalDuration: its snapshots print no
// "Interval.Duration", and IntervalDurationGet throws CounterUnavailable.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/refreshable_result_impl.h"
#include "api/base/result_counter_attributes.h"
#include "api/base/result_snapshot.h"
#include "api/base/table_result_counters.h"
#include "api/base/units.h"
#include "rpc/client_object.h"

namespace API {

// The kIntervalDuration of a family whose results carry no interval
// duration (no counter has id 0).
constexpr uint32_t kNoIntervalDuration = 0;

template <class Self, class Record, class Command, uint32_t kIntervalDuration,
          class Counters = ResultCounters>
class CounterSnapshot : public AbstractRefreshableResult,
                        public RefreshableResultImpl<Self, Command>,
                        public TableResultCounters<decltype(Record::counters), Counters>,
                        public ResultSnapshot {
 public:
  using Table = decltype(Record::counters);
  // Yields the owner's sampling interval, ns; may ask the server.
  using IntervalDurationSource = std::function<int64_t()>;

  int64_t RefreshTimestampGet() const override { return refresh_timestamp_; }
  int64_t IntervalDurationGet() const override { return this->counters_.Get(kIntervalDuration); }

  // Resets the refresh timestamp to 0 and empties the table (and what
  // RecordClear empties): every counter is unavailable until the next
  // refresh. Sends nothing; the owner's ResultClear calls it once the
  // server cleared its counters.
  void Clear() {
    refresh_timestamp_ = 0;
    this->counters_.Clear();
    RecordClear();
  }

  // One refresh now. Throws what the command, the decoding or the interval
  // source throws; the snapshot then keeps what it had.
  void RefreshImpl() override { this->RefreshSingle(); }

 protected:
  // A snapshot named `name` under `parent`, of the object `owner` (borrowed:
  // its client and id address Command; it must outlive the snapshot).
  CounterSnapshot(AbstractObject* parent, std::string name, const Quorvane::RPC::AbstractClientObject& owner,
                  IntervalDurationSource interval_duration)
      : AbstractRefreshableResult(parent, std::move(name)), owner_(&owner),
        interval_duration_(std::move(interval_duration)) {}
  ~CounterSnapshot() noexcept(false) override = default;

  // What Self keeps of a record beyond the table; called last in an apply,
  // so it must not throw.
  virtual void RecordApply(const Record&) {}
  virtual void RecordClear() {}

  // Registers the counters' attributes and "Refresh.Timestamp". Returns
  // true.
  bool Initialize() override {
    std::function<int64_t()> interval;
    if (kIntervalDuration != kNoIntervalDuration) interval = [this] { return IntervalDurationGet(); };
    RegisterResultCounterAttributes(*this, *this, std::move(interval));
    AttributeRegister("Refresh.Timestamp", [this] { return Duration(refresh_timestamp_); });
    return true;
  }
  // Sends nothing. Returns true.
  bool Finalize() override { return true; }

 private:
  friend class RefreshableResultImpl<Self, Command>;
  using RefreshItem = Record;
  static Record RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value) { return Record::Decode(value); }
  const Quorvane::RPC::AbstractClientObject& RefreshOwnerGet() const { return *owner_; }
  void RefreshItemApply(const Record& item) {
    Table counters = item.counters;
    if (interval_duration_ && kIntervalDuration != kNoIntervalDuration && !counters.Contains(kIntervalDuration)) {
      counters.Add(kIntervalDuration, interval_duration_());
    }
    refresh_timestamp_ = item.refreshTimestamp;
    this->counters_ = counters;
    RecordApply(item);
  }

  const Quorvane::RPC::AbstractClientObject* owner_;
  IntervalDurationSource interval_duration_;
  int64_t refresh_timestamp_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_COUNTER_SNAPSHOT_H_
