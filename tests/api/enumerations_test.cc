/*
 * Tests the enumeration helpers. Values convert to texts, and numbers outside an enumeration throw
 * an error that can be caught both as RemoteException and as the typed InvalidEnumException. Texts
 * parse back to values, and unknown texts throw a ParseEnumException whose public name is
 * ConfigError. The tests also cover each time unit's factor to nanoseconds and how ResultDataType
 * is written to a stream.
 */
#include "api/base/enumerations.h"

#include <gtest/gtest.h>

#include <cstdint>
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
  // Each case wraps its call in a function, so conversions of different enumeration types share
  // one table.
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
      {[] { return IGMPVersionToString(IGMPVersion_IGMPv1); }, "1"},
      {[] { return IGMPVersionToString(IGMPVersion_IGMPv3); }, "3"},
      {[] { return IGMPVersionToString(static_cast<IGMPVersion>(258)); }, "2"},  // low 8 bits
      {[] { return MLDVersionToString(MLDVersion_MLDv2); }, "2"},
      {[] { return MulticastFilterToString(MulticastSourceFilter_Exclude); }, "exclude"},
      {[] { return MulticastFilterToString(MulticastSourceFilter_Include); }, "include"},
      {[] { return ConvertToString(LogLevel_Debug); }, "Debug"},
      {[] { return ConvertToString(LogLevel_Warning); }, "Warning"},
      {[] { return ConvertToString(LogLevel_Critical); }, "Critical"},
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
  // Each message is the server text "localhost", the exception name and the qualified type with
  // the number, separated by tabs. Negative numbers keep their sign, for example "API::TimeUnit:
  // -1".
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
      {[] { ToNanoseconds(static_cast<TimeUnit>(4)); }, "localhost\tInvalidEnumException\tAPI::TimeUnit: 4"},
      {[] { ToNanoseconds(static_cast<TimeUnit>(-1)); }, "localhost\tInvalidEnumException\tAPI::TimeUnit: -1"},
      {[] { IGMPVersionToString(static_cast<IGMPVersion>(0)); },
       "localhost\tInvalidEnumException\tAPI::IGMPVersion: 0"},
      {[] { IGMPVersionToString(static_cast<IGMPVersion>(4)); },
       "localhost\tInvalidEnumException\tAPI::IGMPVersion: 4"},
      {[] { MLDVersionToString(static_cast<MLDVersion>(3)); },
       "localhost\tInvalidEnumException\tAPI::MLDVersion: 3"},
      {[] { MulticastFilterToString(static_cast<MulticastSourceFilter>(255)); },
       "localhost\tInvalidEnumException\tAPI::MulticastSourceFilter: 255"},
      {[] { ConvertToString(static_cast<LogLevel>(5)); }, "localhost\tInvalidEnumException\tAPI::LogLevel: 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The error is caught as RemoteException, and its text must match exactly, server and tabs
    // included.
    const auto error = catchAs<RemoteException>(c.convert);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what(), std::string(c.what));
  }
  // The same kind of error can also be caught as the InvalidEnumException of its own enumeration
  // type.
  EXPECT_TRUE(catchAs<InvalidEnumException<LinkType>>([] { ConvertLinkTypeToString(static_cast<LinkType>(2)); }));
}

TEST(Enumerations, TextsParseToTheirValues) {
  struct Case {
    // int64_t holds both the enumeration values and the nanosecond factors compared below.
    std::function<int64_t()> parse;
    int64_t value;
  };
  // Time units must match exactly in lowercase. Link status, link type, multicast filter and log
  // level texts match in any letter case.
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
      {[] { return ToNanoseconds(TimeUnit_Seconds); }, 1000000000},
      {[] { return ToNanoseconds(TimeUnit_Milliseconds); }, 1000000},
      {[] { return ToNanoseconds(TimeUnit_Microseconds); }, 1000},
      {[] { return ToNanoseconds(TimeUnit_Nanoseconds); }, 1},
      {[] { return ParseIGMPVersion("1"); }, IGMPVersion_IGMPv1},
      {[] { return ParseIGMPVersion("3"); }, IGMPVersion_IGMPv3},
      {[] { return ParseMLDVersion("2"); }, MLDVersion_MLDv2},
      {[] { return ParseMulticastFilter("Include"); }, MulticastSourceFilter_Include},
      {[] { return ParseMulticastFilter("EXCLUDE"); }, MulticastSourceFilter_Exclude},
      {[] { return ConvertLogLevelFromString("WARNING"); }, LogLevel_Warning},
      {[] { return ConvertLogLevelFromString("critical"); }, LogLevel_Critical},
      {[] { return ConvertLogLevelFromString("dEbUg"); }, LogLevel_Debug},
  };
  // The index labels each failure, because the cases carry no text of their own.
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
  // Nothing is trimmed: a leading space or an empty text fails. Each parser writes its own info,
  // and the log level parser's info is just the text that failed.
  const Case cases[] = {
      {[] { ParseTimeUnitFromString("MS"); }, "Failed to parse TimeUnit: MS. Valid units are: s, ms, us and ns."},
      {[] { ParseTimeUnitFromString(" s"); }, "Failed to parse TimeUnit:  s. Valid units are: s, ms, us and ns."},
      {[] { ParseTimeUnitFromString(""); }, "Failed to parse TimeUnit: . Valid units are: s, ms, us and ns."},
      {[] { ParseLinkStatus("Up"); }, "LinkStatus: Up"},
      {[] { ParseLinkStatus(" online"); }, "LinkStatus:  online"},
      {[] { ParseLinkType("wifi"); }, "LinkType: wifi"},
      {[] { ParseIGMPVersion("v2"); }, "Not a valid IGMP version: v2"},
      {[] { ParseIGMPVersion(" 2"); }, "Not a valid IGMP version:  2"},
      {[] { ParseIGMPVersion(""); }, "Not a valid IGMP version: "},
      {[] { ParseMLDVersion("3"); }, "Not a valid MLD version: 3"},
      {[] { ParseMulticastFilter("Includes"); }, "Not a valid Multicast filter: Includes"},
      {[] { ConvertLogLevelFromString("Warn"); }, "Warn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    const auto error = catchAs<PrivateExceptions::ParseEnumException>(c.parse);
    ASSERT_TRUE(error);
    // Every parse failure is published as ConfigError.
    EXPECT_EQ(error->getPublicName(), "ConfigError");
    EXPECT_EQ(error->getInfo(), c.info);
    // The message is a fixed prefix followed by the info.
    EXPECT_EQ(error->getMessage(), std::string("Failed to parse enum string: ") + c.info);
  }
}

TEST(Enumerations, ResultDataTypeWritesItsNameOrItsNumber) {
  struct Case {
    int value;
    const char* text;
  };
  // Values without a name, negative ones included, are written as the type name with the number in
  // brackets.
  const Case cases[] = {{0, "Cumulative"}, {1, "Interval"}, {7, "ResultDataType(7)"}, {-2, "ResultDataType(-2)"}};
  for (const Case& c : cases) {
    std::ostringstream out;
    out << static_cast<ResultDataType>(c.value);
    EXPECT_EQ(out.str(), c.text);
  }
}

}  // namespace
}  // namespace API
