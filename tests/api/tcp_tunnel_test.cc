/*
 * Checks that a TCPTunnel created on a port lives only on the client side: it reports its name,
 * parent and type, and sends no request to the server either when it is created or when its holder
 * destroys it.
 */
#include "api/tcp/tcp_tunnel.h"

#include <gtest/gtest.h>

#include <chrono>

#include "api/base/child_object.h"
#include "tests/support/model_server_fixture.h"

namespace API {
namespace {

using TCPTunnelTest = testing_support::ModelServerFixture;

TEST_F(TCPTunnelTest, ATunnelIsLocalStateOnly) {
  TrellimondPort* port = NewPort();
  stand_in_.clearRequests();
  ChildObject<TCPTunnel> holder;
  holder.reset(new TCPTunnel(port));
  EXPECT_EQ(holder.get()->MetaNameGet(), "TCPTunnel");
  EXPECT_EQ(holder.get()->MetaParentGet(), port);
  EXPECT_EQ(holder.get()->InstanceTypeNameGet(), "API::TCPTunnel");
  holder.reset();
  EXPECT_FALSE(stand_in_.waitForRequests(1, std::chrono::milliseconds(100))) << "nothing is sent";
  EXPECT_TRUE(port->MetaChildrenGet().empty());
}

}  // namespace
}  // namespace API
