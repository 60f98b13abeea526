#ifndef TRELLIMOND_API_TX_STREAM_SETTINGS_H_
#define TRELLIMOND_API_TX_STREAM_SETTINGS_H_

// The three scalar settings of a transmit stream, of a port or of a mobile
// agent: kept client-side from fixed creation values (no command reads
// them), each set by one command [stream id, INT64 value] and kept once the
// server accepted it.
//
// Thread-safety: not thread-safe (caller's thread), as the stream.

#include <cstdint>

#include "api/commands/stream.h"
#include "rpc/client_object.h"

namespace API {

class StreamSettings {
 public:
  static constexpr int64_t kDefaultNumberOfFrames = 100;
  static constexpr int64_t kDefaultInterFrameGap = 10000000;  // ns
  static constexpr int64_t kDefaultInitialTimeToWait = 0;     // ns

  int64_t NumberOfFramesGet() const { return number_of_frames_; }
  int64_t InterFrameGapGet() const { return inter_frame_gap_; }
  int64_t InitialTimeToWaitGet() const { return initial_time_to_wait_; }

  // Each sends its command through `stream`'s client with its id, then
  // keeps the value. Throws what the command throws; the value kept before
  // stays then.
  void NumberOfFramesSet(const Quorvane::RPC::AbstractClientObject& stream, int64_t count) {
    Set<Quorvane::Communication::Stream::SetNumberOfFrames>(stream, number_of_frames_, count);
  }
  void InterFrameGapSet(const Quorvane::RPC::AbstractClientObject& stream, int64_t duration) {
    Set<Quorvane::Communication::Stream::SetInterFrameGap>(stream, inter_frame_gap_, duration);
  }
  void InitialTimeToWaitSet(const Quorvane::RPC::AbstractClientObject& stream, int64_t duration) {
    Set<Quorvane::Communication::Stream::SetInitialTimeToWait>(stream, initial_time_to_wait_, duration);
  }

 private:
  template <class Command>
  static void Set(const Quorvane::RPC::AbstractClientObject& stream, int64_t& kept, int64_t value) {
    Quorvane::RPC::perform<Command>(stream.getClient(), Quorvane::RPC::makeArguments(stream.getRemoteId(), value),
                                    &Quorvane::RPC::AbstractClientObject::CheckReply);
    kept = value;
  }

  int64_t number_of_frames_ = kDefaultNumberOfFrames;
  int64_t inter_frame_gap_ = kDefaultInterFrameGap;
  int64_t initial_time_to_wait_ = kDefaultInitialTimeToWait;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_STREAM_SETTINGS_H_
