#ifndef TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_H_
#define TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_H_

// A latency-distribution analyser on a port: the server sorts the latency of
// the received frames, taken from their time-stamp tags, into buckets over a
// range. The remote tracker is created when the port adds this object, which
// reads the tracker's range once, and destroyed when the port releases it.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <memory>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"

namespace API {
class LatencyDistribution;
class TrellimondPort;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::LatencyDistribution, "class API::LatencyDistribution")

namespace API {

/// A latency-distribution analyser on a port: the server sorts the latency
/// of the received frames into buckets over a range.
/// TrellimondPort.RxLatencyDistributionAdd creates it and
/// RxLatencyDistributionRemove removes it; the port owns it and scripts
/// borrow it.
class LatencyDistribution : public AbstractObject,
                            public Quorvane::RPC::ClientObject<LatencyDistribution>,
                            public proxy::Proxiable<LatencyDistribution> {
  TRELLIMOND_OBJECT_TYPE(LatencyDistribution)

 public:
  // Creates the remote tracker with "Latency.Tracker.Create" [port id] under
  // `port` (its parent and client giver), then reads its range with
  // "Latency.Tracker.GetRange" [id]. Throws what the commands throw, and
  // TechnicalError when the creating reply carries no usable id; a tracker
  // created before the range could be read is destroyed on the server again.
  // Only the port constructs latency distributions.
  explicit LatencyDistribution(TrellimondPort* port);
  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~LatencyDistribution() noexcept override;

  // The bucketed range [minimum, maximum[ in nanoseconds, as last read or set
  // (no request).
  int64_t RangeMinimumGet() const;
  int64_t RangeMaximumGet() const;

 protected:
  // Returns true.
  bool Initialize() override;
  // Sends "Latency.Tracker.Destroy" [id] without waiting; no error of it
  // reaches the caller. Returns true.
  bool Finalize() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_LATENCY_DISTRIBUTION_H_
