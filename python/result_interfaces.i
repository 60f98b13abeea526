// The interfaces that the result classes share, declared to SWIG as hidden
// bases: scripts see no class of them and no object passes as one, but the
// result classes derived from them take their docstrings (written once, in
// the interfaces' headers), and TRELLIMOND_RESULT_HISTORY declares a member
// of the history family in one line.

%{
#include <climits>

#include "api/base/result.h"
#include "api/base/result_counters.h"
#include "api/base/result_counters_size_distribution.h"
#include "api/base/result_history.h"
#include "api/base/result_snapshot.h"
#include "api/rx/result_latency.h"
#include "api/rx/result_latency_distribution.h"
#include "api/rx/result_out_of_sequence.h"
#include "api/rx/result_validated.h"
%}

%ignore API::Result;
%ignore API::ResultCounters;
%ignore API::ResultCountersSizeDistribution;
%ignore API::ResultSnapshot;
%ignore API::ResultHistory;
%ignore API::ResultValidated;
%ignore API::ResultLatency;
%ignore API::ResultLatencyDistribution;
%ignore API::ResultOutOfSequence;

namespace API {

class Result {
 public:
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
};

class ResultCounters : public Result {
 public:
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMaximumGet() const;
  int32_t FramesizeMinimumGet() const;
};

class ResultCountersSizeDistribution : public ResultCounters {
 public:
  int64_t PacketCountBelowMinimumGet() const;
  int64_t PacketCountAboveMaximumGet() const;
};

class ResultValidated : public ResultCounters {
 public:
  int64_t PacketCountValidGet() const;
  int64_t PacketCountInvalidGet() const;
};

class ResultLatency : public ResultValidated {
 public:
  int64_t LatencyMinimumGet() const;
  int64_t LatencyMaximumGet() const;
  int64_t LatencyAverageGet() const;
  int64_t JitterGet() const;
};

class ResultLatencyDistribution : public ResultLatency {
 public:
  int64_t RangeMinimumGet() const;
  int64_t RangeMaximumGet() const;
  int64_t BucketWidthGet() const;
  int32_t BucketCountGet() const;
  int64_t PacketCountBelowMinimumGet() const;
  int64_t PacketCountAboveMaximumGet() const;
  std::vector<int64_t> PacketCountBucketsGet() const;
};

class ResultOutOfSequence : public ResultValidated {
 public:
  int64_t PacketCountOutOfSequenceGet() const;
  int64_t PacketCountMissingGet() const;
  int64_t BiggestSequenceNumberGapGet() const;
};

class ResultSnapshot {
 public:
  int64_t RefreshTimestampGet() const;
  int64_t IntervalDurationGet() const;
};

template <class Data>
class ResultHistory {
 public:
  int64_t SamplingIntervalDurationGet() const;
  void SamplingIntervalDurationSet(int64_t duration);
  int64_t SamplingBufferLengthGet() const;
  void SamplingBufferLengthSet(int64_t length);
  void Clear();
  std::vector<Data*> CumulativeGet() const;
  Data* CumulativeGetByIndex(size_t index) const;
  Data* CumulativeGetByTime(int64_t timestamp_ns) const;
  Data* CumulativeLatestGet() const;
  size_t CumulativeLengthGet() const;
  std::vector<Data*> IntervalGet() const;
  Data* IntervalGetByIndex(size_t index) const;
  Data* IntervalGetByTime(int64_t timestamp_ns) const;
  Data* IntervalLatestGet() const;
  size_t IntervalLengthGet() const;
  int64_t RefreshTimestampGet() const;
};

}  // namespace API

// The tuple of borrowed samples that the history's lists reach Python as,
// each tagged with its sample's instance id (a cleared sample's handle
// raises ReferenceError).
%define TRELLIMOND_SAMPLE_TUPLE(Data)
%typemap(out, noblock=1) std::vector<API::Data*> CumulativeGet, std::vector<API::Data*> IntervalGet {
  {
    const std::vector<API::Data*>& items = $1;
    if (items.size() > (size_t)INT_MAX) {
      PyErr_SetString(PyExc_OverflowError, "sequence size not valid in python");
      SWIG_fail;
    }
    $result = PyTuple_New((Py_ssize_t)items.size());
    if (!$result) SWIG_fail;
    for (size_t i = 0; i < items.size(); ++i) {
      PyObject* item = SWIG_NewPointerObj(SWIG_as_voidptr(items[i]), $descriptor(API::Data*), 0);
      trellimond::TagHandle(item, items[i]);
      PyTuple_SetItem($result, (Py_ssize_t)i, item);
    }
  }
}
%enddef

// A member of the history family: the class History, a refreshable result
// whose samples are of class Data, with the seventeen functions of every
// history (their texts are those of ResultHistory<Data>) and index
// arguments of the type Index as error texts spell it. Use at global scope,
// after Data has been declared.
%define TRELLIMOND_RESULT_HISTORY(History, Data, Index)
TRELLIMOND_SAMPLE_TUPLE(Data)
TRELLIMOND_TEMPLATE_DOCS_ResultHistory(API::Data)
%template() API::ResultHistory<API::Data>;
%nodefaultctor API::History;
%nodefaultdtor API::History;
namespace API {
class History : public AbstractRefreshableResult, public ResultHistory<API::Data> {
 public:
  int64_t SamplingIntervalDurationGet() const;
  void SamplingIntervalDurationSet(int64_t duration);
  int64_t SamplingBufferLengthGet() const;
  void SamplingBufferLengthSet(int64_t length);
  void Clear();
  std::vector<API::Data*> CumulativeGet() const;
  API::Data* CumulativeGetByIndex(Index index) const;
  API::Data* CumulativeGetByTime(int64_t timestamp_ns) const;
  API::Data* CumulativeLatestGet() const;
  size_t CumulativeLengthGet() const;
  std::vector<API::Data*> IntervalGet() const;
  API::Data* IntervalGetByIndex(Index index) const;
  API::Data* IntervalGetByTime(int64_t timestamp_ns) const;
  API::Data* IntervalLatestGet() const;
  size_t IntervalLengthGet() const;
  int64_t RefreshTimestampGet() const;
};
}  // namespace API
%enddef
