// The bases of the receive analysers: Rx (the BPF filter of every
// receiver), TaggedRx (the frame tag of the latency and out-of-sequence
// analysers) with its receive tag FrameTagRx, and the bases Trigger,
// Latency and Capture, which scripts meet only as the classes their objects
// pass as.

%{
#include "api/rx/capture.h"
#include "api/rx/frame_tag_rx.h"
#include "api/rx/latency.h"
#include "api/rx/rx.h"
#include "api/rx/tagged_rx.h"
#include "api/rx/trigger.h"
#include "api/tx/frame_tag_format.h"
#include "api/tx/frame_tag_metrics.h"
#include "api/tx/frame_tag_tx.h"
%}

%nodefaultctor API::Rx;
%nodefaultdtor API::Rx;
%nodefaultctor API::TaggedRx;
%nodefaultdtor API::TaggedRx;
%nodefaultctor API::FrameTagRx;
%nodefaultdtor API::FrameTagRx;
%nodefaultctor API::Trigger;
%nodefaultdtor API::Trigger;
%nodefaultctor API::Latency;
%nodefaultdtor API::Latency;
%nodefaultctor API::Capture;
%nodefaultdtor API::Capture;

namespace API {

class Rx : public AbstractObject {
 public:
  void FilterSet(std::string const& filter);
  std::string FilterGet() const;
};

class TaggedRx : public Rx {
 public:
  API::FrameTagRx* FrameTagGet();
  void FrameTagSet(API::FrameTagTx& tag);
  void FrameTagDefaultSet();
};

class FrameTagRx : public FrameTag {
 public:
  API::FrameTag::frame_position_type PositionGet() const;
  void PositionSet(API::FrameTag::frame_position_type position);
  void FormatSet(API::FrameTagFormat const& format);
  void FormatSetFromString(std::string const& format);
  void FormatDefaultSet();
  void MetricsSet(API::FrameTagMetrics const& metrics);
  void MetricsDefaultSet();
  void PositionDefaultSet();
};

class Trigger : public Rx {};

class Latency : public TaggedRx {};

class Capture : public Rx {
 public:
  std::string FileNameRemoteGet() const;
  void Start();
  void Stop();
  API::CaptureResultSnapshot* ResultGet();
};

}  // namespace API
