#ifndef TRELLIMOND_API_BASE_COUNTER_HISTORY_H_
#define TRELLIMOND_API_BASE_COUNTER_HISTORY_H_

// CounterHistory<Self, Data, Commands>: the history of an owner object's
// counters, as samples of class Data (a CounterSample) in a cumulative and
// an interval list. A concrete history class `Self` derives from it, names
// itself and calls RefreshSingle() once at the end of its constructor.
// `Commands` names the owner's commands:
//   Refresh                   [owner id] -> CounterHistoryRecord of tables
//   GetIntervalDuration, GetBufferLength [owner id] -> INT64
//   SetIntervalDuration, SetBufferLength [owner id, INT64] -> nothing
//
// The merge rule, for each received sample in order (cumulative list
// first): when the list's newest sample has a time stamp (counter 120) and
// the received one has the same, the newest sample takes the received
// counters in place (it keeps its identity, so handles to it see the new
// values); otherwise the received sample is appended. A sample without a
// time stamp is thus appended, and never stops a later merge. Only the
// newest sample is compared. The lists keep every sample until Clear, a new
// sampling interval or the owner's result clear; a script that refreshes
// for a long time bounds them with Clear.
//
// The two sampling settings are asked of the server once (and again while
// the answer is -1) and kept; a setter keeps its value once the server
// accepted it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/counter_records.h"
#include "api/base/enumerations.h"
#include "api/base/refreshable_result_impl.h"
#include "api/base/result_history_impl.h"
#include "api/base/table_result_counters.h"
#include "api/base/units.h"
#include "rpc/client_object.h"

namespace API {

template <class Self, class Data, class Commands>
class CounterHistory : public AbstractRefreshableResult,
                       public RefreshableResultImpl<Self, typename Commands::Refresh>,
                       public ResultHistoryImpl<Data> {
 public:
  using Table = typename Data::TableType;
  using Sample = typename Data::SampleType;

  int64_t SamplingIntervalDurationGet() const override {
    if (interval_duration_ == kUnknown) interval_duration_ = Fetch<typename Commands::GetIntervalDuration>();
    return interval_duration_;
  }
  void SamplingIntervalDurationSet(int64_t duration) override {
    Send<typename Commands::SetIntervalDuration>(duration);
    interval_duration_ = duration;
    // The samples collected before were taken with the old interval.
    this->Clear();
  }
  int64_t SamplingBufferLengthGet() const override {
    if (buffer_length_ == kUnknown) buffer_length_ = Fetch<typename Commands::GetBufferLength>();
    return buffer_length_;
  }
  void SamplingBufferLengthSet(int64_t length) override {
    Send<typename Commands::SetBufferLength>(length);
    buffer_length_ = length;
  }

  // One refresh now. Throws what the command or the decoding throws; the
  // history then keeps what it had.
  void RefreshImpl() override { this->RefreshSingle(); }

 protected:
  // A history named `name` under `parent`, of the object `owner` (borrowed:
  // its client and id address the commands; it must outlive the history).
  CounterHistory(AbstractObject* parent, std::string name, const Quorvane::RPC::AbstractClientObject& owner)
      : AbstractRefreshableResult(parent, std::move(name)), owner_(&owner) {}
  ~CounterHistory() noexcept(false) override = default;

  // Registers "Refresh.Timestamp", "Sampling.BufferLength" and
  // "Sampling.IntervalDuration" (the settings may be asked of the server
  // when printed). Returns true.
  bool Initialize() override {
    AttributeRegister("Refresh.Timestamp", [this] { return Duration(this->RefreshTimestampGet()); });
    AttributeRegister("Sampling.BufferLength", [this] { return SamplingBufferLengthGet(); });
    AttributeRegister(IntervalDurationLabel(), [this] { return Duration(SamplingIntervalDurationGet()); });
    return true;
  }
  // The description label of the sampling interval.
  virtual const char* IntervalDurationLabel() const { return "Sampling.IntervalDuration"; }
  // Empties both lists; sends nothing. Returns true.
  bool Finalize() override {
    this->Clear();
    return true;
  }

 private:
  friend class RefreshableResultImpl<Self, typename Commands::Refresh>;
  using RefreshItem = typename Data::HistoryRecord;
  static constexpr int64_t kUnknown = -1;

  static RefreshItem RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value) {
    return RefreshItem::Decode(value);
  }
  const Quorvane::RPC::AbstractClientObject& RefreshOwnerGet() const { return *owner_; }
  void RefreshItemApply(const RefreshItem& item) {
    this->RefreshTimestampSet(item.refreshTimestamp);
    Merge(this->CumulativeList(), ResultDataType_Cumulative, item.cumulative);
    Merge(this->IntervalList(), ResultDataType_Interval, item.interval);
  }

  void Merge(HistoryList<Data>& list, ResultDataType type, const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
      if (!list.Empty()) {
        Data* newest = list.LatestGet();
        const std::optional<int64_t> time = Data::SampleTimeFind(sample);
        if (time && newest->TimestampFind() == time) {
          newest->SampleReplace(sample);
          continue;
        }
      }
      list.Append(std::make_unique<Data>(static_cast<Self*>(this), type, sample));
    }
  }

  template <class Command>
  int64_t Fetch() const {
    return Quorvane::RPC::perform<Command>(owner_->getClient(),
                                           Quorvane::RPC::makeObjectArguments(owner_->getRemoteId()),
                                           &Quorvane::RPC::readInt64Reply);
  }
  template <class Command>
  void Send(int64_t value) {
    Quorvane::RPC::perform<Command>(owner_->getClient(), Quorvane::RPC::makeArguments(owner_->getRemoteId(), value),
                                    &Quorvane::RPC::AbstractClientObject::CheckReply);
  }

  const Quorvane::RPC::AbstractClientObject* owner_;
  mutable int64_t interval_duration_ = kUnknown;
  mutable int64_t buffer_length_ = kUnknown;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_COUNTER_HISTORY_H_
