/*
 * Checks every private exception class. Each must derive from its listed base and be caught as its
 * public class. Each reports the public class's name while keeping its own name as the message,
 * and carries the given info. A macro-built table drives one loop that exercises both the default
 * constructor and the info constructor per class. A second test pins the human-readable what()
 * texts of a few classes.
 */
#include "api/base/private_exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "api/base/exception_message_catalogue.h"

namespace API {
namespace {

// One private class: its name, its direct base, the public class whose name
// it carries (and as which it is caught), and how to throw it.
struct PrivateCase {
  // Class name, which MessageGet must return.
  const char* name;
  // Name that getPublicName must return.
  const char* public_name;
  // Computed at compile time. std::is_base_of_v also holds through intermediate bases.
  bool derives_from_base;
  // An empty info selects the default constructor; any other info selects the constructor taking
  // it.
  std::function<void(const std::string&)> throw_with_info;
  // True only when a default-constructed instance lands in the handler for the public class.
  // Anything else is swallowed and gives false.
  std::function<bool()> caught_as_public;
};

// Stringizes the type and public names and fills every field from the three arguments. Base is
// only used in the derivation check.
#define PRIVATE_CASE(Type, Base, Public)                                          \
  PrivateCase {                                                                   \
    #Type, #Public, std::is_base_of_v<Base, PrivateExceptions::Type>,             \
        [](const std::string& info) {                                             \
          if (info.empty()) throw PrivateExceptions::Type();                      \
          throw PrivateExceptions::Type(info);                                    \
        },                                                                        \
        [] {                                                                      \
          try {                                                                   \
            throw PrivateExceptions::Type();                                      \
          } catch (const Public&) {                                               \
            return true;                                                          \
          } catch (...) {                                                         \
          }                                                                       \
          return false;                                                           \
        }                                                                         \
  }

TEST(PrivateExceptions, EveryClassSetsOnlyItsPrivateName) {
  // Most classes are ConfigErrors. ConfigAttemptedDuringRun, PPPoEDiscoveryTimeout,
  // NotImplemented, BadCastException and CounterUnavailable use other public classes. The two
  // address variants sit under BadIPAddress yet still answer to ConfigError.
  const PrivateCase cases[] = {
      PRIVATE_CASE(BadIPAddress, ConfigError, ConfigError),
      PRIVATE_CASE(BadIPv4Address, PrivateExceptions::BadIPAddress, ConfigError),
      PRIVATE_CASE(BadIPv6Address, PrivateExceptions::BadIPAddress, ConfigError),
      PRIVATE_CASE(BadMACAddress, ConfigError, ConfigError),
      PRIVATE_CASE(IncompleteConfig, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidConfig, ConfigError, ConfigError),
      PRIVATE_CASE(UnsupportedConfig, ConfigError, ConfigError),
      PRIVATE_CASE(NotAllowed, ConfigError, ConfigError),
      PRIVATE_CASE(ProtocolInUse, ConfigError, ConfigError),
      PRIVATE_CASE(SessionAlreadyExists, ConfigError, ConfigError),
      PRIVATE_CASE(ConfigAttemptedDuringRun, InProgressError, InProgressError),
      PRIVATE_CASE(HTTPRestartNotAllowed, ConfigError, ConfigError),
      PRIVATE_CASE(DuplicateAddressDetected, ConfigError, ConfigError),
      PRIVATE_CASE(SessionUnavailable, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidWindowScaleFactor, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidRequestSize, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidRequestURI, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidPortNumber, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidCongestionAvoider, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidRangeBoundaries, ConfigError, ConfigError),
      PRIVATE_CASE(BadFilter, ConfigError, ConfigError),
      PRIVATE_CASE(UnsupportedRxCounter, ConfigError, ConfigError),
      PRIVATE_CASE(FrameSizeExceedsMDL, ConfigError, ConfigError),
      PRIVATE_CASE(FrameTooSmall, ConfigError, ConfigError),
      PRIVATE_CASE(BadFrameLength, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidDestination, ConfigError, ConfigError),
      PRIVATE_CASE(MaxVLANCountExceeded, ConfigError, ConfigError),
      PRIVATE_CASE(PPPoEDiscoveryTimeout, InitializationError, InitializationError),
      PRIVATE_CASE(PPPoEServiceNameError, ConfigError, ConfigError),
      PRIVATE_CASE(UnknownMobileDevice, ConfigError, ConfigError),
      PRIVATE_CASE(OnlyOneFrameAllowed, ConfigError, ConfigError),
      PRIVATE_CASE(DeviceAlreadyLocked, ConfigError, ConfigError),
      PRIVATE_CASE(DeviceNotLocked, ConfigError, ConfigError),
      PRIVATE_CASE(DeviceUnavailable, ConfigError, ConfigError),
      PRIVATE_CASE(MaxNumberOfDevicesLocked, ConfigError, ConfigError),
      PRIVATE_CASE(UnsupportedOSError, ConfigError, ConfigError),
      PRIVATE_CASE(SystemError, ConfigError, ConfigError),
      PRIVATE_CASE(NotImplemented, TechnicalError, TechnicalError),
      PRIVATE_CASE(BadCastException, TechnicalError, TechnicalError),
      PRIVATE_CASE(UnknownTrellimondInterface, ConfigError, ConfigError),
      PRIVATE_CASE(Layer2NotSet, ConfigError, ConfigError),
      PRIVATE_CASE(Layer2EthIINotSet, ConfigError, ConfigError),
      PRIVATE_CASE(Layer2AlreadySet, ConfigError, ConfigError),
      PRIVATE_CASE(Layer3NotSet, ConfigError, ConfigError),
      PRIVATE_CASE(Layer3AlreadySet, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidArgumentException, ConfigError, ConfigError),
      PRIVATE_CASE(InvalidActionForState, ConfigError, ConfigError),
      PRIVATE_CASE(NullPointerException, ConfigError, ConfigError),
      PRIVATE_CASE(OutOfRange, ConfigError, ConfigError),
      PRIVATE_CASE(ParseEnumException, ConfigError, ConfigError),
      PRIVATE_CASE(CounterUnavailable, DomainError, DomainError),
      PRIVATE_CASE(ScheduleNotPrepared, ConfigError, ConfigError),
  };
  // Pins the table at 52 entries, so removing or adding an entry changes this count.
  EXPECT_EQ(std::size(cases), 52u);
  for (const PrivateCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.derives_from_base);
    EXPECT_TRUE(c.caught_as_public());
    // Both an empty and a non-empty info must come back unchanged through getInfo and the
    // formatted message.
    for (const std::string info : {"", "1.2.3"}) {
      try {
        c.throw_with_info(info);
        // Reached only if the thrower returned normally.
        ADD_FAILURE() << "nothing thrown";
      } catch (const Exception& e) {
        EXPECT_EQ(e.getPublicName(), c.public_name);
        EXPECT_EQ(e.MessageGet(), c.name) << "private name";
        EXPECT_EQ(e.getInfo(), info);
        // Every class gives the same type text, whatever its info.
        EXPECT_EQ(e.TypeTextGet(), "localhost");
        // getMessage must equal the catalogue's formatting of the private name and info, so the
        // two stay in step.
        EXPECT_EQ(e.getMessage(), FormatExceptionMessage(c.name, info));
      }
    }
  }
}

TEST(PrivateExceptions, MessagesNameTheConcreteFault) {
  // what() gives readable text, with the info after ": " when present and nothing appended when
  // absent.
  const PrivateExceptions::BadIPv4Address bad("1.2.3");
  EXPECT_EQ(bad.getPublicName(), "ConfigError");
  EXPECT_STREQ(bad.what(), "Bad IPv4 address: 1.2.3");
  EXPECT_STREQ(PrivateExceptions::Layer2NotSet().what(), "Layer 2 not set");
  EXPECT_STREQ(PrivateExceptions::ScheduleNotPrepared().what(),
               "You must prepare the ScheduleGroup before trying to start it");
  // BadCastException puts its own name in front of the info.
  EXPECT_STREQ(PrivateExceptions::BadCastException("Capability value is not a string!").what(),
               "BadCastException: Capability value is not a string!");
}

}  // namespace
}  // namespace API
