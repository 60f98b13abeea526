/*
 * Registers named description attributes on a MetaData object, each a lambda that reads one
 * counter of the result and turns it into text. Values are read at each lookup, not at
 * registration, so the counters must outlive the attributes. The distribution registration builds
 * on the latency one. Both latency and out-of-sequence register the valid and invalid counts
 * first.
 */
#include "api/rx/receive_result_attributes.h"

#include <utility>

#include "api/base/adaptor.h"
#include "api/base/units.h"

namespace API {

namespace {

template <class Text>
void Register(MetaData& object, const char* label, Text text) {
  // The getter is moved into the stored lambda, so each lookup calls it again and formats the
  // current value.
  object.MetaAttributeSet(label, [text = std::move(text)] { return Detail::ToString(text()); });
}

void RegisterValidated(MetaData& object, const ResultValidated* c) {
  Register(object, "PacketCount.Valid", [c] { return c->PacketCountValidGet(); });
  Register(object, "PacketCount.Invalid", [c] { return c->PacketCountInvalidGet(); });
}

}  // namespace

void RegisterLatencyAttributes(MetaData& object, const ResultLatency& counters) {
  const ResultLatency* c = &counters;
  RegisterValidated(object, c);
  // Duration wraps the nanosecond count so that it is formatted as a duration rather than in
  // decimal.
  Register(object, "Latency.Minimum", [c] { return Duration(c->LatencyMinimumGet()); });
  Register(object, "Latency.Average", [c] { return Duration(c->LatencyAverageGet()); });
  Register(object, "Latency.Maximum", [c] { return Duration(c->LatencyMaximumGet()); });
  Register(object, "Jitter", [c] { return Duration(c->JitterGet()); });
}

void RegisterLatencyDistributionAttributes(MetaData& object, const ResultLatencyDistribution& counters) {
  const ResultLatencyDistribution* c = &counters;
  RegisterLatencyAttributes(object, counters);
  Register(object, "PacketCount.BelowMinimum", [c] { return c->PacketCountBelowMinimumGet(); });
  Register(object, "PacketCount.AboveMaximum", [c] { return c->PacketCountAboveMaximumGet(); });
}

void RegisterOutOfSequenceAttributes(MetaData& object, const ResultOutOfSequence& counters) {
  const ResultOutOfSequence* c = &counters;
  RegisterValidated(object, c);
  Register(object, "PacketCount.OutOfSequence", [c] { return c->PacketCountOutOfSequenceGet(); });
  Register(object, "PacketCount.Missing", [c] { return c->PacketCountMissingGet(); });
  Register(object, "BiggestSequenceNumberGap", [c] { return c->BiggestSequenceNumberGapGet(); });
}

}  // namespace API
