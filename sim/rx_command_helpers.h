#ifndef TRELLIMOND_SIM_RX_COMMAND_HELPERS_H_
#define TRELLIMOND_SIM_RX_COMMAND_HELPERS_H_

// Shapes that the commands of the receivers share, each installed under a
// receiver kind's namespace `ns` ("Trigger", "Latency.Basic", ...) with
// `lookup(state, id)`, which finds the receiver `id` of that kind:
//
//   creation   "<create>" [port id] -> the new receiver's id; "<destroy>" [id]
//   filter     "<ns>.SetFilter" [id, STRING BPF text] (BadFilter when
//              libpcap cannot compile it; the receiver then keeps its filter)
//   tag        "<ns>.SetTagFormat" [id, LIST[INT32 type, INT32 format]],
//              "<ns>.SetTagMetrics" [id, LIST[INT32 length, INT32 alignment]],
//              "<ns>.SetTagPosition" [id, INT32], "<ns>.SetDefaultTag<...>"
//              [id], "<ns>.GetTagFormat", "<ns>.GetTagMetrics" [id] ->
//              LIST[INT32, INT32], "<ns>.GetTagPosition" [id] -> INT32
//              (RxTag has the rules)
//   sampling   "<ns>.Get/SetIntervalDuration" (INT64 ns),
//              "<ns>.Get/SetIntervalBufferLength" (INT64 samples)
//   results    "<name>" [id] -> reply(receiver), and "<name>/Batch" [ids]
//
// Thread-safety: stateless; install functions run while the model is built.

#include <cstddef>
#include <string>
#include <utility>

#include "sim/bpf_filter.h"
#include "sim/command_helpers.h"
#include "sim/command_set.h"
#include "sim/result_commands.h"
#include "sim/rx_tag.h"

