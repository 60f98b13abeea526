// The out-of-sequence detector of ports (OutOfSequence) with its snapshot,
// history and samples. The counter getters take their texts from the result
// interfaces (result_interfaces.i).

%{
#include "api/rx/out_of_sequence.h"
#include "api/rx/out_of_sequence_result_data.h"
#include "api/rx/out_of_sequence_result_history.h"
#include "api/rx/out_of_sequence_result_snapshot.h"
%}

%nodefaultctor API::OutOfSequence;
%nodefaultdtor API::OutOfSequence;
%nodefaultctor API::OutOfSequenceResultSnapshot;
%nodefaultdtor API::OutOfSequenceResultSnapshot;
%nodefaultctor API::OutOfSequenceResultData;
%nodefaultdtor API::OutOfSequenceResultData;

// The counters of a snapshot or sample.
%define TRELLIMOND_OUT_OF_SEQUENCE_COUNTERS
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMaximumGet() const;
  int32_t FramesizeMinimumGet() const;
  int64_t PacketCountValidGet() const;
  int64_t PacketCountInvalidGet() const;
  int64_t PacketCountOutOfSequenceGet() const;
  int64_t PacketCountMissingGet() const;
  int64_t BiggestSequenceNumberGapGet() const;
  int64_t IntervalDurationGet() const;
%enddef

namespace API {

class OutOfSequence : public TaggedRx {
 public:
  void FilterSet(std::string const& filter);
  std::string FilterGet() const;
  void ResultClear();
  API::OutOfSequenceResultSnapshot* ResultGet();
  API::OutOfSequenceResultHistory* ResultHistoryGet();
};

class OutOfSequenceResultSnapshot : public AbstractRefreshableResult, public ResultOutOfSequence,
                                    public ResultSnapshot {
 public:
  TRELLIMOND_OUT_OF_SEQUENCE_COUNTERS
  int64_t RefreshTimestampGet() const;
};

class OutOfSequenceResultData : public AbstractObject, public ResultOutOfSequence {
 public:
  TRELLIMOND_OUT_OF_SEQUENCE_COUNTERS
};

}  // namespace API

TRELLIMOND_RESULT_HISTORY(OutOfSequenceResultHistory, OutOfSequenceResultData, std::size_t)
