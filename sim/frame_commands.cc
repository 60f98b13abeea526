/*
 * Registers the commands that create, destroy, change and read a modelled server's frames on a
 * CommandSet. FrameCommands::install adds Create and Destroy itself and then calls four helpers
 * for content, tags, size modifiers and results. Most commands are built from two wrappers around
 * on, both of which pass frameOf to look the frame up: change runs its body and then tells the
 * state's transmission that the frame changed at the current time, and reading returns the body's
 * reply and notifies nothing. Commands that touch only counters or interval history call on
 * directly, so they do not notify the transmission either.
 */
#include "sim/frame_commands.h"

#include <string>
#include <utility>

#include "sim/command_helpers.h"
#include "sim/result_commands.h"

namespace sim {

namespace rpc = Quorvane::RPC;

using command_helpers::int32Value;
using command_helpers::int64Value;
using command_helpers::none;
using command_helpers::on;
using rpc::RecursiveAttribute;
using Flag = TxFrameModel::Flag;
using SizeModifier = TxFrameModel::SizeModifier;

namespace {

// The kind name handed to removeObject when a frame is destroyed.
constexpr char kFrame[] = "Frame";
// Longer contents are refused by the frame itself with its own error; the
// request's size bounds what arrives at all.
constexpr size_t kLongestContent = 1 << 20;

// The lookup given to on and to batch: it maps a frame id to the frame held in the model state.
TxFrameModel& frameOf(ModelState& state, const rpc::RemoteId& id) { return state.frame(id); }

// A change of the frame with `arity` arguments: body(frame, arguments,
// state), then a running stream goes on with the changed frame.
template <class Body>
CommandSet::Function change(size_t arity, Body body) {
  // frameChanged runs only after body returns, so a body that throws leaves the transmission
  // unnotified and the running stream keeps its previous frame.
  return on(arity, frameOf, [body](TxFrameModel& frame, const ArgumentReader& arguments, ModelState& state) {
    body(frame, arguments, state);
    state.transmit().frameChanged(frame, state.now());
    return none();
  });
}

// A reading of the frame with `arity` arguments.
template <class Body>
CommandSet::Function reading(size_t arity, Body body) {
  // The state is ignored and frameChanged is never called, so readings leave a running stream as
  // it is.
  return on(arity, frameOf, [body](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
    return body(frame, arguments);
  });
}

// Two INT32 values as a LIST attribute, the reply shape of GetTagFormat and GetTagMetrics.
RecursiveAttribute pair(int32_t first, int32_t second) {
  return rpc::makeListAttribute({int32Value(first), int32Value(second)});
}

void installContent(CommandSet& commands) {
  // Argument 1 is read as text bounded by kLongestContent, and setBytes applies the frame's own
  // limits to it.
  commands.add("Frame.SetBytes", change(2, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
                 frame.setBytes(arguments.text(1, kLongestContent));
               }));
  // Each entry yields one Get and one Set command; for example, L3AutoChecksum gives
  // Frame.GetL3AutoChecksumEnabled and Frame.SetL3AutoChecksumEnabled, both bound to
  // Flag::L3Checksum.
  const struct {
    const char* name;
    Flag flag;
  } flags[] = {{"L3AutoChecksum", Flag::L3Checksum},
               {"L3AutoLength", Flag::L3Length},
               {"L4AutoChecksum", Flag::L4Checksum},
               {"L4AutoLength", Flag::L4Length}};
  for (const auto& entry : flags) {
    // The flag is copied out of the entry so that the lambdas capture it by value instead of
    // referring to the local table, which ends when installContent returns.
    const Flag flag = entry.flag;
    commands.add(std::string("Frame.Get") + entry.name + "Enabled",
                 reading(1, [flag](TxFrameModel& frame, const ArgumentReader&) {
                   // The flag is replied as INT32 1 or 0.
                   return int32Value(frame.flag(flag) ? 1 : 0);
                 }));
    commands.add(std::string("Frame.Set") + entry.name + "Enabled",
                 change(2, [flag](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
                   frame.setFlag(flag, arguments.flag(1));
                 }));
  }
}

void installTags(CommandSet& commands) {
  // Argument 1 is the tag type and argument 2 the flag that enables or disables it.
  commands.add("Frame.EnableTag", change(3, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
                 frame.enableTag(arguments.int32(1), arguments.flag(2));
               }));
  commands.add("Frame.SetTagPosition", change(3, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
                 frame.setTagPosition(arguments.int32(1), arguments.int32(2));
               }));
  // Only the tag type is given; the frame picks the position itself.
  commands.add("Frame.SetAutomaticTagPosition",
               change(2, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
                 frame.setAutomaticTagPosition(arguments.int32(1));
               }));
  commands.add("Frame.GetTagPosition", reading(2, [](TxFrameModel& frame, const ArgumentReader& arguments) {
                 return int32Value(frame.tagPosition(arguments.int32(1)));
               }));
  commands.add("Frame.GetTagFormat", reading(2, [](TxFrameModel& frame, const ArgumentReader& arguments) {
                 const FrameTagCodec::Format format = frame.tagFormat(arguments.int32(1));
                 return pair(format.type, format.format);
               }));
  // Length and alignment both follow from the tag's current format through FrameTagCodec and are
  // narrowed to INT32 for the reply.
  commands.add("Frame.GetTagMetrics", reading(2, [](TxFrameModel& frame, const ArgumentReader& arguments) {
                 const FrameTagCodec::Format format = frame.tagFormat(arguments.int32(1));
                 return pair(static_cast<int32_t>(FrameTagCodec::length(format)),
                             static_cast<int32_t>(FrameTagCodec::alignment(format)));
               }));
}

