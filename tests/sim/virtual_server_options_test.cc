/*
 * Tests the option parser of the virtual server without starting one. VirtualServerOptions::parse
 * turns a list of argument words into a single options value, or throws std::invalid_argument
 * whose message names the offending option. parseLayout reads the layout text on its own and fills
 * each interface kind from ServerLayout's defaults, and usage builds the help text. The tests
 * cover the defaults, each option reaching its field, how layout and time texts are read, the
 * values refused with their messages, and that the help text names every option.
 */
#include "sim/virtual_server_options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sim {
namespace {

using Words = std::vector<std::string>;

TEST(VirtualServerOptionsTest, WithoutArgumentsItServesTheDefaultLayoutOnPort9002WithOneThreadPerCore) {
  const VirtualServerOptions options = VirtualServerOptions::parse({});
  EXPECT_EQ(options.bind, "127.0.0.1");
  EXPECT_EQ(options.port, 9002);
  const size_t cores = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the core count cannot be determined, so one thread is
  // expected in that case.
  EXPECT_EQ(options.threads, cores == 0 ? 1 : cores);
  EXPECT_EQ(options.layout.clock, ClockMode::Steady);
  EXPECT_EQ(options.layout.idForm, IdForm::Integer);
  ASSERT_EQ(options.layout.physicalInterfaces.size(), 3u);
  // The first of the three default physical interfaces carries four test interfaces.
  EXPECT_EQ(options.layout.physicalInterfaces[0].testInterfaceCount, 4);
  EXPECT_FALSE(options.control);
  EXPECT_FALSE(options.listControl);
  EXPECT_FALSE(options.help);
  EXPECT_EQ(options.maxRequestBytes, VirtualServerOptions::kDefaultMaxRequestBytes);
  EXPECT_EQ(options.maxQueuedBytes, VirtualServerOptions::kDefaultMaxQueuedBytes);
  EXPECT_EQ(options.maxConnections, 128u);
  EXPECT_EQ(options.frameTimeout, std::chrono::seconds(10));
  EXPECT_EQ(options.idleTimeout, std::chrono::minutes(10));
}

TEST(VirtualServerOptionsTest, EachOptionSetsItsField) {
  // Spaced ("--port 0") and joined ("--bind=::1") spellings are mixed in one call, so one parse
  // shows that both forms are accepted.
  const VirtualServerOptions options = VirtualServerOptions::parse(
      {"--port", "0", "--bind=::1", "--threads", "3", "--ids", "text", "--clock=manual", "--list-control",
       "--max-request", "4096", "--max-queued", "2048", "--layout", "usb:2", "--max-connections", "5",
       "--frame-timeout", "250ms", "--idle-timeout=0", "--link-delay", "20us", "--link-jitter=1500"});
  EXPECT_EQ(options.port, 0);
  EXPECT_EQ(options.bind, "::1");
  EXPECT_EQ(options.threads, 3u);
  EXPECT_EQ(options.layout.idForm, IdForm::Text);
  EXPECT_EQ(options.layout.clock, ClockMode::Manual);
  // "--control" is never passed here; "--list-control" alone must turn it on.
  EXPECT_TRUE(options.control) << "--list-control implies --control";
  EXPECT_TRUE(options.listControl);
  EXPECT_EQ(options.maxRequestBytes, 4096u);
  EXPECT_EQ(options.maxQueuedBytes, 2048u);
  EXPECT_EQ(options.maxConnections, 5u);
  EXPECT_EQ(options.frameTimeout, std::chrono::milliseconds(250));
  EXPECT_EQ(options.idleTimeout, std::chrono::milliseconds(0));
  // "20us" is stored as 20000, so the delay field counts nanoseconds. The bare jitter "1500" is
  // stored unchanged, so a number without a unit is read in that same unit.
  EXPECT_EQ(options.layout.linkDelay, 20000);
  EXPECT_EQ(options.layout.linkJitter, 1500);
  // "usb:2" replaces the three default interfaces with one interface of that kind.
  ASSERT_EQ(options.layout.physicalInterfaces.size(), 1u);
  EXPECT_EQ(options.layout.physicalInterfaces[0].type, "usb");
  EXPECT_TRUE(VirtualServerOptions::parse({"--help"}).help);
}

TEST(VirtualServerOptionsTest, ALayoutTextGivesEachKindItsDefaultSettings) {
  // A kind written without ":n" gets one test interface, and ":3" sets the count. Settings the
  // text does not give are copied from the default layout: trunk is compared with default entry 0
  // and usb with default entry 2.
  const auto layout = VirtualServerOptions::parseLayout("nontrunk,trunk:3,usb");
  ASSERT_EQ(layout.size(), 3u);
  const auto defaults = ServerLayout::defaultPhysicalInterfaces();
  EXPECT_EQ(layout[0].type, "nontrunk");
  EXPECT_EQ(layout[0].testInterfaceCount, 1);
  EXPECT_EQ(layout[1].type, "trunk");
  EXPECT_EQ(layout[1].testInterfaceCount, 3);
  EXPECT_EQ(layout[1].maximumMdl, defaults[0].maximumMdl);
  EXPECT_EQ(layout[2].speed, defaults[2].speed);
  EXPECT_EQ(layout[2].productName, defaults[2].productName);
  // Switch ids follow text order from 1, so the three entries get 1, 2 and 3.
  for (size_t i = 0; i < layout.size(); ++i) EXPECT_EQ(layout[i].switchId, static_cast<int64_t>(i) + 1);
}

// A bare number counts seconds ("10" equals "10s"). The largest accepted value, a day, is
// reachable both as 86400s and as 1440min.
TEST(VirtualServerOptionsTest, ATimeIsAWholeNumberOfMillisecondsSecondsOrMinutes) {
  const struct {
    std::string text;
    std::chrono::milliseconds is;
  } times[] = {
      {"250ms", std::chrono::milliseconds(250)}, {"10s", std::chrono::seconds(10)},
      {"10", std::chrono::seconds(10)},          {"2min", std::chrono::minutes(2)},
      {"0", std::chrono::milliseconds(0)},       {"0ms", std::chrono::milliseconds(0)},
      {"86400s", std::chrono::hours(24)},        {"1440min", std::chrono::hours(24)},
  };
  for (const auto& time : times) {
    SCOPED_TRACE(time.text);
    // Each text is tried on both timeouts, with the spaced form for the idle limit and the joined
    // form for the frame limit.
    EXPECT_EQ(VirtualServerOptions::parse({"--idle-timeout", time.text}).idleTimeout, time.is);
    EXPECT_EQ(VirtualServerOptions::parse({"--frame-timeout=" + time.text}).frameTimeout, time.is);
  }
}

struct Refusal {
  Words arguments;
  std::string says;  // part of the message
};

TEST(VirtualServerOptionsTest, WhatCannotBeServedIsRefusedNamingTheOption) {
  // Each row pairs argument words with a fragment the error must contain. Some rows pin only the
  // option name, such as the 23-digit values that overflow. "trunk:64,usb" is refused because 64 +
  // 1 test interfaces exceed 64. For "ms" the number part is empty, hence ''.
  const Refusal refusals[] = {
      {{"--port", "65536"}, "--port: at most 65535"},
      {{"--port", "-1"}, "--port: '-1' is not a number"},
      {{"--port", "99999999999999999999999"}, "--port"},
      {{"--port"}, "--port: needs a value"},
      {{"--threads", "0"}, "--threads: at least 1"},
      {{"--threads", "257"}, "--threads: at most 256"},
      {{"--bind", "localhost"}, "--bind: 'localhost' is not an IPv4 or IPv6 address"},
      {{"--ids", "uuid"}, "--ids"},
      {{"--clock", "wall"}, "--clock"},
      {{"--layout", "trunk:0"}, "--layout: at least 1"},
      {{"--layout", "ring"}, "--layout: unknown interface kind 'ring'"},
      {{"--layout", "trunk,"}, "--layout: unknown interface kind ''"},
      {{"--layout", "trunk:64,usb"}, "--layout: more than 64 test interfaces"},
      {{"--max-request", "10"}, "--max-request: at least 64"},
      {{"--max-request", "16777217"}, "--max-request: at most 16777216"},
      {{"--max-queued", "1"}, "--max-queued: at least 1024"},
      {{"--max-connections", "0"}, "--max-connections: at least 1"},
      {{"--max-connections", "65537"}, "--max-connections: at most 65536"},
      {{"--frame-timeout", "10h"}, "--frame-timeout: '10h' is not a time"},
      {{"--frame-timeout", "-1s"}, "--frame-timeout: '-1s' is not a time"},
      {{"--frame-timeout", "1.5s"}, "--frame-timeout: '1.5s' is not a time"},
      {{"--idle-timeout", "ms"}, "--idle-timeout: '' is not a number"},
      {{"--idle-timeout", "86400001ms"}, "--idle-timeout: at most 86400000"},
      {{"--idle-timeout", "1441min"}, "--idle-timeout: at most a day (86400s)"},
      {{"--idle-timeout", "99999999999999999999999s"}, "--idle-timeout"},
      {{"--idle-timeout"}, "--idle-timeout: needs a value"},
      {{"--link-delay", "2s"}, "--link-delay: at most a second"},
      {{"--link-delay", "1000000001"}, "--link-delay: at most 1000000000"},
      {{"--link-jitter", "5m"}, "--link-jitter: '5m' is not a delay"},
      {{"--link-jitter", "-1"}, "--link-jitter: '-1' is not a delay"},
      {{"--control=yes"}, "--control: takes no value"},
      {{"--verbose"}, "--verbose: unknown option"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(testing::PrintToString(refusal.arguments));
    try {
      VirtualServerOptions::parse(refusal.arguments);
      // Reached only when parse returns instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // Only containment is checked, so the message may carry more text around the fragment.
      EXPECT_NE(std::string(e.what()).find(refusal.says), std::string::npos) << e.what();
    }
  }
}

TEST(VirtualServerOptionsTest, TheUsageTextExplainsEveryOption) {
  // Each name is searched anywhere in the text, including "SetImpairment", which is no option.
  const std::string usage = VirtualServerOptions::usage("trellimond-virtual-server");
  for (const char* option : {"--port", "--bind", "--threads", "--layout", "--ids", "--clock", "--control",
                             "--list-control", "--max-request", "--max-queued", "--max-connections",
                             "--frame-timeout", "--idle-timeout", "--link-delay", "--link-jitter",
                             "--help", "SetImpairment"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace sim
