/*
 * Registers the stream commands of the modelled server in a CommandSet. Create, Destroy, Start and
 * Stop take the ModelState and the raw arguments and check the count themselves. Every other
 * command is wrapped by on() with streamOf, so its lambda gets the StreamModel named by argument
 * 0. The number given to on() matches the argument count in the header's listing: the id plus any
 * values. Each result getter is added twice, once for a single stream and once under a "/Batch"
 * name built by command_helpers::batch.
 */
#include "sim/stream_commands.h"

#include "sim/command_helpers.h"
#include "sim/result_commands.h"

namespace sim {

namespace rpc = Quorvane::RPC;

using command_helpers::int64Value;
using command_helpers::none;
using command_helpers::on;
using rpc::RecursiveAttribute;

namespace {

constexpr char kStream[] = "Stream";

// Adapter passed to on() and batch() so that they can turn an argument id into the StreamModel
// held by the ModelState.
StreamModel& streamOf(ModelState& state, const rpc::RemoteId& id) { return state.stream(id); }

// A setter of one INT64 value.
template <class Set>
CommandSet::Function setter(Set set) {
  // Argument 0 is the stream id, which on() resolves through streamOf; argument 1 is the single
  // INT64 value handed to `set`. Range and running checks are left to the StreamModel setter.
  return on(2, streamOf, [set](StreamModel& stream, const ArgumentReader& arguments, ModelState&) {
    set(stream, arguments.int64(1));
    return none();
  });
}

// A getter of the stream's results, and its "/Batch" form.
template <class Reply, class Samples>
void installResult(CommandSet& commands, const std::string& name, Reply reply, Samples samples) {
  // The plain form replies for one stream; `reply` builds the whole reply.
  commands.add(name, on(1, streamOf, [reply](StreamModel& stream, const ArgumentReader&, ModelState&) {
                 return reply(stream);
               }));
  // The batch form replies for a list of ids in order. `samples` gives each stream's weight, which
  // batch() measures against ResultCommands::kMaximumSamplesPerReply.
  commands.add(name + "/Batch",
               command_helpers::batch(streamOf, reply, samples, ResultCommands::kMaximumSamplesPerReply));
}

void installSettings(CommandSet& commands) {
  commands.add("Stream.SetNumberOfFrames",
               setter([](StreamModel& stream, int64_t value) { stream.setNumberOfFrames(value); }));
  commands.add("Stream.SetInterFrameGap",
               setter([](StreamModel& stream, int64_t value) { stream.setInterFrameGap(value); }));
  commands.add("Stream.SetInitialTimeToWait",
               setter([](StreamModel& stream, int64_t value) { stream.setInitialTimeToWait(value); }));
  // Unlike the other setters this one takes three arguments: the id, then the inter-burst gap (1)
  // and the burst size (2), in the order setMultipleBurst expects.
  commands.add("Stream.SetMultipleBurstModifier",
               on(3, streamOf, [](StreamModel& stream, const ArgumentReader& arguments, ModelState&) {
                 stream.setMultipleBurst(arguments.int64(1), arguments.int64(2));
                 return none();
               }));
  commands.add("Stream.SetNormalDistributionModifier",
               setter([](StreamModel& stream, int64_t value) { stream.setNormalDistribution(value); }));
  // The interval settings go to the stream's CounterHistory, not to its run settings, so
  // checkIdle() does not apply to them here.
  commands.add("Stream.SetIntervalDuration",
               setter([](StreamModel& stream, int64_t value) { stream.history().setIntervalDuration(value); }));
  commands.add("Stream.SetIntervalBufferLength",
               setter([](StreamModel& stream, int64_t value) { stream.history().setIntervalCount(value); }));
  commands.add("Stream.GetIntervalDuration",
               on(1, streamOf, [](StreamModel& stream, const ArgumentReader&, ModelState&) {
                 return int64Value(stream.history().intervalDuration());
               }));
  commands.add("Stream.GetIntervalBufferLength",
               on(1, streamOf, [](StreamModel& stream, const ArgumentReader&, ModelState&) {
                 return int64Value(stream.history().intervalCount());
               }));
}

void installActions(CommandSet& commands) {
  commands.add("Stream.Create", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    // Argument 0 is the port's id; the reply is the packed id that addStream assigned to the new
    // stream.
    return state.addStream(arguments.id(0)).id().pack();
  });
  commands.add("Stream.Destroy", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    // kStream names the kind of object that removeObject is expected to find under this id.
    state.removeObject(arguments.id(0), kStream);
    return none();
  });
  commands.add("Stream.Start", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    state.startStream(arguments.id(0));
    return none();
  });
  commands.add("Stream.Stop", [](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    state.stopStream(arguments.id(0));
    return none();
  });
  // Clears only the counter history; settings, frames and any run going on stay as they are.
  commands.add("Stream.ClearCounters", on(1, streamOf, [](StreamModel& stream, const ArgumentReader&, ModelState&) {
                 stream.history().reset();
                 return none();
               }));
}

}  // namespace

void StreamCommands::install(CommandSet& commands) {
  installActions(commands);
  installSettings(commands);
  // Counters and run-time status are weighed as one sample per stream in a batch.
  const auto one = [](const StreamModel&) { return size_t{1}; };
  installResult(
      commands, "Stream.GetCounters", [](const StreamModel& stream) { return stream.history().counters(); }, one);
  // takeHistory goes through a non-const StreamModel, unlike the other replies. The weight is 2 *
  // (intervals to hand out + 1): 3 pending intervals count as 8 samples.
  installResult(
      commands, "Stream.GetHistoryCounters", [](StreamModel& stream) { return stream.history().takeHistory(); },
      [](const StreamModel& stream) { return 2 * (stream.history().intervalsToHandOut() + 1); });
  installResult(
      commands, "Stream.GetRuntimeStatus", [](const StreamModel& stream) { return stream.runtimeStatus(); }, one);
}

}  // namespace sim
