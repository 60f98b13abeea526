#ifndef TRELLIMOND_API_BASE_ENUMERATIONS_H_
#define TRELLIMOND_API_BASE_ENUMERATIONS_H_

// The API's general enumerations and their text conversions: time units,
// result data types, retransmission policies, link status and link types,
// and those of the multicast and mobile classes that the Python module
// converts (IGMP and MLD versions, multicast source filters, log levels).
// Each value is also a module constant named as its enumerator
// (TimeUnit_Seconds, ...). They share one header because each is a handful
// of values with one or two conversions.
//
// Conversions to text throw InvalidEnumException<E> for a number that is no
// value of E; parsers throw API::PrivateExceptions::ParseEnumException (a
// ConfigError) for a text that names no value.
//
// Thread-safety: the functions keep no state; any thread.

#include <cstdint>
#include <ostream>
#include <string>

#include "api/base/type_name.h"

namespace API {

// The underlying type is fixed so that any number a caller or a server gives
// can be held, and refused, without undefined behaviour.
enum TimeUnit : int {
  TimeUnit_Seconds = 0,
  TimeUnit_Milliseconds = 1,
  TimeUnit_Microseconds = 2,
  TimeUnit_Nanoseconds = 3,
};

enum ResultDataType : int {
  ResultDataType_Cumulative = 0,
  ResultDataType_Interval = 1,
};

enum RetransmissionPolicy : int {
  RetransmissionPolicy_Unknown = 0,
  RetransmissionPolicy_RfcSuggested = 1,
  RetransmissionPolicy_FixedTiming = 2,
};

enum LinkStatus : int {
  LinkStatus_Offline = 0,
  LinkStatus_Online = 1,
  LinkStatus_Unplugged = 2,
  LinkStatus_Unknown = 3,
};

enum LinkType : int {
  LinkType_Ethernet = 0,
  LinkType_USB = 1,
};

// The versions and filter modes of the multicast classes are stored in one
// byte: a wider number given for them keeps its low 8 bits.
enum IGMPVersion : uint8_t {
  IGMPVersion_IGMPv1 = 1,
  IGMPVersion_IGMPv2 = 2,
  IGMPVersion_IGMPv3 = 3,
};

enum MLDVersion : uint8_t {
  MLDVersion_MLDv1 = 1,
  MLDVersion_MLDv2 = 2,
};

enum MulticastSourceFilter : uint8_t {
  MulticastSourceFilter_Exclude = 0,
  MulticastSourceFilter_Include = 1,
};

// The log levels of a mobile agent.
enum LogLevel : int {
  LogLevel_Debug = 0,
  LogLevel_Info = 1,
  LogLevel_Warning = 2,
  LogLevel_Error = 3,
  LogLevel_Critical = 4,
};

/// The symbol of a time unit.
///
/// :param unit: a TimeUnit_* constant
/// :return: "s", "ms", "us" or "ns"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::TimeUnit>: ..." for a
///     number that is no value
std::string ConvertTimeUnitToString(TimeUnit unit);

/// The time unit of a symbol.
///
/// :param text: exactly "s", "ms", "us" or "ns" (case counts, no blanks)
/// :return: the TimeUnit_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: Failed to parse TimeUnit:
///     <text>. Valid units are: s, ms, us and ns." otherwise
TimeUnit ParseTimeUnitFromString(const std::string& text);

/// The length of one time unit in nanoseconds.
///
/// :param unit: a TimeUnit_* constant
/// :return: 1000000000, 1000000, 1000 or 1
/// :rtype: int
/// :raises RuntimeError: "API::InvalidEnumException<API::TimeUnit>: ..." for a
///     number that is no value
int64_t ToNanoseconds(TimeUnit unit);

// Writes "Cumulative", "Interval", or "ResultDataType(<n>)" for any other
// number; never throws on the value.
std::ostream& operator<<(std::ostream& out, ResultDataType type);

// "Unknown", "RfcSuggested", "FixedTiming"; throws
// InvalidEnumException<RetransmissionPolicy> otherwise.
std::string ConvertRetransmissionPolicyToString(RetransmissionPolicy policy);

/// The name of a link status.
///
/// :param status: a LinkStatus_* constant
/// :return: "Offline", "Online", "Unplugged" or "Unknown"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::LinkStatus>: ..." for
///     a number that is no value
std::string ConvertLinkStatusToString(LinkStatus status);

/// The link status of a name.
///
/// :param text: "Offline", "Online", "Unplugged" or "Unknown", in any case
/// :return: the LinkStatus_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: LinkStatus: <text>"
///     otherwise
LinkStatus ParseLinkStatus(const std::string& text);

/// The name of a link type.
///
/// :param type: a LinkType_* constant
/// :return: "Ethernet" or "USB"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::LinkType>: ..." for a
///     number that is no value
std::string ConvertLinkTypeToString(LinkType type);

/// The link type of a name.
///
/// :param text: "Ethernet" or "USB", in any case
/// :return: the LinkType_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: LinkType: <text>"
///     otherwise
LinkType ParseLinkType(const std::string& text);

/// The text of an IGMP version.
///
/// :param version: an IGMPVersion_* constant; only its low 8 bits count
/// :return: "1", "2" or "3"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::IGMPVersion>: ..." for
///     a number that is no value
std::string IGMPVersionToString(IGMPVersion version);

/// The IGMP version of a text.
///
/// :param text: exactly "1", "2" or "3" (no blanks, no other form)
/// :return: the IGMPVersion_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: Not a valid IGMP version:
///     <text>" otherwise
IGMPVersion ParseIGMPVersion(const std::string& text);

/// The text of an MLD version.
///
/// :param version: an MLDVersion_* constant; only its low 8 bits count
/// :return: "1" or "2"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::MLDVersion>: ..." for
///     a number that is no value
std::string MLDVersionToString(MLDVersion version);

/// The MLD version of a text.
///
/// :param text: exactly "1" or "2" (no blanks, no other form)
/// :return: the MLDVersion_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: Not a valid MLD version:
///     <text>" otherwise
MLDVersion ParseMLDVersion(const std::string& text);

/// The name of a multicast source filter mode, as the multicast classes
/// print it.
///
/// :param filter: a MulticastSourceFilter_* constant; only its low 8 bits
///     count
/// :return: "exclude" or "include"
/// :rtype: str
/// :raises RuntimeError:
///     "API::InvalidEnumException<API::MulticastSourceFilter>: ..." for a
///     number that is no value
std::string MulticastFilterToString(MulticastSourceFilter filter);

/// The multicast source filter mode of a name.
///
/// :param text: "include" or "exclude", in any case
/// :return: the MulticastSourceFilter_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: Not a valid Multicast
///     filter: <text>" otherwise
MulticastSourceFilter ParseMulticastFilter(const std::string& text);

/// The name of a mobile agent's log level.
///
/// :param level: a LogLevel_* constant
/// :return: "Debug", "Info", "Warning", "Error" or "Critical"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::LogLevel>: ..." for a
///     number that is no value
std::string ConvertToString(LogLevel level);

/// The log level of a name.
///
/// :param text: "Debug", "Info", "Warning", "Error" or "Critical", in any
///     case
/// :return: the LogLevel_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: <text>" otherwise
LogLevel ConvertLogLevelFromString(const std::string& text);

}  // namespace API

TRELLIMOND_TYPE_NAME(API::TimeUnit, "enum API::TimeUnit")
TRELLIMOND_TYPE_NAME(API::ResultDataType, "enum API::ResultDataType")
TRELLIMOND_TYPE_NAME(API::RetransmissionPolicy, "enum API::RetransmissionPolicy")
TRELLIMOND_TYPE_NAME(API::LinkStatus, "enum API::LinkStatus")
TRELLIMOND_TYPE_NAME(API::LinkType, "enum API::LinkType")
TRELLIMOND_TYPE_NAME(API::IGMPVersion, "enum API::IGMPVersion")
TRELLIMOND_TYPE_NAME(API::MLDVersion, "enum API::MLDVersion")
TRELLIMOND_TYPE_NAME(API::MulticastSourceFilter, "enum API::MulticastSourceFilter")
TRELLIMOND_TYPE_NAME(API::LogLevel, "enum API::LogLevel")

#endif  // TRELLIMOND_API_BASE_ENUMERATIONS_H_
