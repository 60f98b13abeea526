/*
 * Keeps the transmit-side objects in three id-keyed maps and holds them consistent. Adding a frame
 * registers its id with its stream, and adding or dropping a field modifier updates the frame's
 * reference and pushes new content to a running stream. A stream's contents are built by looking
 * up each of its frame ids in frames_ and each frame's modifier in modifiers_, so those ids must
 * still be present. Each object's seed combines its id text with the state's seed, and advanceTo
 * walks every stream with pointers to its frames.
 */
#include "sim/transmit_state.h"

#include <string>
#include <utility>
#include <vector>

#include "rpc/remote_errors.h"

#include "sim/seeded_random.h"

namespace sim {

namespace {

// Shared look-up for the three maps. It returns the mapped value or throws InvalidConfig naming
// the kind and the id, so a missing id never inserts a default entry the way operator[] would.
template <class Map>
typename Map::mapped_type& entry(Map& map, const Quorvane::RPC::RemoteId& id, const char* kind) {
  const auto found = map.find(id);
  if (found == map.end()) {
    throw Quorvane::Communication::InvalidConfig(std::string("No ") + kind + " " + id.toString() + " transmits here");
  }
  return found->second;
}

}  // namespace

StreamModel& TransmitState::stream(const RemoteId& id) { return entry(streams_, id, "stream"); }

TxFrameModel& TransmitState::frame(const RemoteId& id) { return entry(frames_, id, "frame"); }

FieldModifierModel& TransmitState::fieldModifier(const RemoteId& id) {
  // Modifier entries also carry their frame's id; callers get only the model.
  return entry(modifiers_, id, "field modifier").modifier;
}

// Depends only on the id's text and seed_, so the same id under the same layout seed gets the same
// seed each time it is created.
uint64_t TransmitState::seedOf(const RemoteId& id) const { return SeededRandom::seedOf(id.toString(), seed_); }

StreamModel& TransmitState::addStream(const RemoteId& id, StreamModel::Link link, int64_t now) {
  // If the id is already present, emplace keeps the existing stream and returns it, and the new
  // model is discarded.
  return streams_.emplace(id, StreamModel(id, std::move(link), seedOf(id), now)).first->second;
}

TxFrameModel& TransmitState::addFrame(const RemoteId& id, StreamModel& stream, int64_t now) {
  // Registering with the stream comes before the insert, so if that throws, frames_ is left
  // unchanged.
  stream.addFrame(id);
  return frames_.emplace(id, TxFrameModel(id, stream.id(), seedOf(id), now)).first->second;
}

FieldModifierModel& TransmitState::addFieldModifier(const RemoteId& id, TxFrameModel& frame,
                                                    FieldModifierModel::Kind kind, int64_t now) {
  // The entry records the owning frame, so forget and fieldModifierChanged can reach it from the
  // modifier id alone.
  FieldModifierModel& modifier =
      modifiers_.emplace(id, FieldModifierEntry{frame.id(), FieldModifierModel(kind, seedOf(id))})
          .first->second.modifier;
  frame.setFieldModifier(id);
  // Pushes the new content to the frame's stream if that stream is running; otherwise frameChanged
  // returns at once.
  frameChanged(frame, now);
  return modifier;
}

// The first map holding the id decides what is dropped; an id in none of them does nothing.
void TransmitState::forget(const RemoteId& id, int64_t now) {
  if (const auto stream = streams_.find(id); stream != streams_.end()) {
    // Stopped before it is erased, so its run ends at now. Its frames stay in frames_.
    stream->second.stop(now);
    streams_.erase(stream);
  } else if (const auto frame = frames_.find(id); frame != frames_.end()) {
    const auto owner = streams_.find(frame->second.stream());
    if (owner != streams_.end()) {
      // The run's frames are fixed; without this one it cannot go on.
      owner->second.stop(now);
      owner->second.removeFrame(id);
    }
    frames_.erase(frame);
  } else if (const auto modifier = modifiers_.find(id); modifier != modifiers_.end()) {
    // Copied before the erase, because the entry's storage goes with it.
    const RemoteId frame_id = modifier->second.frame;
    modifiers_.erase(modifier);
    const auto holder = frames_.find(frame_id);
    if (holder != frames_.end()) {
      // Clearing the reference keeps contents from looking up the erased entry.
      holder->second.setFieldModifier(std::nullopt);
      frameChanged(holder->second, now);
    }
  }
}

// Builds one FrameContent per frame, in the stream's frame order; a frame with a field modifier
// passes a pointer to it, and the others pass null.
Transmission::Frames TransmitState::contents(const StreamModel& stream) const {
  Transmission::Frames out;
  out.reserve(stream.frames().size());
  for (const RemoteId& id : stream.frames()) {
    const TxFrameModel& frame = frames_.at(id);
    const FieldModifierModel* field = frame.fieldModifier() ? &modifiers_.at(*frame.fieldModifier()).modifier : nullptr;
    out.push_back(frame.content(field));
  }
  return out;
}

void TransmitState::start(StreamModel& stream, int64_t now) {
  // Sums the rates of the other streams on the same interfaceIndex, which is passed to the
  // stream's start with its contents; for example, two others at 4e8 and 1e8 bits per second give
  // 5e8.
  double others = 0;
  for (const auto& [id, other] : streams_) {
    if (id != stream.id() && other.link().interfaceIndex == stream.link().interfaceIndex) {
      others += other.bitsPerSecond();
    }
  }
  stream.start(now, contents(stream), others, *network_);
}

void TransmitState::frameChanged(const TxFrameModel& frame, int64_t now) {
  const auto stream = streams_.find(frame.stream());
  // A stopped stream picks up the new content at its next start, because start rebuilds contents.
  if (stream == streams_.end() || !stream->second.running()) return;
  // The switch keeps the transmission that ends here until its frames have
  // arrived; the one that goes on joins it.
  stream->second.continueWith(now, contents(stream->second), *network_);
}

void TransmitState::fieldModifierChanged(const RemoteId& modifier, int64_t now) {
  const auto entry = modifiers_.find(modifier);
  // An unknown modifier id is ignored.
  if (entry == modifiers_.end()) return;
  const auto frame = frames_.find(entry->second.frame);
  if (frame != frames_.end()) frameChanged(frame->second, now);
}

void TransmitState::advanceTo(int64_t now) {
  // One vector is reused across streams and cleared for each, so it is allocated once per pass.
  std::vector<TxFrameModel*> frames;
  for (auto& [id, stream] : streams_) {
    frames.clear();
    for (const RemoteId& frame : stream.frames()) frames.push_back(&frames_.at(frame));
    stream.advanceTo(now, frames);
  }
}

// Drops every object without stopping any stream.
void TransmitState::clear() {
  streams_.clear();
  frames_.clear();
  modifiers_.clear();
}

}  // namespace sim
