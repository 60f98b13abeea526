// What a stream at 10 Gbit/s costs the virtual test server: a stream of
// 64-byte frames (60 bytes and the frame check sequence) every 68 ns, with
// a time stamp, a sequence number and a field modifier, sent from one port
// to another over the virtual switch, for 60 simulated seconds per
// iteration (882 million frames). The model's clock moves in steps, as a
// server on the steady clock moves at each command; every step brings the
// stream, its frame and the receiving port (and, in the capturing variant,
// a packet dump of the receiving interface, bounded by its capacity) to the
// new time. In the variant with receivers, a trigger, a latency receiver
// and an out-of-sequence detector on the receiving port judge every frame
// that arrives; in the impaired variant, the switch also loses, reorders
// and doubles frames between the two ports and adds jitter to their delay,
// at the full rate and at a tenth of it. The CPU time per iteration is the
// figure: it must stay well under one second, and it does not grow with the
// rate.
//
//   build/bench/virtual_server_transmit_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/interruption.h"
#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/server_layout.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"

namespace {

namespace rpc = Quorvane::RPC;

constexpr int64_t kSimulatedSeconds = 60;
constexpr int64_t kSecond = 1000000000;
constexpr int64_t kGap = 68;  // ns: (60 + 24) bytes * 8 / 68 ns = 9.9 Gbit/s on the wire
constexpr int64_t kTenGigabit = 10000000000;

rpc::RecursiveAttribute int32Node(int value) { return rpc::makeIntAttribute(rpc::makeIntAttributeVector(value)); }
rpc::RecursiveAttribute int64Node(int64_t value) { return rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(value)); }
rpc::RecursiveAttribute textNode(std::string value) {
  return rpc::makeStringAttribute(rpc::makeStringAttributeVector(std::move(value)));
}

// What the receiving side has besides its port.
enum class Receiving { Port, PacketDump, Receivers };

// A model on 10 Gbit/s interfaces, a client and a running stream.
class TenGigabitStream {
 public:
  // `gap`: ns between frames.
  explicit TenGigabitStream(Receiving receiving, int64_t gap = kGap) : model_(layout()) {
    model_.attach(server_);
    client_ = std::make_unique<rpc::Client>("127.0.0.1", server_.port(), 5);
    const rpc::RemoteId sender = create("Port.Create", {model_.interfaceIds()[0].pack(), textNode("bench@host")});
    receiver_ = create("Port.Create", {model_.interfaceIds()[1].pack(), textNode("bench@host")});
    ask("Port.Start", {receiver_.pack()});
    if (receiving == Receiving::PacketDump) {
      const rpc::RemoteId dump = create("PacketDump.Create", {model_.interfaceIds()[1].pack()});
      ask("PacketDump.Start", {dump.pack()});
    }
    if (receiving == Receiving::Receivers) {
      trigger_ = create("Trigger.CreateBasic", {receiver_.pack()});
      ask("Trigger.SetFilter", {trigger_.pack(), textNode("ip and ether dst " + model_.port(receiver_)->mac())});
      latency_ = create("Latency.Basic.Create", {receiver_.pack()});
      sequence_ = create("OutOfSequence.Create", {receiver_.pack()});
      ask("OutOfSequence.SetTagPosition", {sequence_.pack(), int32Node(12)});  // before the time stamp
    }
    const rpc::RemoteId stream = create("Stream.Create", {sender.pack()});
    const rpc::RemoteId frame = create("Frame.Create", {stream.pack()});
    std::string bytes(60, '\0');
    const std::string destination = model_.port(receiver_)->mac();
    for (size_t i = 0; i < 6; ++i) bytes[i] = static_cast<char>(std::stoi(destination.substr(3 * i, 2), nullptr, 16));
    bytes[12] = 0x08;
    ask("Frame.SetBytes", {frame.pack(), textNode(bytes)});
    ask("Frame.EnableTag", {frame.pack(), int32Node(0), int32Node(1)});
    ask("Frame.EnableTag", {frame.pack(), int32Node(1), int32Node(1)});
    create("FrameModifier.AddIncrementalFieldModifier", {frame.pack()});
    ask("Stream.SetNumberOfFrames", {stream.pack(), int64Node(-1)});
    ask("Stream.SetInterFrameGap", {stream.pack(), int64Node(gap)});
    ask("Stream.Start", {stream.pack()});
  }

  sim::ServerModel& model() { return model_; }
  const rpc::RemoteId& receiver() const { return receiver_; }
  // Counter `id` of the table that "<command>" answers for `receiver`.
  int64_t counter(const std::string& command, const rpc::RemoteId& receiver, int id) {
    const rpc::RecursiveAttribute reply = ask(command, {receiver.pack()});
    const auto& table = reply.elements<rpc::RecursiveAttribute>().at(1);
    const auto& ids = table.elements<rpc::RecursiveAttribute>().at(0).elements<int>();
    const auto& values = table.elements<rpc::RecursiveAttribute>().at(1).elements<int64_t>();
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == id) return values[i];
    }
    return -1;
  }
  const rpc::RemoteId& trigger() const { return trigger_; }
  const rpc::RemoteId& latency() const { return latency_; }
  const rpc::RemoteId& sequence() const { return sequence_; }

 private:
  static sim::ServerLayout layout() {
    sim::ServerLayout layout;
    for (auto& physical : layout.physicalInterfaces) physical.speed = kTenGigabit;
    layout.unicast.framesPerSecond = 0;
    layout.broadcast.framesPerSecond = 0;
    layout.captured.framesPerSecond = 0;
    return layout;
  }
  rpc::RecursiveAttribute ask(const std::string& command, std::vector<rpc::RecursiveAttribute> arguments) {
    rpc::ReplyFuture reply = client_->call(command, rpc::makeListAttribute(std::move(arguments)));
    return rpc::checkReplyValue(*client_, rpc::waitReply(*client_, reply));
  }
  rpc::RemoteId create(const std::string& command, std::vector<rpc::RecursiveAttribute> arguments) {
    return rpc::unpackRemoteId(ask(command, std::move(arguments)));
  }

  sim::StandInServer server_;
  sim::ServerModel model_;
  std::unique_ptr<rpc::Client> client_;
  rpc::RemoteId receiver_;
  rpc::RemoteId trigger_;
  rpc::RemoteId latency_;
  rpc::RemoteId sequence_;
};

