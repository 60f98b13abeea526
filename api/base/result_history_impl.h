#ifndef TRELLIMOND_API_BASE_RESULT_HISTORY_IMPL_H_
#define TRELLIMOND_API_BASE_RESULT_HISTORY_IMPL_H_

// ResultHistoryImpl<Data>: the list operations of ResultHistory<Data>,
// answered from a cumulative and an interval HistoryList and the refresh
// timestamp, so that a history class adds only its sampling settings and its
// refresh: it derives from ResultHistoryImpl<Data> in place of
// ResultHistory<Data>, fills the lists through CumulativeList() and
// IntervalList() (its own merge rule), stores the reply's time with
// RefreshTimestampSet, and calls Clear() from its Finalize and after the
// server accepted a new sampling interval duration.
//
// Thread-safety: not thread-safe; the caller's thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/base/history_list.h"
#include "api/base/result_history.h"

namespace API {

template <class Data>
class ResultHistoryImpl : public ResultHistory<Data> {
 public:
  std::vector<Data*> CumulativeGet() const override { return cumulative_.Get(); }
  Data* CumulativeGetByIndex(size_t index) const override { return cumulative_.GetByIndex(index); }
  Data* CumulativeGetByTime(int64_t timestamp_ns) const override { return cumulative_.GetByTime(timestamp_ns); }
  Data* CumulativeLatestGet() const override { return cumulative_.LatestGet(); }
  size_t CumulativeLengthGet() const override { return cumulative_.Size(); }

  std::vector<Data*> IntervalGet() const override { return interval_.Get(); }
  Data* IntervalGetByIndex(size_t index) const override { return interval_.GetByIndex(index); }
  Data* IntervalGetByTime(int64_t timestamp_ns) const override { return interval_.GetByTime(timestamp_ns); }
  Data* IntervalLatestGet() const override { return interval_.LatestClosedGet(); }
  size_t IntervalLengthGet() const override { return interval_.Size(); }

  int64_t RefreshTimestampGet() const override { return refresh_timestamp_; }

  // Empties the interval list, then the cumulative list; each sample is
  // finalised and deleted (pointers handed out before become invalid). The
  // refresh timestamp and the server's buffer stay.
  void Clear() override {
    interval_.Clear();
    cumulative_.Clear();
  }

 protected:
  ResultHistoryImpl() = default;
  ~ResultHistoryImpl() override = default;

  HistoryList<Data>& CumulativeList() { return cumulative_; }
  HistoryList<Data>& IntervalList() { return interval_; }
  void RefreshTimestampSet(int64_t timestamp_ns) { refresh_timestamp_ = timestamp_ns; }

 private:
  int64_t refresh_timestamp_ = 0;
  HistoryList<Data> cumulative_;
  // Declared last so that it is released first, as Clear() does.
  HistoryList<Data> interval_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULT_HISTORY_IMPL_H_
