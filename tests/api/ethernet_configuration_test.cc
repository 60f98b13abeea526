#include "api/layers/ethernet_configuration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"
#include "tests/support/model_server_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::IdText;

using EthernetConfigurationTest = testing_support::ModelServerFixture;

TEST_F(EthernetConfigurationTest, CreatingAndFinalisingSendNothing) {
  TrellimondPort* port = NewPort();
  stand_in_.clearRequests();
  ChildObject<Layer2Configuration> holder;
  holder.reset(new EthernetConfiguration(port));
  auto* ethernet = dynamic_cast<EthernetConfiguration*>(holder.get());
  ASSERT_NE(ethernet, nullptr);
  EXPECT_EQ(ethernet->MetaNameGet(), "EthernetConfiguration");
  EXPECT_EQ(ethernet->MetaParentGet(), port);
  EXPECT_EQ(ethernet->PortGet(), port);
  EXPECT_EQ(ethernet->InstanceTypeNameGet(), "API::EthernetConfiguration");
  EXPECT_EQ(ethernet->MacGet(), "");
  EXPECT_NE(ethernet->DescriptionGet().find("MAC: (empty)\n"), std::string::npos) << ethernet->DescriptionGet();

  holder.reset();
  EXPECT_FALSE(stand_in_.waitForRequests(1, std::chrono::milliseconds(100)));
}

TEST_F(EthernetConfigurationTest, MacSetSendsTheTextAsGivenAndKeepsWhatTheServerAccepted) {
  TrellimondPort* port = NewPort();
  EthernetConfiguration ethernet(port);
  ethernet.MacSet("02:1C:2D:3E:4F:5A");
  EXPECT_EQ(Arguments("Port.SetMAC"),
            std::vector<std::string>{"LIST[" + IdText(port->getRemoteId()) + ", STRING[\"02:1C:2D:3E:4F:5A\"]]"});
  EXPECT_EQ(ethernet.MacGet(), "02:1C:2D:3E:4F:5A") << "kept as written, not normalised";

  // A group address: the server refuses it.
  const auto error = catchAs<ConfigError>([&] { ethernet.AddressSet("03:00:00:00:00:01"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->TypeTextGet(), testing_support::kServerHost);
  EXPECT_EQ(ethernet.AddressGet(), "02:1C:2D:3E:4F:5A");
}

}  // namespace
}  // namespace API
