// The modifiers of a stream: their base AbstractModifier (what a stream's
// slot getters hand out), the stream-level frame-size modifiers (growing and
// random) and the timing modifiers (bursts, normally distributed gaps). The
// two size modifiers derive from AbstractModifier through a class that
// scripts do not see, so no base passes for them.

%{
#include "api/tx/abstract_modifier.h"
#include "api/tx/frame.h"
#include "api/tx/multiple_burst_modifier.h"
#include "api/tx/normal_distribution_timing_modifier.h"
#include "api/tx/stream.h"
#include "api/tx/stream_growing_size_modifier.h"
#include "api/tx/stream_random_size_modifier.h"
%}

// The kind of a modifier crosses as a Python int (ModifierType_MultiBurst,
// ...).
%apply int { API::ModifierType };

%nodefaultctor API::AbstractModifier;
%nodefaultdtor API::AbstractModifier;
%nodefaultctor API::StreamGrowingSizeModifier;
%nodefaultdtor API::StreamGrowingSizeModifier;
%nodefaultctor API::StreamRandomSizeModifier;
%nodefaultdtor API::StreamRandomSizeModifier;
%nodefaultctor API::MultipleBurstModifier;
%nodefaultdtor API::MultipleBurstModifier;
%nodefaultctor API::NormalDistributionTimingModifier;
%nodefaultdtor API::NormalDistributionTimingModifier;

namespace API {

class AbstractModifier : public AbstractObject {
 public:
  API::Stream* GetTrellimondStream() const;
  API::ModifierType GetModifierType() const;
};

class StreamGrowingSizeModifier {
 public:
  int64_t MinimumGet() const;
  void MinimumSet(int64_t minimum);
  int64_t MaximumGet() const;
  void MaximumSet(int64_t maximum);
  int64_t StepGet() const;
  void StepSet(int64_t step);
  int64_t IterationGet() const;
  void IterationSet(int64_t iteration);
  void ReCommitValues(API::Frame& frame);
};

class StreamRandomSizeModifier {
 public:
  int64_t MinimumGet() const;
  void MinimumSet(int64_t minimum);
  int64_t MaximumGet() const;
  void MaximumSet(int64_t maximum);
  void ReCommitValues(API::Frame& frame);
};

class MultipleBurstModifier : public AbstractModifier {
 public:
  int64_t InterBurstGapGet() const;
  void InterBurstGapSet(int64_t interburstgap);
  int64_t BurstSizeGet() const;
  void BurstSizeSet(int64_t burstsize);
};

class NormalDistributionTimingModifier : public AbstractModifier {
 public:
  int64_t VarianceGet() const;
  void VarianceSet(int64_t variance);
};

}  // namespace API
