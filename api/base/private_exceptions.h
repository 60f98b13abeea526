#ifndef TRELLIMOND_API_BASE_PRIVATE_EXCEPTIONS_H_
#define TRELLIMOND_API_BASE_PRIVATE_EXCEPTIONS_H_

// The concrete kinds of API error, API::PrivateExceptions::<Name>. Each sets
// only its private name (the key of its catalogue message) and keeps the
// public name of its nearest public base, so callers catch it as that base:
// a BadIPv4Address is caught as ConfigError, says "ConfigError" as its public
// name and "Bad IPv4 address: <info>" as its message.
//
// Thread-safety: value types, as API::Exception.

#include "api/base/exception.h"

// The fifty-two private classes, each with its direct base (a public class
// of namespace API, or BadIPAddress), bases first.
#define TRELLIMOND_API_PRIVATE_EXCEPTIONS(X)    \
  X(BadIPAddress, ConfigError)                  \
  X(BadIPv4Address, BadIPAddress)               \
  X(BadIPv6Address, BadIPAddress)               \
  X(BadMACAddress, ConfigError)                 \
  X(IncompleteConfig, ConfigError)              \
  X(InvalidConfig, ConfigError)                 \
  X(UnsupportedConfig, ConfigError)             \
  X(NotAllowed, ConfigError)                    \
  X(ProtocolInUse, ConfigError)                 \
  X(SessionAlreadyExists, ConfigError)          \
  X(ConfigAttemptedDuringRun, InProgressError)  \
  X(HTTPRestartNotAllowed, ConfigError)         \
  X(DuplicateAddressDetected, ConfigError)      \
  X(SessionUnavailable, ConfigError)            \
  X(InvalidWindowScaleFactor, ConfigError)      \
  X(InvalidRequestSize, ConfigError)            \
  X(InvalidRequestURI, ConfigError)             \
  X(InvalidPortNumber, ConfigError)             \
  X(InvalidCongestionAvoider, ConfigError)      \
  X(InvalidRangeBoundaries, ConfigError)        \
  X(BadFilter, ConfigError)                     \
  X(UnsupportedRxCounter, ConfigError)          \
  X(FrameSizeExceedsMDL, ConfigError)           \
  X(FrameTooSmall, ConfigError)                 \
  X(BadFrameLength, ConfigError)                \
  X(InvalidDestination, ConfigError)            \
  X(MaxVLANCountExceeded, ConfigError)          \
  X(PPPoEDiscoveryTimeout, InitializationError) \
  X(PPPoEServiceNameError, ConfigError)         \
  X(UnknownMobileDevice, ConfigError)           \
  X(OnlyOneFrameAllowed, ConfigError)           \
  X(DeviceAlreadyLocked, ConfigError)           \
  X(DeviceNotLocked, ConfigError)               \
  X(DeviceUnavailable, ConfigError)             \
  X(MaxNumberOfDevicesLocked, ConfigError)      \
  X(UnsupportedOSError, ConfigError)            \
  X(SystemError, ConfigError)                   \
  X(NotImplemented, TechnicalError)             \
  X(BadCastException, TechnicalError)           \
  X(UnknownTrellimondInterface, ConfigError)    \
  X(Layer2NotSet, ConfigError)                  \
  X(Layer2EthIINotSet, ConfigError)             \
  X(Layer2AlreadySet, ConfigError)              \
  X(Layer3NotSet, ConfigError)                  \
  X(Layer3AlreadySet, ConfigError)              \
  X(InvalidArgumentException, ConfigError)      \
  X(InvalidActionForState, ConfigError)         \
  X(NullPointerException, ConfigError)          \
  X(OutOfRange, ConfigError)                    \
  X(ParseEnumException, ConfigError)            \
  X(CounterUnavailable, DomainError)            \
  X(ScheduleNotPrepared, ConfigError)

namespace API {
namespace PrivateExceptions {

#define TRELLIMOND_DECLARE_PRIVATE_EXCEPTION(Name, Base) \
  TRELLIMOND_API_EXCEPTION_CLASS(Name, Base, setPrivateName)
TRELLIMOND_API_PRIVATE_EXCEPTIONS(TRELLIMOND_DECLARE_PRIVATE_EXCEPTION)
#undef TRELLIMOND_DECLARE_PRIVATE_EXCEPTION

}  // namespace PrivateExceptions
}  // namespace API

#endif  // TRELLIMOND_API_BASE_PRIVATE_EXCEPTIONS_H_
