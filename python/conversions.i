// The conversion functions: enumeration values to texts and
// back, the nanoseconds of a time unit, and Demangle. Each forwards to the
// API; the parameter types are spelled as scripts see them in error texts
// ('API::LinkStatus', 'std::string', 'std::string const &', ...). Functions
// that the API declares in api/base and api/schedule carry their doc comments
// there; the others carry them here.
// Enumerations cross as Python ints: they are declared opaque in
// declarations.i, so that SWIG converts them as ints without a second set
// of constants.

%{
#include "api/base/enumerations.h"
#include "api/schedule/schedule_group_status.h"
#include "api/server/physical_interface_type.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "rpc/util.h"

// The counter type's conversion is a static member in the API and a free
// function in the module.
static std::string ConvertCounterType(API::TrellimondPortResultRxData::CounterType type) {
  return API::TrellimondPortResultRxData::ConvertCounterType(type);
}

// REQUIRES: `type_name` is not null (the check typemap below refuses None).
static std::string Demangle(const char* type_name) { return Quorvane::Util::Demangle(type_name); }
%}

// The counter type is nested in a class that a later part declares.
%apply int { API::TrellimondPortResultRxData::CounterType };

// None converts to a null text, which Demangle cannot take: it is refused
// like any other object that is no text.
%typemap(check, noblock=1) char const *demangled_type_name {
  if (!$1) {
    %argument_fail(SWIG_TypeError, "$type", $symname, $argnum);
  }
}

namespace API {

std::string ConvertLinkStatusToString(LinkStatus status);
LinkStatus ParseLinkStatus(std::string text);
std::string ConvertLinkTypeToString(LinkType type);
LinkType ParseLinkType(std::string text);
/// The text of a kind of physical interface.
///
/// :param type: a PhysicalInterfaceType_* constant
/// :return: "trunk", "nontrunk" or "usb"
/// :rtype: str
/// :raises RuntimeError: "API::InvalidEnumException<API::PhysicalInterfaceType>:
///     ..." for a number that is no value
std::string ConvertPhysicalInterfaceTypeToString(PhysicalInterfaceType type);
/// The kind of physical interface of a text.
///
/// :param text: "trunk", "nontrunk" or "usb", in any case
/// :return: the PhysicalInterfaceType_* value
/// :rtype: int
/// :raises ConfigError: "Failed to parse enum string: PhysicalInterfaceType:
///     <text>" otherwise
PhysicalInterfaceType ParsePhysicalInterfaceType(std::string const& text);
std::string IGMPVersionToString(IGMPVersion version);
IGMPVersion ParseIGMPVersion(std::string const& text);
std::string MLDVersionToString(MLDVersion version);
MLDVersion ParseMLDVersion(std::string const& text);
std::string MulticastFilterToString(MulticastSourceFilter filter);
MulticastSourceFilter ParseMulticastFilter(std::string const& text);
std::string ConvertTimeUnitToString(TimeUnit unit);
TimeUnit ParseTimeUnitFromString(std::string const& text);
int64_t ToNanoseconds(TimeUnit unit);
std::string ConvertToString(LogLevel level);
LogLevel ConvertLogLevelFromString(std::string const& text);
std::string ConvertScheduleGroupStatusToString(ScheduleGroupStatus status);

}  // namespace API

/// The name of a kind of receive counter of a port's results.
///
/// :param type: a TrellimondPortResultRxData_CounterType_* constant
/// :return: "RxBroadcast", "RxUnicast" or "RxAll"; "UNKNOWN" for any other
///     number
/// :rtype: str
std::string ConvertCounterType(API::TrellimondPortResultRxData::CounterType type);
/// A C++ type name without its leading keyword: the text after the first
/// blank ("class API::Stream" gives "API::Stream"), or the whole text when it
/// has no blank.
///
/// :param demangled_type_name: the type name, such as "class API::Stream"
/// :return: the name without the keyword
/// :rtype: str
std::string Demangle(char const* demangled_type_name);
