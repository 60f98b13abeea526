#include "api/base/enumerations.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"

namespace API {
namespace {

using testing_support::catchAs;

TEST(Enumerations, ValuesConvertToTheirTexts) {
  struct Case {
    std::function<std::string()> convert;
    const char* text;
  };
  const Case cases[] = {
      {[] { return ConvertTimeUnitToString(TimeUnit_Seconds); }, "s"},
      {[] { return ConvertTimeUnitToString(TimeUnit_Milliseconds); }, "ms"},
      {[] { return ConvertTimeUnitToString(TimeUnit_Microseconds); }, "us"},
      {[] { return ConvertTimeUnitToString(TimeUnit_Nanoseconds); }, "ns"},
      {[] { return ConvertRetransmissionPolicyToString(RetransmissionPolicy_Unknown); }, "Unknown"},
      {[] { return ConvertRetransmissionPolicyToString(RetransmissionPolicy_RfcSuggested); }, "RfcSuggested"},
      {[] { return ConvertRetransmissionPolicyToString(RetransmissionPolicy_FixedTiming); }, "FixedTiming"},
      {[] { return ConvertLinkStatusToString(LinkStatus_Offline); }, "Offline"},
      {[] { return ConvertLinkStatusToString(LinkStatus_Online); }, "Online"},
      {[] { return ConvertLinkStatusToString(LinkStatus_Unplugged); }, "Unplugged"},
      {[] { return ConvertLinkStatusToString(LinkStatus_Unknown); }, "Unknown"},
      {[] { return ConvertLinkTypeToString(LinkType_Ethernet); }, "Ethernet"},
      {[] { return ConvertLinkTypeToString(LinkType_USB); }, "USB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.convert(), c.text);
  }
}

TEST(Enumerations, NumbersOutsideAnEnumerationAreRefused) {
  struct Case {
    std::function<void()> convert;
    const char* what;
  };
  const Case cases[] = {
      {[] { ConvertTimeUnitToString(static_cast<TimeUnit>(4)); },
       "localhost\tInvalidEnumException\tAPI::TimeUnit: 4"},
      {[] { ConvertTimeUnitToString(static_cast<TimeUnit>(-1)); },
       "localhost\tInvalidEnumException\tAPI::TimeUnit: -1"},
      {[] { ConvertRetransmissionPolicyToString(static_cast<RetransmissionPolicy>(3)); },
       "localhost\tInvalidEnumException\tAPI::RetransmissionPolicy: 3"},
      {[] { ConvertLinkStatusToString(static_cast<LinkStatus>(4)); },
       "localhost\tInvalidEnumException\tAPI::LinkStatus: 4"},
      {[] { ConvertLinkTypeToString(static_cast<LinkType>(7)); },
       "localhost\tInvalidEnumException\tAPI::LinkType: 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto error = catchAs<RemoteException>(c.convert);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what(), std::string(c.what));
  }
  EXPECT_TRUE(catchAs<InvalidEnumException<LinkType>>([] { ConvertLinkTypeToString(static_cast<LinkType>(2)); }));
}

TEST(Enumerations, TextsParseToTheirValues) {
  struct Case {
    std::function<int()> parse;
    int value;
  };
  const Case cases[] = {
      {[] { return ParseTimeUnitFromString("s"); }, TimeUnit_Seconds},
      {[] { return ParseTimeUnitFromString("ms"); }, TimeUnit_Milliseconds},
      {[] { return ParseTimeUnitFromString("us"); }, TimeUnit_Microseconds},
      {[] { return ParseTimeUnitFromString("ns"); }, TimeUnit_Nanoseconds},
      {[] { return ParseLinkStatus("ONLINE"); }, LinkStatus_Online},
      {[] { return ParseLinkStatus("unplugged"); }, LinkStatus_Unplugged},
      {[] { return ParseLinkStatus("Offline"); }, LinkStatus_Offline},
      {[] { return ParseLinkStatus("uNkNoWn"); }, LinkStatus_Unknown},
      {[] { return ParseLinkType("usb"); }, LinkType_USB},
      {[] { return ParseLinkType("ETHERNET"); }, LinkType_Ethernet},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].parse(), cases[i].value);
  }
}

TEST(Enumerations, UnknownTextsAreConfigErrors) {
  struct Case {
    std::function<void()> parse;
    const char* info;
  };
  const Case cases[] = {
      {[] { ParseTimeUnitFromString("MS"); }, "Failed to parse TimeUnit: MS. Valid units are: s, ms, us and ns."},
      {[] { ParseTimeUnitFromString(" s"); }, "Failed to parse TimeUnit:  s. Valid units are: s, ms, us and ns."},
      {[] { ParseTimeUnitFromString(""); }, "Failed to parse TimeUnit: . Valid units are: s, ms, us and ns."},
      {[] { ParseLinkStatus("Up"); }, "LinkStatus: Up"},
      {[] { ParseLinkStatus(" online"); }, "LinkStatus:  online"},
      {[] { ParseLinkType("wifi"); }, "LinkType: wifi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    const auto error = catchAs<PrivateExceptions::ParseEnumException>(c.parse);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getPublicName(), "ConfigError");
    EXPECT_EQ(error->getInfo(), c.info);
    EXPECT_EQ(error->getMessage(), std::string("Failed to parse enum string: ") + c.info);
  }
}

TEST(Enumerations, ResultDataTypeWritesItsNameOrItsNumber) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {{0, "Cumulative"}, {1, "Interval"}, {7, "ResultDataType(7)"}, {-2, "ResultDataType(-2)"}};
  for (const Case& c : cases) {
    std::ostringstream out;
    out << static_cast<ResultDataType>(c.value);
    EXPECT_EQ(out.str(), c.text);
  }
}

}  // namespace
}  // namespace API
