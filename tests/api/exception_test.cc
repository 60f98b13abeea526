/*
 * Tests the texts an Exception carries: public name, private name (read by MessageGet), info,
 * server (read by TypeTextGet) and the composed message returned by getMessage and what(). Any
 * value that can be streamed can become the info. The setters recompose the message, a copy made
 * through a public base keeps all five texts, and every public class names itself as both public
 * and private name and can be caught as its base.
 */
#include "api/base/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <type_traits>

#include "api/base/exception_message_catalogue.h"
#include "api/base/private_exceptions.h"

namespace API {
namespace {

// A value with a text form of its own, as a counter id has.
struct CounterName {
  // A type that becomes an info only through the operator<< defined below.
  const char* name;
};
std::ostream& operator<<(std::ostream& out, const CounterName& counter) { return out << counter.name; }

TEST(Exception, OnItsOwnCarriesNoNamesAndTheServerAsItsMessage) {
  // A plain Exception has no names and no info. Its server is "localhost", and with nothing
  // composed its message is just the server.
  const Exception plain;
  EXPECT_EQ(plain.getPublicName(), "");
  EXPECT_EQ(plain.MessageGet(), "") << "private name";
  EXPECT_EQ(plain.getInfo(), "");
  EXPECT_EQ(plain.TypeTextGet(), "localhost");
  EXPECT_EQ(plain.getMessage(), "localhost");
  EXPECT_STREQ(plain.what(), "localhost");

  const Exception with_info(std::string("x"));
  EXPECT_EQ(with_info.getInfo(), "x");
  // With an info but no private name, the message is the server and the info joined by a tab.
  EXPECT_EQ(with_info.getMessage(), "localhost\tx") << "nothing composed yet";
}

TEST(Exception, InfoIsTheValueWrittenAsText) {
  // Numbers become their decimal text, negative ones with their sign.
  EXPECT_EQ(Exception(42).getInfo(), "42");
  EXPECT_EQ(Exception(-7LL).getInfo(), "-7");
  EXPECT_EQ(Exception("text").getInfo(), "text");
  const PrivateExceptions::CounterUnavailable unavailable(CounterName{"RxFrames"});
  EXPECT_EQ(unavailable.getInfo(), "RxFrames");
  // The info fills the catalogue's "%s" for CounterUnavailable.
  EXPECT_STREQ(unavailable.what(), "The counter RxFrames is unavailable");
}

TEST(Exception, SettersRecomposeTheMessage) {
  PrivateExceptions::BadIPv4Address error("1.2.3");
  // The server only changes the type text; the message stays composed from the catalogue.
  error.setServer("server-a");
  EXPECT_EQ(error.TypeTextGet(), "server-a");
  EXPECT_EQ(error.getMessage(), "Bad IPv4 address: 1.2.3") << "the server is not part of the message";

  error.setInfo("4.5.6");
  EXPECT_EQ(error.getMessage(), "Bad IPv4 address: 4.5.6");

  // Setting the public name also sets the private name, so the message switches to ConfigError's
  // format.
  error.setPublicName("ConfigError");
  EXPECT_EQ(error.getPublicName(), "ConfigError");
  EXPECT_EQ(error.MessageGet(), "ConfigError");
  EXPECT_EQ(error.getMessage(), "Config error: 4.5.6");

  // Changing the private name afterwards leaves the public name alone. An unknown private name
  // becomes its own format, with the info appended.
  error.setPrivateName("NoSuchKind");
  EXPECT_EQ(error.getPublicName(), "ConfigError");
  EXPECT_EQ(error.getMessage(), "NoSuchKind. Info: 4.5.6");
  // With an empty info, ". Info:" is dropped and only the name remains.
  error.setInfo("");
  EXPECT_EQ(error.getMessage(), "NoSuchKind");
  EXPECT_STREQ(error.what(), "NoSuchKind");
  EXPECT_EQ(error.TypeTextGet(), "server-a");
}

TEST(Exception, CopiesKeepAllFiveTexts) {
  PrivateExceptions::OutOfRange original("17");
  original.setServer("server-b");
  try {
    // Throwing copies original, and OutOfRange is caught through its public base ConfigError.
    throw original;
  } catch (const ConfigError& caught) {
    // All five texts are kept in the copy made as the base class.
    const ConfigError copy(caught);  // a copy made as its public base
    EXPECT_EQ(copy.TypeTextGet(), "server-b");
    EXPECT_EQ(copy.getPublicName(), "ConfigError");
    EXPECT_EQ(copy.MessageGet(), "OutOfRange");
    EXPECT_EQ(copy.getInfo(), "17");
    EXPECT_EQ(copy.getMessage(), "Value outside of allowed range: 17");
  }
}

// One public class: its name, the public class it must be caught as (its
// direct base, or itself for the roots of the family) and how to throw it.
struct PublicCase {
  // The class's name, which must be both its public name and its private name.
  const char* name;
  // Checked at compile time with std::is_base_of_v against the base given in the case.
  bool derives_from_base;
  std::function<void()> throw_plain;
  std::function<void(const std::string&)> throw_with_info;
  // Throws with the info "i" and reports whether a catch of the base class took it.
  std::function<bool()> caught_as_base;
};

// Builds one case from a class and its base. The base is used both in the type check and in the
// catch clause.
#define PUBLIC_CASE(Type, Base)                                      \
  PublicCase {                                                       \
    #Type, std::is_base_of_v<Base, Type>, [] { throw Type(); },      \
        [](const std::string& info) { throw Type(info); }, [] {      \
          try {                                                      \
            throw Type("i");                                         \
          } catch (const Base&) {                                    \
            return true;                                             \
          } catch (...) {                                            \
          }                                                          \
          return false;                                              \
        }                                                            \
  }

TEST(Exception, EveryPublicClassNamesItselfPublicAndPrivate) {
  const PublicCase cases[] = {
      PUBLIC_CASE(TechnicalError, Exception),
      PUBLIC_CASE(DomainError, Exception),
      PUBLIC_CASE(ConfigError, DomainError),
      PUBLIC_CASE(InitializationError, DomainError),
      PUBLIC_CASE(InProgressError, DomainError),
      PUBLIC_CASE(AddressResolutionFailed, InitializationError),
      PUBLIC_CASE(DHCPFailed, InitializationError),
      PUBLIC_CASE(RouterRequired, InitializationError),
      PUBLIC_CASE(RouterSolicitationFailed, InitializationError),
      PUBLIC_CASE(TCPAlreadyConnected, InitializationError),
      PUBLIC_CASE(TCPConnectionRefused, InitializationError),
      PUBLIC_CASE(TCPConnectionTimout, InitializationError),
      PUBLIC_CASE(TCPConnectionResetByPeer, DomainError),
      PUBLIC_CASE(TCPConnectionAborted, DomainError),
      PUBLIC_CASE(PortNumberAlreadyUsed, ConfigError),
      PUBLIC_CASE(TrellimondServerUnreachable, DomainError),
      PUBLIC_CASE(AssemblariumUnreachable, DomainError),
      PUBLIC_CASE(TrellimondServerIncompatible, DomainError),
      PUBLIC_CASE(UnsupportedFeature, DomainError),
      PUBLIC_CASE(ResponseTimeout, DomainError),
  };
  // There are twenty public classes.
  EXPECT_EQ(std::size(cases), 20u);
  for (const PublicCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.derives_from_base);
    EXPECT_TRUE(c.caught_as_base());
    // The empty info uses the default constructor. "v%s" shows that a "%s" inside the info is kept
    // as it is.
    for (const std::string info : {"", "v%s"}) {
      try {
        info.empty() ? c.throw_plain() : c.throw_with_info(info);
        ADD_FAILURE() << "nothing thrown";
      } catch (const Exception& e) {
        EXPECT_EQ(e.getPublicName(), c.name);
        EXPECT_EQ(e.MessageGet(), c.name);
        EXPECT_EQ(e.getInfo(), info);
        EXPECT_EQ(e.TypeTextGet(), "localhost");
        // The message must equal what the catalogue composes for the class's own name with the
        // same info.
        EXPECT_EQ(e.getMessage(), FormatExceptionMessage(c.name, info));
        // what() must return the same text as getMessage.
        EXPECT_STREQ(e.what(), e.getMessage().c_str());
      }
    }
  }
}

TEST(Exception, CompositionFollowsTheMostDerivedClass) {
  // Each class composes its message with its own format, not its base's.
  EXPECT_STREQ(DomainError().what(), "Domain error");
  EXPECT_STREQ(TechnicalError("t").what(), "Technical error: t");
  // With no info, RouterRequired's format still writes "(null)".
  EXPECT_STREQ(RouterRequired().what(), "A router is required to reach (null)");
  EXPECT_STREQ(TrellimondServerIncompatible("h").what(),
               "Trellimond server 1.x is not compatible with 2.x client. Please update your server to 2.x.. Info: h");
}

}  // namespace
}  // namespace API
