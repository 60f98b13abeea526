// The latency analysers of ports: the basic one (LatencyBasic) and the
// distribution over buckets (LatencyDistribution), each with its snapshot,
// history and samples. The counter getters take their texts from the result
// interfaces (result_interfaces.i); a new LatencyDistribution snapshot per
// ResultGet destroys the one before, whose handles then raise
// ReferenceError.

%{
#include "api/rx/latency_basic.h"
#include "api/rx/latency_basic_result_data.h"
#include "api/rx/latency_basic_result_history.h"
#include "api/rx/latency_basic_result_snapshot.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/latency_distribution_result_data.h"
#include "api/rx/latency_distribution_result_history.h"
#include "api/rx/latency_distribution_result_snapshot.h"
%}

%nodefaultctor API::LatencyBasic;
%nodefaultdtor API::LatencyBasic;
%nodefaultctor API::LatencyDistribution;
%nodefaultdtor API::LatencyDistribution;
%nodefaultctor API::LatencyBasicResultSnapshot;
%nodefaultdtor API::LatencyBasicResultSnapshot;
%nodefaultctor API::LatencyBasicResultData;
%nodefaultdtor API::LatencyBasicResultData;
%nodefaultctor API::LatencyDistributionResultSnapshot;
%nodefaultdtor API::LatencyDistributionResultSnapshot;
%nodefaultctor API::LatencyDistributionResultData;
%nodefaultdtor API::LatencyDistributionResultData;

// The counters of a latency snapshot or sample (the distribution's add its
// range and buckets).
%define TRELLIMOND_LATENCY_COUNTERS
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMaximumGet() const;
  int32_t FramesizeMinimumGet() const;
  int64_t PacketCountValidGet() const;
  int64_t PacketCountInvalidGet() const;
  int64_t LatencyMinimumGet() const;
  int64_t LatencyMaximumGet() const;
  int64_t LatencyAverageGet() const;
  int64_t JitterGet() const;
%enddef
%define TRELLIMOND_LATENCY_DISTRIBUTION_COUNTERS
  TRELLIMOND_LATENCY_COUNTERS
  int64_t RangeMinimumGet() const;
  int64_t RangeMaximumGet() const;
  int64_t BucketWidthGet() const;
  int32_t BucketCountGet() const;
  int64_t PacketCountBelowMinimumGet() const;
  int64_t PacketCountAboveMaximumGet() const;
  std::vector<int64_t> PacketCountBucketsGet() const;
%enddef

namespace API {

class LatencyBasic : public Latency {
 public:
  void FilterSet(std::string const& bpfString);
  std::string FilterGet() const;
  void ResultClear();
  API::LatencyBasicResultSnapshot* ResultGet();
  API::LatencyBasicResultHistory* ResultHistoryGet();
};

class LatencyDistribution : public Latency {
 public:
  void FilterSet(std::string const& bpfString);
  std::string FilterGet() const;
  void RangeSet(int64_t minimum, int64_t maximum);
  std::pair<int64_t, int64_t> RangeGet() const;
  int64_t RangeMinimumGet() const;
  int64_t RangeMaximumGet() const;
  int32_t BucketCountGet() const;
  int64_t BucketWidthGet() const;
  void ResultClear();
  API::LatencyDistributionResultSnapshot* ResultGet();
  API::LatencyDistributionResultHistory* ResultHistoryGet();
  /// Gives the analyser's receive tag the format, metrics and position of a
  /// transmitted time stamp tag, in this order, as TaggedRx_FrameTagSet does
  /// (the format is not sent when the analyser's current one equals it, and
  /// the analyser's kept format goes when a new one is sent). A failing step
  /// stops the copy; the steps before stay.
  ///
  /// :param transmittedFrameTag: the transmit tag, a frame's
  ///     FrameTagTimeGet
  /// :raises ConfigError: the tag is a sequence number tag
  ///     (InvalidArgumentException, "FrameTag is of incorrect Type");
  ///     nothing is read or sent. A server refused.
  void FrameTagSet(API::FrameTagTx& transmittedFrameTag);
};

class LatencyBasicResultSnapshot : public AbstractRefreshableResult, public ResultLatency, public ResultSnapshot {
 public:
  TRELLIMOND_LATENCY_COUNTERS
  int64_t IntervalDurationGet() const;
  int64_t RefreshTimestampGet() const;
};

class LatencyBasicResultData : public AbstractObject, public ResultLatency {
 public:
  TRELLIMOND_LATENCY_COUNTERS
  int64_t IntervalDurationGet() const;
};

class LatencyDistributionResultSnapshot : public AbstractRefreshableResult, public ResultLatencyDistribution,
                                          public ResultSnapshot {
 public:
  TRELLIMOND_LATENCY_DISTRIBUTION_COUNTERS
  int64_t RefreshTimestampGet() const;
};

class LatencyDistributionResultData : public AbstractObject, public ResultLatencyDistribution {
 public:
  TRELLIMOND_LATENCY_DISTRIBUTION_COUNTERS
  int64_t IntervalDurationGet() const;
};

}  // namespace API

TRELLIMOND_RESULT_HISTORY(LatencyBasicResultHistory, LatencyBasicResultData, std::size_t)
TRELLIMOND_RESULT_HISTORY(LatencyDistributionResultHistory, LatencyDistributionResultData, std::size_t)

// The completed samples reach Python as the lists do: tuples of borrowed,
// tagged samples.
%apply std::vector<API::LatencyDistributionResultData*> CumulativeGet {
  std::vector<API::LatencyDistributionResultData*> CumulativeCompletedGet,
  std::vector<API::LatencyDistributionResultData*> IntervalCompletedGet
};
%extend API::LatencyDistributionResultHistory {
  std::vector<API::LatencyDistributionResultData*> CumulativeCompletedGet() const {
    return $self->CumulativeCompletedGet();
  }
  std::vector<API::LatencyDistributionResultData*> IntervalCompletedGet() const {
    return $self->IntervalCompletedGet();
  }
}
