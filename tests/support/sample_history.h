#ifndef TRELLIMOND_TESTS_SUPPORT_SAMPLE_HISTORY_H_
#define TRELLIMOND_TESTS_SUPPORT_SAMPLE_HISTORY_H_

// A history for tests of the history lists: samples carry only a timestamp
// and report their finalisation; the sampling settings are kept locally.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/result_history_impl.h"
#include "api/base/type_name.h"

namespace API {
class SampleData;
class SampleHistory;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::SampleData, "class API::SampleData")
TRELLIMOND_TYPE_NAME(API::SampleHistory, "class API::SampleHistory")

namespace API {

// One sample; appends its timestamp to `finalized` when it is finalised.
// Like every history sample, it leaves its history's child list at once.
class SampleData : public AbstractObject {
  TRELLIMOND_OBJECT_TYPE(SampleData)

 public:
  SampleData(MetaData* history, int64_t timestamp_ns, std::vector<int64_t>* finalized)
      : AbstractObject(history, "SampleData"), timestamp_ns_(timestamp_ns), finalized_(finalized) {
    MetaChildListLeave();
  }

  int64_t TimestampGet() const { return timestamp_ns_; }

 protected:
  bool Initialize() override { return true; }
  bool Finalize() override {
    finalized_->push_back(timestamp_ns_);
    return true;
  }

 private:
  int64_t timestamp_ns_;
  std::vector<int64_t>* finalized_;
};

class SampleHistory : public AbstractObject, public ResultHistoryImpl<SampleData> {
  TRELLIMOND_OBJECT_TYPE(SampleHistory)

 public:
  // `finalized` (borrowed) collects the timestamps of the samples finalised,
  // in order; it must outlive the history.
  explicit SampleHistory(std::vector<int64_t>* finalized)
      : AbstractObject(nullptr, "SampleHistory"), finalized_(finalized) {}
  ~SampleHistory() noexcept(false) override = default;

  int64_t SamplingIntervalDurationGet() const override { return interval_duration_ns_; }
  void SamplingIntervalDurationSet(int64_t duration_ns) override {
    interval_duration_ns_ = duration_ns;
    Clear();
  }
  int64_t SamplingBufferLengthGet() const override { return buffer_length_; }
  void SamplingBufferLengthSet(int64_t length) override { buffer_length_ = length; }

  SampleData* AddCumulative(int64_t timestamp_ns) { return Add(CumulativeList(), timestamp_ns); }
  SampleData* AddInterval(int64_t timestamp_ns) { return Add(IntervalList(), timestamp_ns); }
  using ResultHistoryImpl::RefreshTimestampSet;

 protected:
  bool Initialize() override { return true; }
  bool Finalize() override {
    Clear();
    return true;
  }

 private:
  SampleData* Add(HistoryList<SampleData>& list, int64_t timestamp_ns) {
    return list.Append(std::make_unique<SampleData>(this, timestamp_ns, finalized_));
  }

  std::vector<int64_t>* finalized_;
  int64_t interval_duration_ns_ = 1000000000;
  int64_t buffer_length_ = 60;
};

}  // namespace API

#endif  // TRELLIMOND_TESTS_SUPPORT_SAMPLE_HISTORY_H_
