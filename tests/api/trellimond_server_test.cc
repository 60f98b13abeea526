#include "api/server/trellimond_server.h"

#include <gtest/gtest.h>

#include <memory>

#include "api/base/child_object.h"
#include "rpc/client.h"
#include "sim/stand_in_server.h"
#include "tests/support/sample_object.h"

namespace API {
namespace {

TEST(TrellimondServer, OwnsItsClientAndClosesItWhenDestroyed) {
  sim::StandInServer stand_in;
  Sample root(nullptr, "Root");
  auto client = std::make_unique<Quorvane::RPC::Client>("127.0.0.1", stand_in.port(), 5);
  const Quorvane::RPC::Client* connection = client.get();
  ChildObject<TrellimondServer> server;
  server.reset(new TrellimondServer(&root, "server-a", std::move(client)));

  EXPECT_EQ(server.get()->HostGet(), "server-a");
  EXPECT_EQ(&server.get()->getClient(), connection);
  EXPECT_EQ(server.get()->MetaNameGet(), "TrellimondServer");
  EXPECT_EQ(server.get()->InstanceTypeNameGet(), "API::TrellimondServer");
  EXPECT_EQ(server.get()->ParentGet(), &root);
  ASSERT_TRUE(stand_in.waitForConnectionsOpen(1));

  server.reset();
  EXPECT_TRUE(stand_in.waitForConnectionsOpen(0));
}

}  // namespace
}  // namespace API
