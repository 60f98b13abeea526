// Commands per second that the virtual test server serves to N clients at
// once (N = 1, 4, 16), each client sending synchronous commands one after
// another on its own connection. The server runs in process with one io
// thread per core, so the figure should grow with N up to the cores.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "rpc/client.h"
#include "rpc/client_object.h"
#include "sim/virtual_server.h"
#include "sim/virtual_server_options.h"

QUORVANE_COMMAND(Server, GetCurrentTimestamp)

namespace {

namespace rpc = Quorvane::RPC;
using GetCurrentTimestamp = Quorvane::Communication::Server::GetCurrentTimestamp;

constexpr int kCommandsPerClient = 2000;

void BM_VirtualServerClients(benchmark::State& state) {
  sim::VirtualServerOptions options;
  options.port = 0;
  options.threads = std::max(1u, std::thread::hardware_concurrency());
  sim::VirtualServer server(options);
  const auto clients = static_cast<size_t>(state.range(0));
  std::vector<std::unique_ptr<rpc::Client>> connections;
  for (size_t i = 0; i < clients; ++i) connections.push_back(std::make_unique<rpc::Client>("127.0.0.1", server.port(), 5));
  const rpc::RecursiveAttribute none = rpc::makeListAttribute({});

  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (auto& connection : connections) {
      threads.emplace_back([&client = *connection, &none] {
        for (int i = 0; i < kCommandsPerClient; ++i) {
          benchmark::DoNotOptimize(rpc::perform<GetCurrentTimestamp>(client, none, rpc::readInt64Reply));
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(clients) * kCommandsPerClient);
  state.counters["clients"] = static_cast<double>(clients);
}
BENCHMARK(BM_VirtualServerClients)->Arg(1)->Arg(4)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