// The largest frame the port of the frame's stream carries.
uint32_t maximumMdl(ModelState& state, const TxFrameModel& frame) {
  // Follows the frame to its stream, then to the port of the stream's link, and takes that port's
  // maximum; every new size modifier is handed this value.
  return state.port(state.stream(frame.stream()).link().port).maximumMdl();
}

void installSizeModifiers(CommandSet& commands) {
  commands.add("Frame.SetGrowingSizeModifier",
               change(5, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState& state) {
                 // Arguments 1 to 4 go into the modifier in the order the command lists them:
                 // minimum, maximum, step, iteration.
                 const SizeModifier modifier{SizeModifier::Kind::Growing, arguments.int64(1), arguments.int64(2),
                                             arguments.int64(3), arguments.int64(4)};
                 frame.setSizeModifier(modifier, maximumMdl(state, frame));
               }));
  commands.add("Frame.SetRandomSizeModifier",
               change(3, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState& state) {
                 // A random modifier takes only a minimum and a maximum; its last two members are
                 // fixed at 1.
                 const SizeModifier modifier{SizeModifier::Kind::Random, arguments.int64(1), arguments.int64(2), 1, 1};
                 frame.setSizeModifier(modifier, maximumMdl(state, frame));
               }));
}

// Registers a single-frame command and its /Batch form with the same reply function; samples gives
// batch the number of samples in one frame's reply, alongside
// ResultCommands::kMaximumSamplesPerReply.
template <class Reply, class Samples>
void installResult(CommandSet& commands, const std::string& name, Reply reply, Samples samples) {
  commands.add(name, reading(1, [reply](TxFrameModel& frame, const ArgumentReader&) { return reply(frame); }));
  commands.add(name + "/Batch",
               command_helpers::batch(frameOf, reply, samples, ResultCommands::kMaximumSamplesPerReply));
}

void installResults(CommandSet& commands) {
  // The cumulative snapshot and the size modifier result count as one sample per frame.
  const auto one = [](const TxFrameModel&) { return size_t{1}; };
  installResult(
      commands, "Frame.GetCumulativeSnapshot", [](const TxFrameModel& frame) { return frame.history().counters(); },
      one);
  // The reply takes a non-const frame because takeHistory changes the history. For example, with 3
  // intervals to hand out, the reply counts as 2 × (3 + 1) = 8 samples.
  installResult(
      commands, "Frame.GetHistoryCounters", [](TxFrameModel& frame) { return frame.history().takeHistory(); },
      [](const TxFrameModel& frame) { return 2 * (frame.history().intervalsToHandOut() + 1); });
  installResult(
      commands, "Frame.GetFrameSizeModifierResult",
      [](const TxFrameModel& frame) { return frame.sizeModifierResult(); }, one);
  // This calls on directly rather than change, so clearing counters does not call frameChanged.
  commands.add("Frame.ClearCounters", on(1, frameOf, [](TxFrameModel& frame, const ArgumentReader&, ModelState&) {
                 frame.clearCounters();
                 return none();
               }));
  commands.add("Frame.GetIntervalDuration", reading(1, [](TxFrameModel& frame, const ArgumentReader&) {
                 return int64Value(frame.history().intervalDuration());
               }));
  commands.add("Frame.GetIntervalBufferLength", reading(1, [](TxFrameModel& frame, const ArgumentReader&) {
                 return int64Value(frame.history().intervalCount());
               }));
  // Interval settings also bypass change, and a running stream is not notified of them.
  commands.add("Frame.SetIntervalDuration",
               on(2, frameOf, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
                 frame.history().setIntervalDuration(arguments.int64(1));
                 return none();
               }));
  commands.add("Frame.SetIntervalBufferLength",
               on(2, frameOf, [](TxFrameModel& frame, const ArgumentReader& arguments, ModelState&) {
                 frame.history().setIntervalCount(arguments.int64(1));
                 return none();
               }));
}

}  // namespace

// Create and Destroy check their own argument count instead of resolving a frame: Create's
// argument is the stream's id, and Destroy removes the object by its id and the kind name.
void FrameCommands::install(CommandSet& commands) {
  commands.add("Frame.Create", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    // The reply is the new frame's id, packed.
    return state.addFrame(arguments.id(0)).id().pack();
  });
  commands.add("Frame.Destroy", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    state.removeObject(arguments.id(0), kFrame);
    return none();
  });
  installContent(commands);
  installTags(commands);
  installSizeModifiers(commands);
  installResults(commands);
}

}  // namespace sim
