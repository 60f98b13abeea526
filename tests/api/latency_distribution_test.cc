/*
 * Tests that constructing a LatencyDistribution on a port makes a tracker on the server and reads
 * its range at once, and that a failed range read undoes that creation. The model server fixture
 * keeps real server objects, so the tests can check that none is left after a failure, whether the
 * failure came from a remote error or from a reply the library could not use. Per-case handlers
 * replace only the range read, and the same port is reused for all cases.
 */
#include "api/rx/latency_distribution.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/model_server_fixture.h"

namespace API {
namespace {

using testing_support::IdText;
using testing_support::WaitUntil;

using LatencyDistributionTest = testing_support::ModelServerFixture;

TEST_F(LatencyDistributionTest, ConstructionReadsTheTrackersRange) {
  TrellimondPort* port = NewPort();
  LatencyDistribution latency(port);
  EXPECT_EQ(latency.RangeMinimumGet(), 0);
  // Bounds as the model answers them, read once during construction.
  EXPECT_EQ(latency.RangeMaximumGet(), 1000000000);
  EXPECT_EQ(Arguments("Latency.Tracker.GetRange"),
            std::vector<std::string>{"LIST[" + IdText(latency.getRemoteId()) + "]"});
}

// A tracker created on the server whose range cannot be read is destroyed
// there again, whatever made the read fail.
TEST_F(LatencyDistributionTest, TrackerWhoseRangeCannotBeReadIsDestroyedOnTheServer) {
  // Each case pairs a replacement GetRange handler with the exception construction should throw.
  struct Case {
    const char* name;
    std::function<void(const sim::Request&, sim::Reply&)> answer;
    std::function<void(const std::function<void()>&)> expect_failure;
  };
  const Case cases[] = {
      {"remote error",
       [](const sim::Request&, sim::Reply& reply) { reply.error({"DomainError", "ConfigError", "NotAllowed"}, "no"); },
       [](const std::function<void()>& f) { EXPECT_THROW(f(), ConfigError); }},
      {"reply with one bound",
       [](const sim::Request&, sim::Reply& reply) {
         // A list with a single bound makes construction throw std::out_of_range, a local failure
         // rather than a remote one.
         reply.value(Quorvane::RPC::makeListAttribute({Quorvane::RPC::makeInt64Attribute({0})}));
       },
       [](const std::function<void()>& f) { EXPECT_THROW(f(), std::out_of_range); }},
  };
  TrellimondPort* port = NewPort();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stand_in_.clearRequests();
    // Replaced per case on a reused port, so each destroy check sees only that case's tracker.
    stand_in_.handle("Latency.Tracker.GetRange", c.answer);
    c.expect_failure([&] { LatencyDistribution latency(port); });
    ASSERT_TRUE(Received("Latency.Tracker.Destroy"));
    // The destroy goes to the same id the range read was sent to.
    EXPECT_EQ(Arguments("Latency.Tracker.Destroy"), Arguments("Latency.Tracker.GetRange"));
    // Polled, since the model may drop the object after the constructor has already thrown.
    EXPECT_TRUE(WaitUntil([&] { return model_.objectIds("Latency.Tracker").empty(); }));
    // The failed tracker is not left as a child of the port either.
    EXPECT_TRUE(port->MetaChildrenGet().empty());
  }
}

}  // namespace
}  // namespace API
