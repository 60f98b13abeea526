#ifndef TRELLIMOND_API_BASE_ENUMERATIONS_H_
#define TRELLIMOND_API_BASE_ENUMERATIONS_H_

// The API's general enumerations and their text conversions: time units,
// result data types, retransmission policies, link status and link types.
// Each value is also a module constant named as its enumerator
// (TimeUnit_Seconds, ...). They share one header because each is a handful
// of values with one or two conversions.
//
// Conversions to text throw InvalidEnumException<E> for a number that is no
// value of E; parsers throw API::PrivateExceptions::ParseEnumException (a
// ConfigError) for a text that names no value.
//
// Thread-safety: the functions keep no state; any thread.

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

// "s", "ms", "us", "ns"; throws InvalidEnumException<TimeUnit> otherwise.
std::string ConvertTimeUnitToString(TimeUnit unit);

// Exactly "s", "ms", "us" or "ns" (case-sensitive, no trimming); throws
// ParseEnumException "Failed to parse TimeUnit: <text>. Valid units are: s,
// ms, us and ns." otherwise.
TimeUnit ParseTimeUnitFromString(const std::string& text);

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

}  // namespace API

TRELLIMOND_TYPE_NAME(API::TimeUnit, "enum API::TimeUnit")
TRELLIMOND_TYPE_NAME(API::ResultDataType, "enum API::ResultDataType")
TRELLIMOND_TYPE_NAME(API::RetransmissionPolicy, "enum API::RetransmissionPolicy")
TRELLIMOND_TYPE_NAME(API::LinkStatus, "enum API::LinkStatus")
TRELLIMOND_TYPE_NAME(API::LinkType, "enum API::LinkType")

#endif  // TRELLIMOND_API_BASE_ENUMERATIONS_H_
