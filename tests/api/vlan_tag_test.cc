#include "api/layers/vlan_tag.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "tests/support/catch.h"
#include "tests/support/model_server_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::IdText;

using VLANTagTest = testing_support::ModelServerFixture;

TEST_F(VLANTagTest, OnAStackingServerEachTagTakesTheNextPosition) {
  TrellimondPort* port = NewPort();
  const std::string on_port = "LIST[" + IdText(port->getRemoteId()) + "]";
  stand_in_.clearRequests();
  std::vector<ChildObject<VLANTag>> tags(2);
  tags[0].reset(new VLANTag(port));
  tags[1].reset(new VLANTag(port));

  EXPECT_EQ(tags[0].get()->StackPositionGet(), std::optional<int32_t>(0));
  EXPECT_EQ(tags[1].get()->StackPositionGet(), std::optional<int32_t>(1));
  EXPECT_EQ(CommandsReceived(),
            (std::vector<std::string>{"VLAN.AddVLANTag", "VLAN.GetCount", "VLAN.AddVLANTag", "VLAN.GetCount"}));
  EXPECT_EQ(Arguments("VLAN.AddVLANTag"), (std::vector<std::string>{on_port, on_port}));
  EXPECT_EQ(Arguments("VLAN.GetCount"), (std::vector<std::string>{on_port, on_port}));
  EXPECT_EQ(tags[0].get()->MetaNameGet(), "VLANTag");
  EXPECT_EQ(tags[0].get()->MetaParentGet(), port);
  EXPECT_EQ(tags[0].get()->PortGet(), port);
  EXPECT_EQ(tags[0].get()->InstanceTypeNameGet(), "API::VLANTag");

  stand_in_.clearRequests();
  tags.clear();
  EXPECT_FALSE(stand_in_.waitForRequests(1, std::chrono::milliseconds(100))) << "finalising a tag sends nothing";
  EXPECT_EQ(model_.port(port->getRemoteId())->vlanCount(), 2) << "the tags stay on the server";
}

TEST_F(VLANTagTest, WithoutTheCountTheTagWorksWithoutStacking) {
  std::vector<std::string> commands;
  for (const std::string& name : model_.commandNames()) {
    if (name != "VLAN.GetCount") commands.push_back(name);
  }
  stand_in_.setCommands(commands);
  TrellimondPort* port = NewPort();
  stand_in_.clearRequests();
  VLANTag tag(port);
  EXPECT_EQ(tag.StackPositionGet(), std::nullopt);
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{"VLAN.AddVLANTag"});
}

TEST_F(VLANTagTest, RefusedCommandsLeaveTheConstructor) {
  for (const char* refused : {"VLAN.AddVLANTag", "VLAN.GetCount"}) {
    SCOPED_TRACE(refused);
    stand_in_.handle(refused, [](const sim::Request&, sim::Reply& reply) {
      reply.error({"DomainError", "ConfigError", "MaxVLANCountExceeded"}, "2");
    });
    TrellimondPort* port = NewPort();
    const auto error = catchAs<ConfigError>([&] { VLANTag tag(port); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), "2");
    EXPECT_TRUE(port->MetaChildrenGet().empty());
    model_.attach(stand_in_);
  }
}

}  // namespace
}  // namespace API
