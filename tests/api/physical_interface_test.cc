/*
 * Checks the PhysicalInterface objects that discovery builds from the records the fixture reports:
 * their getters, their TrellimondInterface children and their description text. Report sets the
 * records the server will send, and Connect runs discovery. The last test builds an object
 * directly to show how the enum getters parse stored text.
 */
#include "api/server/physical_interface.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/counted_instance.h"
#include "api/base/private_exceptions.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_server.h"
#include "tests/support/catch.h"
#include "tests/support/server_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::RemoteId;
using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeStringAttribute;

class PhysicalInterfaceTest : public testing_support::ServerFixture {};

TEST_F(PhysicalInterfaceTest, ReportsWhatTheServerSaidAndPrintsItsAttributes) {
  testing_support::InterfaceRecord record{"trunk", "00:11:22:33:44:55", makeStringAttribute({"a", "b", "c"})};
  // Overrides the record's link status so LinkStatusGet and the description can be checked against
  // it.
  record.link_status = "unplugged";
  Report({record});
  TrellimondServer* server = Connect();
  PhysicalInterface* trunk = server->PhysicalInterfacesGet().at(0);

  EXPECT_EQ(trunk->GetTrellimondServer(), server);
  EXPECT_EQ(trunk->MetaNameGet(), "PhysicalInterface");
  EXPECT_EQ(trunk->getRemoteId().toString(), "900");
  EXPECT_EQ(trunk->TypeGet(), PhysicalInterfaceType_Trunk);
  EXPECT_EQ(trunk->LinkTypeGet(), LinkType_Ethernet);
  EXPECT_EQ(trunk->LinkStatusGet(), LinkStatus_Unplugged);
  EXPECT_EQ(trunk->MacAddressGet(), "00:11:22:33:44:55");
  EXPECT_EQ(trunk->VendorNameGet(), "Vendor trunk");
  EXPECT_EQ(trunk->ProductNameGet(), "Product trunk");
  // Three ids in the record give three TrellimondInterface children, in record order.
  EXPECT_EQ(trunk->TrellimondInterfaceCountGet(), 3u);
  std::vector<std::string> ids;
  for (TrellimondInterface* interface : trunk->TrellimondInterfaceGet()) {
    ids.push_back(interface->getRemoteId().toString());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));

  const std::string description = trunk->DescriptionGet();
  for (const char* line : {"Name: trunk-1\n", "Type: trunk\n", "NumberOfInterfaces: 3\n", "LinkStatus: Unplugged\n"}) {
    EXPECT_NE(description.find(line), std::string::npos) << line << " in\n" << description;
  }
}

TEST_F(PhysicalInterfaceTest, NonTrunkTakesOnlyItsFirstInterfaceId) {
  // The nontrunk record has two ids, but only the first, 5, is kept.
  Report({{"nontrunk", "00:00:00:00:00:01", makeInt64Attribute({5, 6})},
          {"usb", "00:00:00:00:00:02", makeInt64Attribute({7})}});
  TrellimondServer* server = Connect();

  PhysicalInterface* nontrunk = server->PhysicalInterfacesGet().at(0);
  ASSERT_EQ(nontrunk->TrellimondInterfaceCountGet(), 1u);
  EXPECT_EQ(nontrunk->TrellimondInterfaceGet()[0]->getRemoteId(), RemoteId(5));
  EXPECT_EQ(server->PhysicalInterfacesGet().at(1)->LinkTypeGet(), LinkType_USB);
  EXPECT_EQ(server->PhysicalInterfacesGet().at(1)->IdGet(), 1);
}

TEST_F(PhysicalInterfaceTest, TrunkWithoutIdsHasNoInterfacesWhileNonTrunkWithoutIdsFailsDiscovery) {
  Report({{"trunk", "00:00:00:00:00:01", makeInt64Attribute({})}});
  TrellimondServer* server = Connect();
  // A trunk with no ids simply has no interfaces.
  EXPECT_EQ(server->PhysicalInterfacesGet().at(0)->TrellimondInterfaceCountGet(), 0u);
  server_.reset();

  Report({{"nontrunk", "00:00:00:00:00:01", makeInt64Attribute({})}});
  const size_t live = CountedInstance::LiveCountGet();
  // A nontrunk with no ids fails when its first id is read, and discovery leaves no objects or
  // instances behind.
  EXPECT_THROW(Connect(), std::out_of_range);
  EXPECT_EQ(CountedInstance::LiveCountGet(), live);
  EXPECT_TRUE(root_.MetaChildrenGet().empty());
}

TEST_F(PhysicalInterfaceTest, LinkTypeReadsTheStoredTypeExactly) {
  Report({});
  TrellimondServer* server = Connect();
  // Discovery stores only exact type texts; a physical interface made
  // directly shows what LinkTypeGet does with any other spelling.
  std::vector<ChildObject<PhysicalInterface>> made;
  PhysicalInterfaceDescription description;
  description.type = "TRUNK";
  description.linkStatus = "Bogus";
  // Built outside discovery, so the odd type and status texts are stored as given.
  PhysicalInterface* odd = CreateChild<PhysicalInterface>(made, server, description, "odd-1");

  // TypeGet accepts this upper-case spelling, while LinkTypeGet, reading the same stored text,
  // rejects it.
  EXPECT_EQ(odd->TypeGet(), PhysicalInterfaceType_Trunk);
  const auto link_type = catchAs<PrivateExceptions::ParseEnumException>([&] { odd->LinkTypeGet(); });
  ASSERT_TRUE(link_type);
  EXPECT_EQ(link_type->getInfo(), "Invalid InterfaceType: TRUNK");
  const auto link_status = catchAs<PrivateExceptions::ParseEnumException>([&] { odd->LinkStatusGet(); });
  ASSERT_TRUE(link_status);
  // The error text carries the stored status as given.
  EXPECT_EQ(link_status->getInfo(), "LinkStatus: Bogus");
}

}  // namespace
}  // namespace API
