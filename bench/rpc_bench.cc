// Figures of the RPC path, all in one run so that they compare:
//  - one synchronous command against the stand-in server on loopback, beside
//    a raw blocking TCP ping-pong of the same frame bytes;
//  - many commands in flight through futures;
//  - encode and decode of a 1 MB value tree, beside the protocol library's
//    own serialise and parse of the same message.
// After the run, the ratio of the medians of the first pair is printed.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>

#include "PbMessage.pb.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/message_client.h"
#include "rpc/pb_codec.h"
#include "sim/frames.h"
#include "sim/stand_in_server.h"

// Provides the Port::SetMDL command type that the command benchmarks send.
QUORVANE_COMMAND(Port, SetMDL)

namespace {

using namespace Quorvane::RPC;
using SetMDL = Quorvane::Communication::Port::SetMDL;

// Builds the arguments [remote id 7, 1518] once per benchmark, outside the timed loops, so
// building them is not measured.
RecursiveAttribute mdlArguments() { return AbstractClientObject::MakeArguments<int>(RemoteId(int64_t{7}), 1518); }

// One stand-in server and one client for the whole run.
struct Loopback {
  sim::StandInServer server;
  std::unique_ptr<Client> client;
  Loopback() {
    server.setRecording(false);
    // The handler answers Port.SetMDL with an empty success, so the timings cover transport and
    // codec rather than server work.
    server.handle("Port.SetMDL", [](const sim::Request&, sim::Reply& reply) { reply.done(); });
    client = std::make_unique<Client>("127.0.0.1", server.port(), 5);
  }
  static Loopback& get() {
    // A function-local static, built on first use and shared by BM_SyncCommand and
    // BM_CommandsInFlight, so both talk to one server over one client.
    static Loopback instance;
    return instance;
  }
};

void BM_SyncCommand(benchmark::State& state) {
  Loopback& loop = Loopback::get();
  const RecursiveAttribute arguments = mdlArguments();
  // Each iteration is one blocking round trip whose reply passes through CheckReply.
  for (auto _ : state) perform<SetMDL>(*loop.client, arguments, AbstractClientObject::CheckReply);
}
BENCHMARK(BM_SyncCommand)->UseRealTime();

// A raw blocking socket pair: the client writes the request frame and reads
// the reply frame; the server thread does the opposite.
class RawPingPong {
 public:
  RawPingPong() {
    // The request carries the command name and the same arguments, framed by MessageClient's
    // encoder, so the raw pair moves the client's bytes; the reply is a prebuilt success frame.
    const std::string request_payload = encodePbMessage(
        makeListAttribute({makeStringAttribute({std::string(commandName<SetMDL>())}), mdlArguments()}));
    request_ = MessageProtocol::MessageClient::encode(request_payload);
    reply_ = sim::frame(0, sim::replyPayload(sim::kCodeSuccess, RecursiveAttribute()));

    // The address's port stays 0, so the kernel picks a free loopback port, which getsockname
    // reads back for connect.
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 1) != 0) {
      throw std::runtime_error("listen failed");
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    client_ = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(client_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      throw std::runtime_error("connect failed");
    }
    // connect completes against the listen backlog before accept runs, which lets one thread set
    // up both ends.
    server_ = accept(listener_, nullptr, nullptr);
    const int one = 1;
    // Nagle's algorithm is disabled on both ends so small frames leave at once instead of waiting
    // to be coalesced.
    setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(server_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The server thread starts only after both connected sockets exist.
    thread_ = std::thread([this] { serve(); });
  }
  ~RawPingPong() {
    // Shutting down the client end makes the server's read return 0, which ends serve() so that
    // join can return.
    shutdown(client_, SHUT_RDWR);
    thread_.join();
    close(client_);
    close(server_);
    close(listener_);
  }
  void roundTrip() {
    writeAll(client_, request_);
    // Only the reply's length is read; its bytes are discarded.
    readExactly(client_, reply_.size());
  }

 private:
  // Answers each complete request with one reply frame until a read sees end of stream or an
  // error.
  void serve() {
    while (readExactly(server_, request_.size())) writeAll(server_, reply_);
  }
  // Reads through a 256-byte buffer until size bytes have arrived; returns false on end of stream
  // or error, which is how serve() stops.
  static bool readExactly(int fd, size_t size) {
    char buffer[256];
    while (size > 0) {
      const ssize_t n = read(fd, buffer, std::min(size, sizeof buffer));
      if (n <= 0) return false;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  static void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    // Loops because write may accept only part of the bytes.
    while (done < bytes.size()) {
      const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  std::string request_;
  std::string reply_;
  int listener_ = -1;
  int client_ = -1;
  int server_ = -1;
  std::thread thread_;
};

void BM_RawPingPong(benchmark::State& state) {
  // A fresh socket pair per benchmark run, set up and torn down outside the timed loop.
  RawPingPong ping_pong;
  for (auto _ : state) ping_pong.roundTrip();
}
BENCHMARK(BM_RawPingPong)->UseRealTime();

void BM_CommandsInFlight(benchmark::State& state) {
  Loopback& loop = Loopback::get();
  const RecursiveAttribute arguments = mdlArguments();
  // Every request is sent before any reply is awaited, so with Arg(1000) each iteration keeps 1000
  // commands outstanding and then checks them all.
  const size_t in_flight = static_cast<size_t>(state.range(0));
  std::vector<ReplyFuture> replies(in_flight);
  for (auto _ : state) {
    for (auto& reply : replies) reply = loop.client->call(commandName<SetMDL>(), arguments);
    for (auto& reply : replies) AbstractClientObject::CheckReply(*loop.client, waitReply(reply));
  }
  // Counts one item per command, so the rate reads as commands per second: iterations times
  // in_flight.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in_flight));
}
BENCHMARK(BM_CommandsInFlight)->Arg(1000)->UseRealTime();

// About 1 MB on the wire: 1000 records of integers, texts and a nested list.
RecursiveAttribute megabyteTree() {
  // Each record holds three INT32, 48 INT64 powers of two, texts of 400, 200 and 6 characters, and
  // a nested list with one double; 1000 records give the size.
  std::vector<RecursiveAttribute> records;
  for (int i = 0; i < 1000; ++i) {
    std::vector<int64_t> counters(48);
    for (size_t c = 0; c < counters.size(); ++c) counters[c] = int64_t{1} << (c % 50);
    std::vector<std::string> texts{std::string(400, 'a' + i % 26), std::string(200, 'z'), "record"};
    records.push_back(makeListAttribute({makeIntAttribute({i, -i, 120}), makeInt64Attribute(std::move(counters)),
                                         makeStringAttribute(std::move(texts)),
                                         makeListAttribute({makeDoubleAttribute({0.5 * i})})}));
  }
  return makeListAttribute(std::move(records));
}

void BM_EncodeTree(benchmark::State& state) {
  // The tree is built once, so only encoding is timed.
  const RecursiveAttribute tree = megabyteTree();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = encodePbMessage(tree);
    // Keeps the size of the last encoding for the byte rate.
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeTree);

void BM_DecodeTree(benchmark::State& state) {
  const std::string bytes = encodePbMessage(megabyteTree());
  // DoNotOptimize keeps the decoded value from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(deserializeAttribute(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeTree);

void BM_ProtobufSerialize(benchmark::State& state) {
  PbMessage message;
  // Parses this codec's own bytes, so the protocol library serialises the same message that
  // BM_EncodeTree produced.
  message.ParseFromString(encodePbMessage(megabyteTree()));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = message.SerializeAsString();
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ProtobufSerialize);

void BM_ProtobufParse(benchmark::State& state) {
  const std::string bytes = encodePbMessage(megabyteTree());
  for (auto _ : state) {
    // A new message per iteration, so each parse starts from an empty message.
    PbMessage message;
    benchmark::DoNotOptimize(message.ParseFromString(bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ProtobufParse);

// Keeps the median real time of every benchmark for the closing ratio.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Only the median aggregate of the repetitions is kept, keyed by function name.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatio() const {
    auto command = medians_.find("BM_SyncCommand");
    auto raw = medians_.find("BM_RawPingPong");
    // Prints nothing unless both medians exist and the divisor is positive, as when a filter
    // skipped one of the two benchmarks.
    if (command == medians_.end() || raw == medians_.end() || raw->second <= 0) return;
    std::printf("\nsynchronous command / raw ping-pong (medians): %.3f\n", command->second / raw->second);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  // Five repetitions are added unless the command line sets its own, because the median aggregate
  // only appears with repetitions.
  std::string repetitions = "--benchmark_repetitions=5";
  bool has_repetitions = false;
  // Compares the 23-character prefix "--benchmark_repetitions", so the flag is found with or
  // without "=".
  for (int i = 1; i < argc; ++i) has_repetitions |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  // repetitions must outlive Initialize, because args holds a pointer into its buffer.
  if (!has_repetitions) args.push_back(repetitions.data());
  int count = static_cast<int>(args.size());
  // Initialize removes the flags it recognises from args and lowers count to match.
  benchmark::Initialize(&count, args.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Runs after every benchmark has reported, when both medians are known.
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
