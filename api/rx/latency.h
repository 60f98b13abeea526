#ifndef TRELLIMOND_API_RX_LATENCY_H_
#define TRELLIMOND_API_RX_LATENCY_H_

// The base of every latency analyser (basic and distribution, and their
// mobile variants): a tagged receiver that looks for the time-stamp tag.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>
#include <utility>

#include "api/base/type_name.h"
#include "api/rx/tagged_rx.h"

namespace API {
class Latency;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Latency, "class API::Latency")

namespace API {

/// A latency analyser: it measures the one-way latency of the received
/// frames from the time stamp that the transmitting side writes into them
/// (a frame's FrameTagTimeGet), as basic counters (LatencyBasic) or sorted
/// into buckets (LatencyDistribution).
class Latency : public TaggedRx {
 public:
  ~Latency() noexcept(false) override = default;

 protected:
  // An analyser named `name` under `parent`, looking for time stamps.
  Latency(MetaData* parent, std::string name) : TaggedRx(parent, std::move(name), FrameTagType_TimeStamp) {}
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_H_
