#ifndef TRELLIMOND_API_BASE_COUNTER_SAMPLE_H_
#define TRELLIMOND_API_BASE_COUNTER_SAMPLE_H_

// CounterSample<Table, History, kIntervalDuration, Counters>: one sample of
// a counter history (CounterHistory): the counters of one sampling interval
// (Interval) or the running totals at its end (Cumulative), in a counter
// table kept inline, so that a sample is one object of fixed size.
// `Counters` is the interface of its counters (ResultCounters or one derived
// from it, whose further operations the concrete class adds). The history owns it
// through its list; right after construction the sample leaves the
// history's list of children, so describing or refreshing the history does
// not visit its samples, while its parent link stays.
//
// A concrete sample class derives from it, names itself, and implements
// IntervalDurationGet (as a rule with IntervalDurationOrHistory: the counter
// `kIntervalDuration`, else the history's sampling interval).
//
// What a history reply brings per sample is a SampleType (the table), read
// from a HistoryRecord; a sample that carries more than its table (such as
// bucket counts) declares its own SampleType, HistoryRecord, SampleTimeFind,
// constructor from a SampleType and SampleReplace, and befriends the
// history.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/base/abstract_object.h"
#include "api/base/counter_records.h"
#include "api/base/enumerations.h"
#include "api/base/private_exceptions.h"
#include "api/base/result_counter_attributes.h"
#include "api/base/result_counters.h"
#include "api/base/table_result_counters.h"
#include "api/base/type_name.h"

namespace API {

template <class, class, class>
class CounterHistory;

template <class Table, class History, uint32_t kIntervalDuration, class Counters = ResultCounters>
class CounterSample : public AbstractObject, public TableResultCounters<Table, Counters> {
 public:
  using TableType = Table;
  using SampleType = Table;
  using HistoryRecord = CounterHistoryRecord<Table>;

  // The time stamp (counter 120) of a sample as a reply brings it, if any.
  static std::optional<int64_t> SampleTimeFind(const Table& counters) { return counters.Find(CounterId::kTimestamp); }

  // Cumulative or Interval, fixed at construction.
  ResultDataType ResultDataTypeGet() const { return type_; }

  // The sampling interval this sample was taken with, ns.
  virtual int64_t IntervalDurationGet() const = 0;

  // The time stamp (counter 120) when the sample has one: what the history
  // compares to merge a sample that the server sends again.
  std::optional<int64_t> TimestampFind() const { return this->counters_.Find(CounterId::kTimestamp); }

 protected:
  // A sample of `history` (its parent, which it leaves as a child at once).
  CounterSample(History* history, std::string name, ResultDataType type, const Table& counters)
      : AbstractObject(history, std::move(name)), TableResultCounters<Table, Counters>(counters), history_(history),
        type_(type) {
    MetaChildListLeave();
  }
  ~CounterSample() noexcept(false) override = default;

  // Counter `kIntervalDuration`; when the sample lacks it, the history's
  // SamplingIntervalDurationGet (which may ask the server once). Throws
  // PrivateExceptions::NullPointerException with the history's class name
  // (without namespace) when the sample has no history.
  int64_t IntervalDurationOrHistory() const {
    if (const std::optional<int64_t> value = this->counters_.Find(kIntervalDuration)) return *value;
    if (history_ == nullptr) {
      const std::string_view name = Detail::QualifiedTypeName<History>();
      throw PrivateExceptions::NullPointerException(std::string(name.substr(name.rfind(':') + 1)));
    }
    return history_->SamplingIntervalDurationGet();
  }

  // Registers the counters' attributes and "Snapshot.Type". Returns true.
  bool Initialize() override {
    RegisterResultCounterAttributes(*this, *this, [this] { return IntervalDurationGet(); });
    AttributeRegister("Snapshot.Type", [this] { return type_; });
    return true;
  }
  // Sends nothing. Returns true.
  bool Finalize() override { return true; }

 private:
  // The history merges a sample that the server sends again into the one it
  // holds, which keeps its identity.
  template <class, class, class>
  friend class CounterHistory;
  void SampleReplace(const Table& counters) { this->counters_ = counters; }

  History* history_;
  ResultDataType type_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_COUNTER_SAMPLE_H_