// Argument: steps per simulated minute. Each iteration is the next minute
// of one run.
void BM_TenGigabitStreamForAMinute(benchmark::State& state) {
  TenGigabitStream bench(Receiving::Port);
  const int64_t steps = state.range(0);
  const int64_t step = kSimulatedSeconds * kSecond / steps;
  int64_t received = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < steps; ++i) bench.model().advance(std::chrono::nanoseconds(step));
    received = bench.model().port(bench.receiver())->totals(sim::PortModel::kUnicast).packets;
  }
  const int64_t per_minute = kSimulatedSeconds * kSecond / kGap;
  state.SetItemsProcessed(state.iterations() * per_minute);
  state.counters["frames_received"] = static_cast<double>(received);
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_TenGigabitStreamForAMinute)->ArgName("steps")->Arg(1)->Arg(600)->Arg(60000)->Unit(benchmark::kMillisecond);

// The first minute of a run whose receiving interface has a packet dump:
// the dump records frames until its capacity (16 MiB) is full and counts
// the rest as dropped. Argument: steps per simulated minute.
void BM_TenGigabitStreamForAMinuteCaptured(benchmark::State& state) {
  const int64_t steps = state.range(0);
  const int64_t step = kSimulatedSeconds * kSecond / steps;
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<TenGigabitStream>(Receiving::PacketDump);
    state.ResumeTiming();
    for (int64_t i = 0; i < steps; ++i) bench->model().advance(std::chrono::nanoseconds(step));
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (kSimulatedSeconds * kSecond / kGap));
}
BENCHMARK(BM_TenGigabitStreamForAMinuteCaptured)->ArgName("steps")->Arg(600)->Unit(benchmark::kMillisecond);

// A minute of the stream with a trigger, a latency receiver and an
// out-of-sequence detector on the receiving port. Argument: steps per
// simulated minute. Each iteration is the next minute of one run.
void BM_TenGigabitStreamForAMinuteWithReceivers(benchmark::State& state) {
  TenGigabitStream bench(Receiving::Receivers);
  const int64_t steps = state.range(0);
  const int64_t step = kSimulatedSeconds * kSecond / steps;
  for (auto _ : state) {
    for (int64_t i = 0; i < steps; ++i) bench.model().advance(std::chrono::nanoseconds(step));
  }
  state.SetItemsProcessed(state.iterations() * (kSimulatedSeconds * kSecond / kGap));
  state.counters["triggered"] = static_cast<double>(bench.counter("Trigger.GetCounters", bench.trigger(), 100));
  state.counters["latency_avg_ns"] = static_cast<double>(bench.counter("Latency.Basic.GetCounters", bench.latency(), 180));
  state.counters["missing"] = static_cast<double>(bench.counter("OutOfSequence.GetCounters", bench.sequence(), 200));
}
BENCHMARK(BM_TenGigabitStreamForAMinuteWithReceivers)
    ->ArgName("steps")
    ->Arg(1)
    ->Arg(600)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond);

// The same with the switch losing every 1000th, reordering every 10th and
// doubling every 50th frame between the ports, and up to 500 ns of jitter.
// Arguments: steps per simulated minute, ns between frames.
void BM_ImpairedStreamForAMinuteWithReceivers(benchmark::State& state) {
  const int64_t gap = state.range(1);
  TenGigabitStream bench(Receiving::Receivers, gap);
  bench.model().setImpairment("loss", 0, 1, 1000);
  bench.model().setImpairment("reorder", 0, 1, 10);
  bench.model().setImpairment("duplicate", 0, 1, 50);
  bench.model().setLinkTiming(bench.model().linkDelay(), 500);
  const int64_t steps = state.range(0);
  const int64_t step = kSimulatedSeconds * kSecond / steps;
  for (auto _ : state) {
    for (int64_t i = 0; i < steps; ++i) bench.model().advance(std::chrono::nanoseconds(step));
  }
  state.SetItemsProcessed(state.iterations() * (kSimulatedSeconds * kSecond / gap));
  state.counters["triggered"] = static_cast<double>(bench.counter("Trigger.GetCounters", bench.trigger(), 100));
  state.counters["jitter_ns"] = static_cast<double>(bench.counter("Latency.Basic.GetCounters", bench.latency(), 200));
  state.counters["out_of_sequence"] =
      static_cast<double>(bench.counter("OutOfSequence.GetCounters", bench.sequence(), 170));
  state.counters["missing"] = static_cast<double>(bench.counter("OutOfSequence.GetCounters", bench.sequence(), 200));
}
BENCHMARK(BM_ImpairedStreamForAMinuteWithReceivers)
    ->ArgNames({"steps", "gap"})
    ->Args({600, kGap})
    ->Args({600, 10 * kGap})
    ->Args({60000, kGap})
    ->Args({60000, 10 * kGap})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
