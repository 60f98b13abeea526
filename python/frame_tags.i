// The tags of frames: the common FrameTag, the transmit tag FrameTagTx, and
// the read-only format and metrics objects that a tag hands out. The
// receive tag comes with the receivers.

%{
#include "api/tx/frame_tag.h"
#include "api/tx/frame_tag_format.h"
#include "api/tx/frame_tag_metrics.h"
#include "api/tx/frame_tag_tx.h"
%}

// Tag types and formats cross as Python ints (FrameTagType_TimeStamp, ...).
%apply int { API::FrameTagType, API::TimeStampFormat, API::SequenceNumberFormat };

%nodefaultctor API::FrameTag;
%nodefaultdtor API::FrameTag;
%nodefaultctor API::FrameTagTx;
%nodefaultdtor API::FrameTagTx;
%nodefaultctor API::FrameTagFormat;
%nodefaultdtor API::FrameTagFormat;
%nodefaultctor API::FrameTagMetrics;
%nodefaultdtor API::FrameTagMetrics;

namespace API {

class FrameTag : public AbstractObject {
 public:
  typedef unsigned int frame_position_type;
  API::FrameTagType TypeGet() const;
  API::FrameTagFormat* FormatGet();
  std::string FormatStringGet();
  API::FrameTagMetrics* MetricsGet();
  API::FrameTag::frame_position_type PositionGet() const;
  void PositionSet(API::FrameTag::frame_position_type position);
  void FormatDestroy();
  void MetricsDestroy();
};

class FrameTagTx : public FrameTag {
 public:
  API::FrameTag::frame_position_type PositionGet() const;
  void PositionSet(API::FrameTag::frame_position_type position);
  void Enable(bool enable);
  bool IsEnabled() const;
  void PositionAutomaticSet();
};

class FrameTagFormat : public AbstractObject {
 public:
  API::FrameTagType TypeGet() const;
  API::TimeStampFormat TimeStampFormatGet() const;
  API::SequenceNumberFormat SequenceNumberFormatGet() const;
  std::string FormatStringGet() const;
};

class FrameTagMetrics : public AbstractObject {
 public:
  unsigned int LengthGet() const;
  unsigned int AlignmentGet() const;
  API::FrameTag* FrameTagGet() const;
};

}  // namespace API
