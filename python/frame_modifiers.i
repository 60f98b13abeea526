// The modifiers of a single frame: the field modifiers (FrameFieldModifier,
// incremental and random), the size modifiers (FrameSizeModifier, growing
// and random) and the result of a size modifier
// (FrameSizeModifierResultSnapshot).

%{
#include "api/tx/frame.h"
#include "api/tx/frame_field_modifier.h"
#include "api/tx/frame_field_modifier_incremental.h"
#include "api/tx/frame_field_modifier_random.h"
#include "api/tx/frame_size_modifier.h"
#include "api/tx/frame_size_modifier_growing.h"
#include "api/tx/frame_size_modifier_random.h"
#include "api/tx/frame_size_modifier_result_snapshot.h"
%}

// An argument `Parameter` of the C type CType, converted as AsVal converts
// it, whose error texts spell its type `Spelling` ("std::int64_t"). In
// effect for the declarations that follow, until cleared.
%define TRELLIMOND_SPELLED_ARGUMENT(CType, AsVal, Spelling, Parameter)
%typemap(in, noblock=1, fragment=SWIG_AsVal_frag(AsVal)) CType Parameter (AsVal value, int ecode = 0) {
  ecode = SWIG_AsVal(AsVal)($input, &value);
  if (!SWIG_IsOK(ecode)) {
    %argument_fail(ecode, Spelling, $symname, $argnum);
  }
  $1 = ($1_ltype)value;
}
%enddef

%nodefaultctor API::FrameFieldModifier;
%nodefaultdtor API::FrameFieldModifier;
%nodefaultctor API::FrameFieldModifierIncremental;
%nodefaultdtor API::FrameFieldModifierIncremental;
%nodefaultctor API::FrameFieldModifierRandom;
%nodefaultdtor API::FrameFieldModifierRandom;
%nodefaultctor API::FrameSizeModifier;
%nodefaultdtor API::FrameSizeModifier;
%nodefaultctor API::FrameSizeModifierGrowing;
%nodefaultdtor API::FrameSizeModifierGrowing;
%nodefaultctor API::FrameSizeModifierRandom;
%nodefaultdtor API::FrameSizeModifierRandom;
%nodefaultctor API::FrameSizeModifierResultSnapshot;
%nodefaultdtor API::FrameSizeModifierResultSnapshot;

// The field modifiers' values are spelled with their namespace.
TRELLIMOND_SPELLED_ARGUMENT(int32_t, int, "std::int32_t", offset)
TRELLIMOND_SPELLED_ARGUMENT(int32_t, int, "std::int32_t", length)
TRELLIMOND_SPELLED_ARGUMENT(int64_t, long, "std::int64_t", initial)
TRELLIMOND_SPELLED_ARGUMENT(int64_t, long, "std::int64_t", minimum)
TRELLIMOND_SPELLED_ARGUMENT(int64_t, long, "std::int64_t", maximum)
TRELLIMOND_SPELLED_ARGUMENT(int64_t, long, "std::int64_t", step)

namespace API {

class FrameFieldModifier : public AbstractObject {
 public:
  API::Frame* FrameGet() const;
  int32_t OffsetGet() const;
  void OffsetSet(int32_t offset);
  int32_t LengthGet() const;
  void LengthSet(int32_t length);
};

class FrameFieldModifierIncremental : public FrameFieldModifier {
 public:
  int32_t OffsetGet() const;
  void OffsetSet(int32_t offset);
  int32_t LengthGet() const;
  void LengthSet(int32_t length);
  int64_t InitialValueGet() const;
  void InitialValueSet(int64_t initial);
  int64_t MinimumGet() const;
  void MinimumSet(int64_t minimum);
  int64_t MaximumGet() const;
  void MaximumSet(int64_t maximum);
  int64_t StepGet() const;
  void StepSet(int64_t step);
};

class FrameFieldModifierRandom : public FrameFieldModifier {
 public:
  int32_t OffsetGet() const;
  void OffsetSet(int32_t offset);
  int32_t LengthGet() const;
  void LengthSet(int32_t length);
  int64_t MinimumGet() const;
  void MinimumSet(int64_t minimum);
  int64_t MaximumGet() const;
  void MaximumSet(int64_t maximum);
};

}  // namespace API

%typemap(in) int32_t offset;
%typemap(in) int32_t length;
%typemap(in) int64_t initial;
%typemap(in) int64_t minimum;
%typemap(in) int64_t maximum;
%typemap(in) int64_t step;

namespace API {

class FrameSizeModifier : public AbstractObject {
 public:
  API::Frame* FrameGet() const;
  API::FrameSizeModifierResultSnapshot* ResultGet();
};

class FrameSizeModifierGrowing : public FrameSizeModifier {
 public:
  int32_t MinimumGet() const;
  void MinimumSet(int32_t minimum);
  int32_t MaximumGet() const;
  void MaximumSet(int32_t maximum);
  int32_t StepGet() const;
  void StepSet(int32_t step);
  int32_t IterationGet() const;
  void IterationSet(int32_t iteration);
};

class FrameSizeModifierRandom : public FrameSizeModifier {
 public:
  int32_t MinimumGet() const;
  void MinimumSet(int32_t minimum);
  int32_t MaximumGet() const;
  void MaximumSet(int32_t maximum);
  API::Stream* StreamGet() const;
};

class FrameSizeModifierResultSnapshot : public AbstractRefreshableResult,
                                        public ResultCountersSizeDistribution,
                                        public ResultSnapshot {
 public:
  int64_t TimestampGet() const;
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t PacketCountGet() const;
  int64_t PacketCountGet(int32_t frame_size) const;
  int64_t ByteCountGet() const;
  int32_t FramesizeMinimumGet() const;
  int32_t FramesizeMaximumGet() const;
  int64_t PacketCountBelowMinimumGet() const;
  int64_t PacketCountAboveMaximumGet() const;
  int64_t IntervalDurationGet() const;
  int64_t RefreshTimestampGet() const;
};

}  // namespace API
