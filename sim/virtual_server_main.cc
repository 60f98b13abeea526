// trellimond-virtual-server: a virtual test server for scripts and tests.
// See VirtualServerOptions for the command line. Prints "listening on
// ADDRESS:PORT" as its first line once it accepts clients, and stops on
// SIGINT or SIGTERM, closing every connection, with exit code 0. Log
// records of warning level and above (refused connections, time limits,
// failed accepts) go to the standard error, one line each.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "rpc/logging.h"
#include "sim/virtual_server.h"
#include "sim/virtual_server_options.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
constexpr int kLogThreshold = 3;

std::string programName(const char* path) {
  const std::string text = path != nullptr ? path : "trellimond-virtual-server";
  const size_t slash = text.rfind('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = programName(argc > 0 ? argv[0] : nullptr);
  sim::VirtualServerOptions options;
  try {
    options = sim::VirtualServerOptions::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitUsage;
  }
  if (options.help) {
    std::cout << sim::VirtualServerOptions::usage(program) << std::flush;
    return 0;
  }

  // Blocked before any thread starts, so that every thread inherits the mask
  // and the two signals reach only the sigwait below.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // A client that goes away while a reply is written must not end the server.
  signal(SIGPIPE, SIG_IGN);

  Quorvane::RPC::loggerConfig().setThreshold(kLogThreshold);
  Quorvane::RPC::loggerConfig().setSink([program](const Quorvane::RPC::LogEntry& entry) {
    // One write per line, so that lines of different threads do not mix.
    const std::string line = program + ": " + entry.text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  });

  std::unique_ptr<sim::VirtualServer> server;
  try {
    server = std::make_unique<sim::VirtualServer>(options);
  } catch (const std::exception& e) {
    std::cerr << program << ": cannot serve on " << options.bind << " port " << options.port << ": " << e.what()
              << "\n";
    return kExitFailure;
  }
  std::cout << "listening on " << server->endpoint() << std::endl;

  int received = 0;
  while (sigwait(&stop_signals, &received) != 0) {
  }
  server.reset();
  return 0;
}
