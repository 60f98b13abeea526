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

// "s", "ms", "us", "ns"; throws InvalidEnumException<TimeUnit> otherwise.
std::string ConvertTimeUnitToString(TimeUnit unit);

// Exactly "s", "ms", "us" or "ns" (case-sensitive, no trimming); throws
// ParseEnumException "Failed to parse TimeUnit: <text>. Valid units are: s,
// ms, us and ns." otherwise.
TimeUnit ParseTimeUnitFromString(const std::string& text);

// The nanoseconds in one `unit`: 1000000000, 1000000, 1000, 1; throws
// InvalidEnumException<TimeUnit> for any other number.
int64_t ToNanoseconds(TimeUnit unit);

// Writes "Cumulative", "Interval", or "ResultDataType(<n>)" for any other
// number; never throws on the value.
std::ostream& operator<<(std::ostream& out, ResultDataType type);

// "Unknown", "RfcSuggested", "FixedTiming"; throws
// InvalidEnumException<RetransmissionPolicy> otherwise.
std::string ConvertRetransmissionPolicyToString(RetransmissionPolicy policy);

// "Offline", "Online", "Unplugged", "Unknown"; throws
// InvalidEnumException<LinkStatus> otherwise.
std::string ConvertLinkStatusToString(LinkStatus status);

// The status whose name equals `text` regardless of case; throws
// ParseEnumException "LinkStatus: <text>" otherwise.
LinkStatus ParseLinkStatus(const std::string& text);

// "Ethernet", "USB"; throws InvalidEnumException<LinkType> otherwise.
std::string ConvertLinkTypeToString(LinkType type);

// The type whose name equals `text` regardless of case; throws
// ParseEnumException "LinkType: <text>" otherwise.
LinkType ParseLinkType(const std::string& text);

// "1", "2", "3" (the library's constant texts kIgmpVersionTexts); throws
// InvalidEnumException<IGMPVersion> otherwise.
std::string IGMPVersionToString(IGMPVersion version);

// Exactly "1", "2" or "3" (no trimming, no other form); throws
// ParseEnumException "Not a valid IGMP version: <text>" otherwise.
IGMPVersion ParseIGMPVersion(const std::string& text);

// "1", "2" (kMldVersionTexts); throws InvalidEnumException<MLDVersion>
// otherwise.
std::string MLDVersionToString(MLDVersion version);

// Exactly "1" or "2"; throws ParseEnumException "Not a valid MLD version:
// <text>" otherwise.
MLDVersion ParseMLDVersion(const std::string& text);

// "exclude", "include" (kMulticastSourceFilterNames, the texts the multicast
// classes use too); throws InvalidEnumException<MulticastSourceFilter>
// otherwise.
std::string MulticastFilterToString(MulticastSourceFilter filter);

// `text` lower-cased, compared with "include" first, then "exclude"; throws
// ParseEnumException "Not a valid Multicast filter: <text>" (the text as
// given) otherwise.
MulticastSourceFilter ParseMulticastFilter(const std::string& text);

// "Debug", "Info", "Warning", "Error", "Critical"; throws
// InvalidEnumException<LogLevel> otherwise.
std::string ConvertToString(LogLevel level);

// The level whose name equals `text` regardless of case; throws
// ParseEnumException with the text as given as its info otherwise.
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
