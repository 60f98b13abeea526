#ifndef QUORVANE_RPC_REMOTE_ERRORS_H_
#define QUORVANE_RPC_REMOTE_ERRORS_H_

// The remote error classes of the server's error vocabulary, shared with the
// servers: Quorvane::Communication::<Name>. Each constructor appends the
// class's own name after its base's, so a BadIPv4Address lists
// "DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address": the names a
// server sends in its error record for the same fault. A remote error table
// is keyed with these names.
//
// Thread-safety: value types.

#include <string>
#include <utility>

#include "rpc/communication_exception.h"

// The fifty-two classes, each with its direct base, bases first.
#define QUORVANE_REMOTE_ERRORS(X)                  \
  X(TechnicalError, Exception)                     \
  X(DomainError, Exception)                        \
  X(ConfigError, DomainError)                      \
  X(InitializationError, DomainError)              \
  X(InProgressError, DomainError)                  \
  X(TCPConnectionResetByPeer, DomainError)         \
  X(TCPConnectionAborted, DomainError)             \
  X(AddressResolutionFailed, InitializationError)  \
  X(DHCPFailed, InitializationError)               \
  X(RouterRequired, InitializationError)           \
  X(RouterSolicitationFailed, InitializationError) \
  X(TCPAlreadyConnected, InitializationError)      \
  X(TCPConnectionRefused, InitializationError)     \
  X(TCPConnectionTimout, InitializationError)      \
  X(PPPoEDiscoveryTimeout, InitializationError)    \
  X(ConfigAttemptedDuringRun, InProgressError)     \
  X(PortNumberAlreadyUsed, ConfigError)            \
  X(BadIPAddress, ConfigError)                     \
  X(BadIPv4Address, BadIPAddress)                  \
  X(BadIPv6Address, BadIPAddress)                  \
  X(BadMACAddress, ConfigError)                    \
  X(IncompleteConfig, ConfigError)                 \
  X(InvalidConfig, ConfigError)                    \
  X(UnsupportedConfig, ConfigError)                \
  X(NotAllowed, ConfigError)                       \
  X(ProtocolInUse, ConfigError)                    \
  X(SessionAlreadyExists, ConfigError)             \
  X(HTTPRestartNotAllowed, ConfigError)            \
  X(DuplicateAddressDetected, ConfigError)         \
  X(SessionUnavailable, ConfigError)               \
  X(InvalidWindowScaleFactor, ConfigError)         \
  X(InvalidRequestSize, ConfigError)               \
  X(InvalidRequestURI, ConfigError)                \
  X(InvalidPortNumber, ConfigError)                \
  X(InvalidCongestionAvoider, ConfigError)         \
  X(InvalidRangeBoundaries, ConfigError)           \
  X(BadFilter, ConfigError)                        \
  X(UnsupportedRxCounter, ConfigError)             \
  X(FrameSizeExceedsMDL, ConfigError)              \
  X(FrameTooSmall, ConfigError)                    \
  X(BadFrameLength, ConfigError)                   \
  X(InvalidDestination, ConfigError)               \
  X(MaxVLANCountExceeded, ConfigError)             \
  X(PPPoEServiceNameError, ConfigError)            \
  X(UnknownMobileDevice, ConfigError)              \
  X(OnlyOneFrameAllowed, ConfigError)              \
  X(DeviceAlreadyLocked, ConfigError)              \
  X(DeviceNotLocked, ConfigError)                  \
  X(DeviceUnavailable, ConfigError)                \
  X(MaxNumberOfDevicesLocked, ConfigError)         \
  X(UnsupportedOSError, ConfigError)               \
  X(SystemError, ConfigError)

namespace Quorvane {
namespace Communication {

// Without a message, or with the message the error carries (as a server
// sends it: for a value the library refuses itself, that value).
#define QUORVANE_DECLARE_REMOTE_ERROR(Name, Base)                                                  \
  class Name : public Base {                                                                       \
   public:                                                                                         \
    Name() { appendTypeName(#Name); }                                                              \
    explicit Name(std::string message) : Base(std::move(message)) { appendTypeName(#Name); }       \
  };
QUORVANE_REMOTE_ERRORS(QUORVANE_DECLARE_REMOTE_ERROR)
#undef QUORVANE_DECLARE_REMOTE_ERROR

}  // namespace Communication
}  // namespace Quorvane

#endif  // QUORVANE_RPC_REMOTE_ERRORS_H_
