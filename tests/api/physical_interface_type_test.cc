/*
 * Checks the text conversions of PhysicalInterfaceType. Parsing accepts the three names in any
 * letter case, and conversion back yields the lower-case names. Both directions refuse what they
 * do not know, each with its own exception type and detail text.
 */
#include "api/server/physical_interface_type.h"

#include <gtest/gtest.h>

#include <string>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"

namespace API {
namespace {

using testing_support::catchAs;

TEST(PhysicalInterfaceType, TextsRoundTripAndParsingIgnoresCase) {
  struct Case {
    std::string text;
    PhysicalInterfaceType type;
  };
  // Mixed-case and upper-case spellings must parse to the same values as the lower-case names that
  // conversion back produces.
  const Case cases[] = {
      {"trunk", PhysicalInterfaceType_Trunk},       {"nontrunk", PhysicalInterfaceType_NonTrunk},
      {"usb", PhysicalInterfaceType_NonTrunkUSB},   {"TRUNK", PhysicalInterfaceType_Trunk},
      {"Usb", PhysicalInterfaceType_NonTrunkUSB},   {"NonTrunk", PhysicalInterfaceType_NonTrunk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePhysicalInterfaceType(c.text), c.type);
  }
  EXPECT_EQ(ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType_Trunk), "trunk");
  EXPECT_EQ(ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType_NonTrunk), "nontrunk");
  EXPECT_EQ(ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType_NonTrunkUSB), "usb");
}

TEST(PhysicalInterfaceType, UnknownTextsAndNumbersAreRefused) {
  // Near misses are refused too: nothing trims a leading space and nothing defaults an empty text.
  // The info repeats the text after the enum name.
  for (const std::string text : {"ethernet", "Ethernet", "", " trunk"}) {
    SCOPED_TRACE(text);
    const auto error = catchAs<PrivateExceptions::ParseEnumException>([&] { ParsePhysicalInterfaceType(text); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), "PhysicalInterfaceType: " + text);
  }
  // 3 and -1 lie outside the three values. The details carry the namespace-qualified enum name
  // followed by the number.
  for (const int value : {3, -1}) {
    SCOPED_TRACE(value);
    const auto error = catchAs<InvalidEnumException<PhysicalInterfaceType>>(
        [&] { ConvertPhysicalInterfaceTypeToString(static_cast<PhysicalInterfaceType>(value)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->DetailsGet(), "API::PhysicalInterfaceType: " + std::to_string(value));
  }
}

}  // namespace
}  // namespace API
