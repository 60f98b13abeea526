/*
 * Maps each exception's private name to a message format and fills that format with the info text.
 * The catalogue is built from kFormats on first use and afterwards only read.
 * FormatExceptionMessage looks up the private name, falling back to the name itself. It then
 * substitutes the info for "%s", appends the info after ". Info: ", or, when there is no info,
 * strips the placeholders.
 */
#include "api/base/exception_message_catalogue.h"

#include <utility>

#include "api/base/static_tables.h"
#include "rpc/util.h"

namespace API {

namespace {

// These are the marker that the info replaces, the text joining the info to a format that has no
// marker, and what a marker reads when there is no info.
constexpr const char kPlaceholder[] = "%s";
constexpr const char kInfoSeparator[] = ". Info: ";
constexpr const char kNullInfo[] = "(null)";

// Key and format of every entry, in the order of insertion. Unrefreshable,
// ScheduleNotRunning and ScheduleAlreadyRunning have no exception class; they
// are looked up by name.
constexpr std::pair<const char*, const char*> kFormats[] = {
      {"TechnicalError", "Technical error: %s"},
      {"DomainError", "Domain error: %s"},
      {"ConfigError", "Config error: %s"},
      {"InitializationError", "Initialization error: %s"},
      {"InProgressError", "In Progress error: %s"},
      {"AddressResolutionFailed", "Address resolution failed: %s"},
      {"DHCPFailed", "DHCP failed: %s"},
      {"RouterRequired", "A router is required to reach %s"},
      {"RouterSolicitationFailed", "Router solicitation failed"},
      {"TCPAlreadyConnected", "TCP connection already exists"},
      {"TCPConnectionRefused", "TCP connection refused"},
      {"TCPConnectionTimout", "TCP connection attempt timed out"},
      {"TCPConnectionResetByPeer", "TCP connection was reset by peer"},
      {"TCPConnectionAborted", "TCP connection was aborted"},
      {"PortNumberAlreadyUsed", "Port number already in use: %s"},
      {"BadIPAddress", "Bad IP address: %s"},
      {"BadIPv4Address", "Bad IPv4 address: %s"},
      {"BadIPv6Address", "Bad IPv6 address: %s"},
      {"BadMACAddress", "Bad MAC address: %s"},
      {"IncompleteConfig", "Incomplete config: %s"},
      {"InvalidConfig", "Invalid config: %s"},
      {"UnsupportedConfig", "Unsupported config: %s"},
      {"NotAllowed", "Not allowed: %s"},
      {"ProtocolInUse", "Not allowed: Protocol %s is in use"},
      {"SessionAlreadyExists", "Session already exists"},
      {"ConfigAttemptedDuringRun", "Config attempted during run"},
      {"HTTPRestartNotAllowed", "HTTP restart is not allowed"},
      {"DuplicateAddressDetected", "Duplicate address detected: %s"},
      {"SessionUnavailable", "Session is not available: %s"},
      {"InvalidWindowScaleFactor", "Invalid TCP receive window scale factor: %s"},
      {"InvalidRequestSize", "Invalid request size. Minimum request size is %s."},
      {"InvalidRequestURI", "Invalid request URI: %s"},
      {"InvalidPortNumber", "Invalid port number %s"},
      {"InvalidCongestionAvoider", "Invalid TCP congestion avoidance algorithm: %s"},
      {"InvalidRangeBoundaries", "Invalid range boundaries."},
      {"BadFilter", "Bad filter: %s"},
      {"UnsupportedRxCounter", "Unsupported RX Counter: %s"},
      {"FrameSizeExceedsMDL", "Frame size exceeds MDL of %s"},
      {"FrameTooSmall", "Frame too small: %s"},
      {"BadFrameLength", "Bad frame length: %s"},
      {"InvalidDestination", "Invalid destination: %s"},
      {"MaxVLANCountExceeded", "Too many VLAN tags. Maximum allowed number of VLAN tags is %s."},
      {"PPPoEDiscoveryTimeout", "PPPoE discovery timed out"},
      {"PPPoEServiceNameError", "PPPoE service name error: %s"},
      {"UnknownMobileDevice", "No mobile device known by the identifier %s"},
      {"OnlyOneFrameAllowed", "Only one frame per stream is supported on a mobile device"},
      {"DeviceAlreadyLocked", "Mobile device already locked by %s"},
      {"DeviceNotLocked", "Mobile device not locked"},
      {"DeviceUnavailable", "Mobile Device is unavailable, check if it is registered"},
      {"MaxNumberOfDevicesLocked", "Maximum number of devices locked already"},
      {"UnsupportedOSError", "Unsupported OS on device: %s"},
      {"SystemError", "System error: %s"},
      {"TrellimondServerUnreachable", "Failed to connect with the Trellimond server: %s"},
      {"AssemblariumUnreachable", "Failed to connect with the Assemblarium: %s"},
      {"TrellimondServerIncompatible",
       "Trellimond server 1.x is not compatible with 2.x client. Please update your server to 2.x."},
      {"UnsupportedFeature", "Feature not supported by Trellimond server: %s"},
      {"ResponseTimeout", "Timeout exceeded while waiting for client response: %s"},
      {"NotImplemented", "Not implemented: %s"},
      {"BadCastException", "BadCastException: %s"},
      {"UnknownTrellimondInterface", "Trellimond interface not found: %s"},
      {"Layer2NotSet", "Layer 2 not set: %s"},
      {"Layer2EthIINotSet", "Layer 2 set, but is not EthII"},
      {"Layer2AlreadySet", "Layer 2 already set: %s"},
      {"Layer3NotSet", "Layer 3 not set: %s"},
      {"Layer3AlreadySet", "Layer 3 already set: %s"},
      {"InvalidArgumentException", "Invalid argument: %s"},
      {"InvalidActionForState", "Invalid action for state: %s"},
      {"NullPointerException", "NullPointerException: %s"},
      {"OutOfRange", "Value outside of allowed range: %s"},
      {"ParseEnumException", "Failed to parse enum string: %s"},
      {"CounterUnavailable", "The counter %s is unavailable"},
      {"Unrefreshable", "This object cannot be refreshed"},
      {"ScheduleNotPrepared", "You must prepare the ScheduleGroup before trying to start it"},
      {"ScheduleNotRunning", "ScheduleGroup is not scheduled at the moment and can't thus be stopped"},
      {"ScheduleAlreadyRunning", "ScheduleGroup is already running, can't add a scheduleObject"},
};

}  // namespace

const ExceptionMessageCatalogue& ExceptionMessageCatalogue::Instance() {
  // Allocated once and never deleted, so the catalogue outlives static destruction and messages
  // composed during shutdown still find it; a function-local static is initialized only once, even
  // when several threads make the first call at the same time.
  static const ExceptionMessageCatalogue* const catalogue = new ExceptionMessageCatalogue;
  return *catalogue;
}

ExceptionMessageCatalogue::ExceptionMessageCatalogue() {
  // Copies every pair of kFormats into formats_ so that lookups search by key.
  for (const auto& [key, format] : kFormats) formats_.emplace(key, format);
}

std::string ExceptionMessageCatalogue::Lookup(const std::string& key) const {
  // An unknown key is its own format: "Foo" yields "Foo", which an info of "x" later turns into
  // "Foo. Info: x".
  const auto entry = formats_.find(key);
  return entry == formats_.end() ? key : entry->second;
}

// Takes the private name as the lookup key and the info text as given to the exception; the result
// becomes the fullText that what() returns.
std::string FormatExceptionMessage(const std::string& private_name, const std::string& info) {
  std::string message = ExceptionMessageCatalogue::Instance().Lookup(private_name);
  if (!info.empty()) {
    // A format without "%s" keeps its text and gets the info appended: "RouterSolicitationFailed"
    // with info "x" gives "Router solicitation failed. Info: x".
    if (message.find(kPlaceholder) == std::string::npos) return message.append(kInfoSeparator).append(info);
    // ReplaceAll resumes behind each inserted copy, so a "%s" inside the
    // info stays as it is.
    Quorvane::Util::ReplaceAll(message, kPlaceholder, info);
    // Every "%s" is replaced, so "ConfigError" with info "bad value" gives "Config error: bad
    // value".
    return message;
  }
  // Without info, occurrences of infoPlaceholder are removed first, and only the "%s" markers left
  // after that read "(null)"; a format with no marker, such as "TCP connection refused", comes
  // back unchanged.
  Quorvane::Util::ReplaceAll(message, std::string(infoPlaceholder), std::string());
  Quorvane::Util::ReplaceAll(message, kPlaceholder, kNullInfo);
  return message;
}

}  // namespace API
