#ifndef TRELLIMOND_SIM_TRANSMIT_STATE_H_
#define TRELLIMOND_SIM_TRANSMIT_STATE_H_

// The transmit side of a modelled server: its streams, their frames and the
// frames' field modifiers, by id, and what ties them together: a stream
// starts with the contents of its frames (each with its field modifier); a
// change of a frame or of its field modifier while its stream runs takes
// effect at once; removing a frame of a running stream stops the stream
// first. Look-ups assume ids that ModelState has checked.
//
// Random modifiers draw from seeds made of the layout's seed and the
// object's id, so the same commands give the same frames on every run.
//
// Thread-safety: none; ModelState's owner guards it.

#include <cstdint>
#include <map>

#include "rpc/remote_id.h"
#include "sim/field_modifier_model.h"
#include "sim/stream_model.h"
#include "sim/tx_frame_model.h"
#include "sim/virtual_switch.h"

namespace sim {

class TransmitState {
 public:
  using RemoteId = Quorvane::RPC::RemoteId;

  // `network` (borrowed) carries what the streams send.
  TransmitState(VirtualSwitch& network, uint64_t seed) : network_(&network), seed_(seed) {}

  StreamModel& addStream(const RemoteId& id, StreamModel::Link link, int64_t now);
  // ConfigAttemptedDuringRun while the stream runs.
  TxFrameModel& addFrame(const RemoteId& id, StreamModel& stream, int64_t now);
  // REQUIRES: the frame has no field modifier yet.
  FieldModifierModel& addFieldModifier(const RemoteId& id, TxFrameModel& frame, FieldModifierModel::Kind kind,
                                       int64_t now);

  // InvalidConfig for an id of none (an object of the kind that another
  // family created, ServerModel::createObject).
  StreamModel& stream(const RemoteId& id);
  TxFrameModel& frame(const RemoteId& id);
  FieldModifierModel& fieldModifier(const RemoteId& id);
  const std::map<RemoteId, StreamModel>& streams() const { return streams_; }
  const std::map<RemoteId, TxFrameModel>& frames() const { return frames_; }

  // Drops the stream, frame or field modifier `id` (anything else is
  // ignored), as "Stream.Destroy", "Frame.Destroy" and
  // "FrameModifier.DestroyFieldModifier" do.
  void forget(const RemoteId& id, int64_t now);

  void start(StreamModel& stream, int64_t now);
  void stop(StreamModel& stream, int64_t now) { stream.stop(now); }
  // The frame (or its field modifier) changed: a running stream goes on
  // with the new content.
  void frameChanged(const TxFrameModel& frame, int64_t now);
  void fieldModifierChanged(const RemoteId& modifier, int64_t now);

  // Brings every stream and frame to `now`.
  void advanceTo(int64_t now);
  void clear();

 private:
  struct FieldModifierEntry {
    RemoteId frame;
    FieldModifierModel modifier;
  };

  Transmission::Frames contents(const StreamModel& stream) const;
  uint64_t seedOf(const RemoteId& id) const;

  VirtualSwitch* network_;
  uint64_t seed_;
  std::map<RemoteId, StreamModel> streams_;
  std::map<RemoteId, TxFrameModel> frames_;
  std::map<RemoteId, FieldModifierEntry> modifiers_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_TRANSMIT_STATE_H_