namespace sim {
namespace rx_command_helpers {

// "<create>" makes an object of `kind` under the port and add(state, id,
// port) its receiver (NotAllowed beyond RxState's limits); "<destroy>"
// removes it.
template <class Add>
void installLifetime(CommandSet& commands, const std::string& kind, const std::string& create,
                     const std::string& destroy, Add add) {
  commands.add(create, [kind, add](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    const Quorvane::RPC::RemoteId port = state.port(arguments.id(0)).id();
    state.rx().checkRoomFor(kind);
    const Quorvane::RPC::RemoteId id = state.addObject(kind, port);
    add(state, id, port);
    return id.pack();
  });
  commands.add(destroy, [kind](ModelState& state, const ArgumentReader& arguments) {
    arguments.expectCount(1);
    state.removeObject(arguments.id(0), kind);
    return command_helpers::none();
  });
}

// A command of the receiver without arguments or reply value.
template <class Lookup, class Act>
CommandSet::Function action(Lookup lookup, Act act) {
  return command_helpers::on(1, lookup, [act](auto& receiver, const ArgumentReader&, ModelState&) {
    act(receiver);
    return command_helpers::none();
  });
}

// "<ns>.SetFilter"; then(receiver) runs once the filter is set.
template <class Lookup, class Then>
void installFilter(CommandSet& commands, const std::string& ns, Lookup lookup, Then then) {
  commands.add(ns + ".SetFilter",
               command_helpers::on(2, lookup, [then](auto& receiver, const ArgumentReader& arguments, ModelState&) {
                 receiver.judge().setFilter(BpfFilter(arguments.text(1)));
                 then(receiver);
                 return command_helpers::none();
               }));
}

// A change of the receiver's tag: change(tag, arguments) on a copy, which
// replaces the tag only when it succeeds.
template <class Lookup, class Change>
CommandSet::Function tagChange(size_t arity, Lookup lookup, Change change) {
  return command_helpers::on(arity, lookup, [change](auto& receiver, const ArgumentReader& arguments, ModelState&) {
    RxTag tag = receiver.judge().tag();
    change(tag, arguments);
    receiver.judge().setTag(std::move(tag));
    return command_helpers::none();
  });
}

// A reading of the receiver's tag.
template <class Lookup, class Read>
CommandSet::Function tagReading(Lookup lookup, Read read) {
  return command_helpers::on(1, lookup, [read](auto& receiver, const ArgumentReader&, ModelState&) {
    return read(receiver.judge().tag());
  });
}

inline Quorvane::RPC::RecursiveAttribute int32PairValue(int32_t first, int32_t second) {
  return Quorvane::RPC::makeListAttribute({command_helpers::int32Value(first), command_helpers::int32Value(second)});
}

template <class Lookup>
void installTag(CommandSet& commands, const std::string& ns, Lookup lookup) {
  commands.add(ns + ".SetTagFormat", tagChange(2, lookup, [](RxTag& tag, const ArgumentReader& arguments) {
                 const auto [type, format] = arguments.int32Pair(1);
                 tag.setFormat(FrameTagCodec::Format{type, format});
               }));
  commands.add(ns + ".SetTagMetrics", tagChange(2, lookup, [](RxTag& tag, const ArgumentReader& arguments) {
                 const auto [length, alignment] = arguments.int32Pair(1);
                 tag.setMetrics(length, alignment);
               }));
  commands.add(ns + ".SetTagPosition", tagChange(2, lookup, [](RxTag& tag, const ArgumentReader& arguments) {
                 tag.setPosition(arguments.int32(1));
               }));
  commands.add(ns + ".SetDefaultTagFormat",
               tagChange(1, lookup, [](RxTag& tag, const ArgumentReader&) { tag.setDefaultFormat(); }));
  // The metrics follow the format: nothing to return to.
  commands.add(ns + ".SetDefaultTagMetrics", tagChange(1, lookup, [](RxTag&, const ArgumentReader&) {}));
  commands.add(ns + ".SetDefaultTagPosition",
               tagChange(1, lookup, [](RxTag& tag, const ArgumentReader&) { tag.setDefaultPosition(); }));
  commands.add(ns + ".GetTagFormat", tagReading(lookup, [](const RxTag& tag) {
                 return int32PairValue(tag.format().type, tag.format().format);
               }));
  commands.add(ns + ".GetTagMetrics", tagReading(lookup, [](const RxTag& tag) {
                 return int32PairValue(tag.length(), tag.alignment());
               }));
  commands.add(ns + ".GetTagPosition",
               tagReading(lookup, [](const RxTag& tag) { return command_helpers::int32Value(tag.position()); }));
}

template <class Lookup>
void installSampling(CommandSet& commands, const std::string& ns, Lookup lookup) {
  const auto set = [lookup](auto apply) {
    return command_helpers::on(2, lookup, [apply](auto& receiver, const ArgumentReader& arguments, ModelState&) {
      apply(receiver.history(), arguments.int64(1));
      return command_helpers::none();
    });
  };
  const auto get = [lookup](auto read) {
    return command_helpers::on(1, lookup, [read](auto& receiver, const ArgumentReader&, ModelState&) {
      return command_helpers::int64Value(read(receiver.history()));
    });
  };
  commands.add(ns + ".SetIntervalDuration", set([](auto& history, int64_t value) { history.setIntervalDuration(value); }));
  commands.add(ns + ".SetIntervalBufferLength", set([](auto& history, int64_t value) { history.setIntervalCount(value); }));
  commands.add(ns + ".GetIntervalDuration", get([](const auto& history) { return history.intervalDuration(); }));
  commands.add(ns + ".GetIntervalBufferLength", get([](const auto& history) { return history.intervalCount(); }));
}

// "<name>" and "<name>/Batch"; samples(receiver) is the number of samples a
// reply holds.
template <class Lookup, class Reply, class Samples>
void installResult(CommandSet& commands, const std::string& name, Lookup lookup, Reply reply, Samples samples) {
  commands.add(name, command_helpers::on(1, lookup, [reply](auto& receiver, const ArgumentReader&, ModelState&) {
                 return reply(receiver);
               }));
  commands.add(name + "/Batch",
               command_helpers::batch(lookup, reply, samples, ResultCommands::kMaximumSamplesPerReply));
}

// One sample: a snapshot.
struct OneSample {
  template <class Receiver>
  size_t operator()(const Receiver&) const {
    return 1;
  }
};

// The samples of a history reply (both lists).
struct HistorySamples {
  template <class Receiver>
  size_t operator()(Receiver& receiver) const {
    return 2 * (receiver.history().intervalsToHandOut() + 1);
  }
};

}  // namespace rx_command_helpers
}  // namespace sim

#endif  // TRELLIMOND_SIM_RX_COMMAND_HELPERS_H_
