/*
 * Registers description attributes on a MetaData object, each as a closure that reads a counter or
 * the interval callback only when it runs and turns the value into text with Detail::ToString.
 */
#include "api/base/result_counter_attributes.h"

#include <utility>

#include "api/base/adaptor.h"
#include "api/base/units.h"

namespace API {

namespace {

template <class Text>
void Register(MetaData& object, const char* label, Text text) {
  // The stored closure calls text() anew on every run, so each value is current rather than fixed
  // at registration.
  object.MetaAttributeSet(label, [text = std::move(text)] { return Detail::ToString(text()); });
}

}  // namespace

void RegisterResultCounterAttributes(MetaData& object, const ResultCounters& counters,
                                     std::function<int64_t()> interval_duration) {
  // Captured by pointer, so the counters must outlive these attributes.
  const ResultCounters* c = &counters;
  Register(object, "ByteCount", [c] { return DataSize(c->ByteCountGet()); });
  Register(object, "Framesize.Maximum", [c] { return DataSize(c->FramesizeMaximumGet()); });
  Register(object, "Framesize.Minimum", [c] { return DataSize(c->FramesizeMinimumGet()); });
  // An empty callback registers no "Interval.Duration" attribute.
  if (interval_duration) {
    Register(object, "Interval.Duration",
             [interval = std::move(interval_duration)] { return Duration(interval()); });
  }
  Register(object, "PacketCount", [c] { return c->PacketCountGet(); });
  Register(object, "Timestamp", [c] { return Duration(c->TimestampGet()); });
  Register(object, "Timestamp.First", [c] { return Duration(c->TimestampFirstGet()); });
  Register(object, "Timestamp.Last", [c] { return Duration(c->TimestampLastGet()); });
}

}  // namespace API
