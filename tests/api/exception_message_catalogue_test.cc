/*
 * Tests how FormatExceptionMessage builds a message from a private name and an info by looking up
 * a format in the catalogue. A ": %s" in the format is dropped when the info is empty. Otherwise
 * "%s" is replaced, by "(null)" when the info is empty. A format without "%s" gets ". Info: " and
 * the info appended, unless the info is empty. A name missing from the catalogue serves as its own
 * format, and the catalogue is a single shared instance.
 */
#include "api/base/exception_message_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"

namespace API {
namespace {

TEST(ExceptionMessageCatalogue, ComposesTheMessageOfAPrivateNameAndAnInfo) {
  struct Case {
    const char* private_name;
    const char* info;
    const char* message;
  };
  const Case cases[] = {
      {"BadIPv4Address", "1.2.3", "Bad IPv4 address: 1.2.3"},
      {"Layer2NotSet", "", "Layer 2 not set"},
      {"DomainError", "", "Domain error"},
      // Without ": %s" to drop, an empty info leaves "(null)" in place.
      {"RouterRequired", "", "A router is required to reach (null)"},
      {"InvalidPortNumber", "", "Invalid port number (null)"},
      {"ProtocolInUse", "", "Not allowed: Protocol (null) is in use"},
      {"ProtocolInUse", "HTTP", "Not allowed: Protocol HTTP is in use"},
      // A format without "%s" gets the info appended.
      {"RouterSolicitationFailed", "x", "Router solicitation failed. Info: x"},
      {"TrellimondServerIncompatible", "h",
       "Trellimond server 1.x is not compatible with 2.x client. Please update your server to 2.x.. Info: h"},
      {"RouterSolicitationFailed", "", "Router solicitation failed"},
      {"InvalidRequestSize", "10", "Invalid request size. Minimum request size is 10."},
      {"InvalidRequestSize", "", "Invalid request size. Minimum request size is (null)."},
      // An info is copied as it is, "%s" included.
      {"ConfigError", "a%sb", "Config error: a%sb"},
      {"ConfigError", "%s", "Config error: %s"},
      // A name without an entry is its own format; the lookup is exact.
      {"NoSuchError", "x", "NoSuchError. Info: x"},
      {"NoSuchError", "", "NoSuchError"},
      {"configerror", "x", "configerror. Info: x"},
      {"", "x", ". Info: x"},
      {"", "", ""},
      {"Unrefreshable", "", "This object cannot be refreshed"},
      {"ScheduleNotRunning", "", "ScheduleGroup is not scheduled at the moment and can't thus be stopped"},
      {"ScheduleAlreadyRunning", "y", "ScheduleGroup is already running, can't add a scheduleObject. Info: y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.private_name) + " / " + c.info);
    EXPECT_EQ(FormatExceptionMessage(c.private_name, c.info), c.message);
  }
}

TEST(ExceptionMessageCatalogue, HoldsAnEntryForEveryExceptionClassAndThreeNamesWithout) {
  const auto& entries = ExceptionMessageCatalogue::Instance().Entries();
  // The 75 entries are one per public and private exception class plus the three names without a
  // class.
  EXPECT_EQ(entries.size(), 75u);
// Each class in both exception lists must have exactly one entry under its own name.
#define EXPECT_ENTRY(Name, Base) EXPECT_EQ(entries.count(#Name), 1u) << #Name;
  TRELLIMOND_API_PUBLIC_EXCEPTIONS(EXPECT_ENTRY)
  TRELLIMOND_API_PRIVATE_EXCEPTIONS(EXPECT_ENTRY)
#undef EXPECT_ENTRY
  for (const char* unused : {"Unrefreshable", "ScheduleNotRunning", "ScheduleAlreadyRunning"}) {
    EXPECT_EQ(entries.count(unused), 1u) << unused;
  }
  // The base Exception and InvalidEnumException have no entries.
  EXPECT_EQ(entries.count("Exception"), 0u);
  EXPECT_EQ(entries.count("InvalidEnumException"), 0u);
}

TEST(ExceptionMessageCatalogue, LookupGivesTheFormatOrTheKeyItself) {
  const auto& catalogue = ExceptionMessageCatalogue::Instance();
  EXPECT_EQ(catalogue.Lookup("InProgressError"), "In Progress error: %s");
  // The key is spelled exactly as the class TCPConnectionTimout. The spelling checked further down
  // finds no entry.
  EXPECT_EQ(catalogue.Lookup("TCPConnectionTimout"), "TCP connection attempt timed out");
  EXPECT_EQ(catalogue.Lookup("CounterUnavailable"), "The counter %s is unavailable");
  EXPECT_EQ(catalogue.Lookup("MaxVLANCountExceeded"),
            "Too many VLAN tags. Maximum allowed number of VLAN tags is %s.");
  // A key without an entry is returned as it is.
  EXPECT_EQ(catalogue.Lookup("TCPConnectionTimeout"), "TCPConnectionTimeout");
  // Instance returns the same object on every call.
  EXPECT_EQ(&catalogue, &ExceptionMessageCatalogue::Instance());
}

}  // namespace
}  // namespace API
