// The results of streams and frames: their snapshots, their histories and
// the histories' samples. Their counter getters take their texts from the
// result interfaces (result_interfaces.i).

%{
#include "api/tx/frame_result_data.h"
#include "api/tx/frame_result_history.h"
#include "api/tx/frame_result_snapshot.h"
#include "api/tx/stream_result_data.h"
#include "api/tx/stream_result_history.h"
#include "api/tx/stream_result_snapshot.h"
%}

%nodefaultctor API::StreamResultSnapshot;
%nodefaultdtor API::StreamResultSnapshot;
%nodefaultctor API::StreamResultData;
%nodefaultdtor API::StreamResultData;
%nodefaultctor API::FrameResultSnapshot;
%nodefaultdtor API::FrameResultSnapshot;
%nodefaultctor API::FrameResultData;
%nodefaultdtor API::FrameResultData;

// A snapshot and a sample of a stream's or a frame's transmit counters.
%define TRELLIMOND_TRANSMIT_RESULTS(Snapshot, Data)
namespace API {
class Snapshot : public AbstractRefreshableResult, public ResultCounters, public ResultSnapshot {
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
class Data : public AbstractObject, public ResultCounters {
 public:
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMaximumGet() const;
  int32_t FramesizeMinimumGet() const;
  int64_t IntervalDurationGet() const;
};
}  // namespace API
%enddef

TRELLIMOND_TRANSMIT_RESULTS(StreamResultSnapshot, StreamResultData)
TRELLIMOND_RESULT_HISTORY(StreamResultHistory, StreamResultData, size_t)
TRELLIMOND_TRANSMIT_RESULTS(FrameResultSnapshot, FrameResultData)
TRELLIMOND_RESULT_HISTORY(FrameResultHistory, FrameResultData, size_t)
