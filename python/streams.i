// The transmit stream of a port (Stream) with its settings, frames,
// modifier slots, results and run-time status (StreamRuntimeStatus), and
// the texts of the status values. The settings and the result getters take
// their texts from AbstractStream, the interface that streams of ports and
// of mobile agents share (a hidden base).

%{
#include "api/tx/abstract_stream.h"
#include "api/tx/frame.h"
#include "api/tx/stream.h"
#include "api/tx/stream_runtime_status.h"

// The count and durations of a stream as error texts spell them.
typedef int64_t int64;
%}

typedef int64_t int64;

// The status values cross as Python ints (the module constants
// StreamRuntimeStatus_transmit_status_ACTIVE, ...).
%apply int { API::StreamRuntimeStatus::transmit_status, API::StreamRuntimeStatus::transmit_error_status,
             API::StreamRuntimeStatus::transmit_error_source };

%ignore API::AbstractStream;
%nodefaultctor API::StreamRuntimeStatus;
%nodefaultdtor API::StreamRuntimeStatus;

namespace API {

class AbstractStream {
 public:
  int64_t NumberOfFramesGet() const;
  void NumberOfFramesSet(int64 count);
  int64_t InterFrameGapGet() const;
  void InterFrameGapSet(int64 duration);
  int64_t InitialTimeToWaitGet() const;
  void InitialTimeToWaitSet(int64 duration);
  void ResultClear();
  API::StreamResultSnapshot* ResultGet();
  API::StreamResultHistory* ResultHistoryGet();
};

class Stream : public AbstractObject, public GroupSchedulableObject, public AbstractStream {
 public:
  API::TrellimondPort* PortGet() const;
  int64_t NumberOfFramesGet() const;
  void NumberOfFramesSet(int64 count);
  int64_t InterFrameGapGet() const;
  void InterFrameGapSet(int64 duration);
  int64_t InitialTimeToWaitGet() const;
  void InitialTimeToWaitSet(int64 duration);
  void Start();
  void Stop();
  void ResultClear();
  API::StreamResultSnapshot* ResultGet();
  API::StreamResultHistory* ResultHistoryGet();
  API::Frame* FrameAdd();
  std::vector<API::Frame*> FrameGet() const;
  void FrameDestroy(API::Frame& frame);
  API::StreamRandomSizeModifier* RandomSizeModifierAdd();
  API::StreamGrowingSizeModifier* GrowingSizeModifierAdd();
  API::MultipleBurstModifier* MultipleBurstModifierAdd();
  API::NormalDistributionTimingModifier* NormalDistributionTimingModifierAdd();
  API::AbstractModifier* ModifierFrameGet() const;
  void ModifierFrameDestroy();
  API::AbstractModifier* ModifierTimingGet() const;
  void ModifierTimingDestroy();
  API::StreamRuntimeStatus* StatusGet();
};

class StreamRuntimeStatus : public AbstractRefreshableResult {
 public:
  API::StreamRuntimeStatus::transmit_status StatusGet() const;
  API::StreamRuntimeStatus::transmit_error_status ErrorStatusGet() const;
  API::StreamRuntimeStatus::transmit_error_source ErrorSourceGet() const;
  int64_t RefreshTimestampGet() const;
};

std::string ConvertRuntimeTransmitStatus(API::StreamRuntimeStatus::transmit_status status);
std::string ConvertRuntimeTransmitErrorStatus(API::StreamRuntimeStatus::transmit_error_status status);
std::string ConvertRuntimeTransmitErrorSource(API::StreamRuntimeStatus::transmit_error_source source);

}  // namespace API
