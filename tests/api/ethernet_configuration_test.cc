/*
 * Tests EthernetConfiguration. Creating and destroying it sends nothing. MacSet sends Port.SetMAC
 * with the text exactly as given and keeps the address only when the server accepts it. The
 * encoding type is stored in the library alone, without checks. The tests also cover the
 * encoding's text conversions and the static MAC address syntax check.
 */
#include "api/layers/ethernet_configuration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/base/invalid_enum_exception.h"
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
  // The holder owns the object through its Layer2Configuration base, and the dynamic_cast checks
  // that the concrete type survives.
  ChildObject<Layer2Configuration> holder;
  holder.reset(new EthernetConfiguration(port));
  auto* ethernet = dynamic_cast<EthernetConfiguration*>(holder.get());
  ASSERT_NE(ethernet, nullptr);
  EXPECT_EQ(ethernet->MetaNameGet(), "EthernetConfiguration");
  EXPECT_EQ(ethernet->MetaParentGet(), port);
  EXPECT_EQ(ethernet->PortGet(), port);
  EXPECT_EQ(ethernet->InstanceTypeNameGet(), "API::EthernetConfiguration");
  // A configuration that was never set reads as an empty MAC, which the description writes as
  // "(empty)".
  EXPECT_EQ(ethernet->MacGet(), "");
  EXPECT_NE(ethernet->DescriptionGet().find("MAC: (empty)\n"), std::string::npos) << ethernet->DescriptionGet();

  // Resetting the holder destroys the object. Waiting 100 ms for any request shows that teardown
  // sends none.
  holder.reset();
  EXPECT_FALSE(stand_in_.waitForRequests(1, std::chrono::milliseconds(100)));
}

TEST_F(EthernetConfigurationTest, MacSetSendsTheTextAsGivenAndKeepsWhatTheServerAccepted) {
  TrellimondPort* port = NewPort();
  EthernetConfiguration ethernet(port);
  ethernet.MacSet("02:1C:2D:3E:4F:5A");
  // The arguments are the port's remote id followed by the MAC text.
  EXPECT_EQ(Arguments("Port.SetMAC"),
            std::vector<std::string>{"LIST[" + IdText(port->getRemoteId()) + ", STRING[\"02:1C:2D:3E:4F:5A\"]]"});
  // The address is stored as written: uppercase stays uppercase.
  EXPECT_EQ(ethernet.MacGet(), "02:1C:2D:3E:4F:5A") << "kept as written, not normalised";

  // A group address: the server refuses it.
  const auto error = catchAs<ConfigError>([&] { ethernet.AddressSet("03:00:00:00:00:01"); });
  ASSERT_TRUE(error);
  // The refusal carries the server's host as its type text.
  EXPECT_EQ(error->TypeTextGet(), testing_support::kServerHost);
  // After the refusal, the previously accepted address is still reported.
  EXPECT_EQ(ethernet.AddressGet(), "02:1C:2D:3E:4F:5A");
}

TEST_F(EthernetConfigurationTest, TheEncodingIsKeptInTheLibraryOnly) {
  TrellimondPort* port = NewPort();
  EthernetConfiguration ethernet(port);
  stand_in_.clearRequests();
  // A new configuration starts with DIX.
  EXPECT_EQ(ethernet.TypeGet(), EthernetEncoding_DIX);
  ethernet.TypeSet(EthernetEncoding_SNAP);
  EXPECT_EQ(ethernet.TypeGet(), EthernetEncoding_SNAP);
  ethernet.TypeSet(static_cast<EthernetEncoding>(7));  // kept unchecked
  EXPECT_EQ(ethernet.TypeGet(), 7);
  // None of the encoding calls sent a request.
  EXPECT_FALSE(stand_in_.waitForRequests(1, std::chrono::milliseconds(50)));
}

TEST(EthernetEncoding, ConvertsToAndFromItsNames) {
  EXPECT_EQ(ConvertEthernetEncodingToString(EthernetEncoding_SNAP), "SNAP");
  EXPECT_EQ(ConvertEthernetEncodingToString(EthernetEncoding_DIX), "DIX");
  // 2 and -1 are outside the encoding and are refused with the type and the number as details.
  for (int number : {2, -1}) {
    const auto error = catchAs<InvalidEnumException<EthernetEncoding>>(
        [&] { ConvertEthernetEncodingToString(EthernetEncoding(number)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->DetailsGet(), "API::EthernetEncoding: " + std::to_string(number));
  }
  // Encoding names parse in any letter case.
  for (const char* text : {"Dix", "DIX", "dix"}) EXPECT_EQ(ParseEthernetEncoding(text), EthernetEncoding_DIX) << text;
  for (const char* text : {"snap", "SnAp"}) EXPECT_EQ(ParseEthernetEncoding(text), EthernetEncoding_SNAP) << text;
  // Other names, a trailing space and the empty text are refused with a ConfigError whose info
  // names the type.
  for (const char* text : {"Ethernet II", "DIX ", ""}) {
    SCOPED_TRACE(text);
    const auto error = catchAs<PrivateExceptions::ParseEnumException>([&] { ParseEthernetEncoding(text); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), std::string("EthernetEncoding: ") + text);
    EXPECT_EQ(error->getPublicName(), "ConfigError");
  }
}

TEST(EthernetConfigurationMac, TheThreeFormsAreValidAndNothingElse) {
  // Valid forms are six groups of one or two hex digits, three groups of four digits, or twelve
  // bare digits. The separators ":", "-" and "." may be mixed, and letters may be in either case.
  for (const char* text : {"02:1c:2d:3e:4f:5a", "2:c:2d:3e:4f:5a", "02-1C-2D-3E-4F-5A", "02:1c-2d.3e:4f:5a",
                           "021c.2d3e.4f5a", "021c-2d3e:4f5a", "021c2d3e4f5a"}) {
    EXPECT_TRUE(EthernetConfiguration::IsValidMacAddress(text)) << text;
  }
  // Refused: five groups, a group of three digits, eleven digits, short last groups, spaces as
  // separators, a leading space, a non-hex letter and a two-group split.
  for (const char* text : {"", "02:1c:2d:3e:4f", "002:1c:2d:3e:4f:5a", "021c2d3e4f5", "021c.2d3e.4f5",
                           "02 1c 2d 3e 4f 5a", " 02:1c:2d:3e:4f:5a", "02:1c:2d:3e:4f:5g", "0011.22334455"}) {
    EXPECT_FALSE(EthernetConfiguration::IsValidMacAddress(text)) << text;
  }
}

}  // namespace
}  // namespace API
