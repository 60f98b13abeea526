// The triggers of ports: the basic trigger (TriggerBasic) with its
// snapshot, history and samples, and the size-distribution trigger
// (TriggerSizeDistribution) with its snapshot. The counter getters take
// their texts from the result interfaces (result_interfaces.i).

%{
#include "api/rx/trigger_basic.h"
#include "api/rx/trigger_basic_result_data.h"
#include "api/rx/trigger_basic_result_history.h"
#include "api/rx/trigger_basic_result_snapshot.h"
#include "api/rx/trigger_size_distribution.h"
#include "api/rx/trigger_size_distribution_result_snapshot.h"
%}

%apply int { API::ResultDataType };

%nodefaultctor API::TriggerBasic;
%nodefaultdtor API::TriggerBasic;
%nodefaultctor API::TriggerSizeDistribution;
%nodefaultdtor API::TriggerSizeDistribution;
%nodefaultctor API::TriggerBasicResultSnapshot;
%nodefaultdtor API::TriggerBasicResultSnapshot;
%nodefaultctor API::TriggerBasicResultData;
%nodefaultdtor API::TriggerBasicResultData;
%nodefaultctor API::TriggerSizeDistributionResultSnapshot;
%nodefaultdtor API::TriggerSizeDistributionResultSnapshot;

namespace API {

class TriggerBasic : public Trigger {
 public:
  void FilterSet(std::string const& bpfString);
  std::string FilterGet() const;
  void ResultClear();
  API::TriggerBasicResultSnapshot* ResultGet();
  API::TriggerBasicResultHistory* ResultHistoryGet();
};

class TriggerSizeDistribution : public Trigger {
 public:
  void FilterSet(std::string const& bpfstring);
  std::string FilterGet() const;
  void ResultClear();
  API::TriggerSizeDistributionResultSnapshot* ResultGet();
};

class TriggerBasicResultSnapshot : public AbstractRefreshableResult, public ResultCounters, public ResultSnapshot {
 public:
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMaximumGet() const;
  int32_t FramesizeMinimumGet() const;
  int64_t IntervalDurationGet() const;
  int64_t RefreshTimestampGet() const;
};

class TriggerBasicResultData : public AbstractObject, public ResultCounters {
 public:
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMaximumGet() const;
  int32_t FramesizeMinimumGet() const;
  int64_t IntervalDurationGet() const;
  API::ResultDataType TypeGet() const;
};

class TriggerSizeDistributionResultSnapshot : public AbstractRefreshableResult,
                                              public ResultCountersSizeDistribution, public ResultSnapshot {
 public:
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t PacketCountGet() const;
  int64_t PacketCountGet(int32_t size) const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMaximumGet() const;
  int32_t FramesizeMinimumGet() const;
  int64_t PacketCountBelowMinimumGet() const;
  int64_t PacketCountAboveMaximumGet() const;
  int64_t RefreshTimestampGet() const;
};

}  // namespace API

TRELLIMOND_RESULT_HISTORY(TriggerBasicResultHistory, TriggerBasicResultData, std::size_t)
