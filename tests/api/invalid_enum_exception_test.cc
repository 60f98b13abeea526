/*
 * Checks InvalidEnumException: it derives from RemoteException but not from API::Exception. Its
 * what() joins the type text, the message and the details with tabs. The details name the
 * enumeration with its namespace, followed by the rejected number, which may be negative, a value
 * the enumeration holds, or beyond 32 bits.
 */
#include "api/base/invalid_enum_exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "api/base/enumerations.h"
#include "api/base/exception.h"

namespace API {
namespace {

static_assert(std::is_base_of_v<RemoteException, InvalidEnumException<LinkType>>);
static_assert(!std::is_base_of_v<Exception, InvalidEnumException<LinkType>>,
              "it stands beside the API::Exception family");

TEST(InvalidEnumException, NamesTheEnumerationAndTheNumber) {
  struct Case {
    const char* trace;
    InvalidEnumException<LinkType> error;
    const char* info;
  };
  const Case cases[] = {
      {"seven", InvalidEnumException<LinkType>(7), "API::LinkType: 7"},
      {"minus one", InvalidEnumException<LinkType>(-1), "API::LinkType: -1"},
      {"held in the enumeration", InvalidEnumException<LinkType>(static_cast<LinkType>(2)), "API::LinkType: 2"},
      {"64-bit", InvalidEnumException<LinkType>(INT64_C(-9000000000)), "API::LinkType: -9000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    // All cases share the same type text and message; only the details vary with the number.
    EXPECT_EQ(c.error.TypeTextGet(), "localhost");
    EXPECT_EQ(c.error.MessageGet(), "InvalidEnumException");
    EXPECT_EQ(c.error.DetailsGet(), c.info);
    EXPECT_EQ(std::string(c.error.what()), std::string("localhost\tInvalidEnumException\t") + c.info);
  }
}

// The text is still complete when the exception is caught as its base class after being thrown.
TEST(InvalidEnumException, CopiesKeepTheText) {
  try {
    throw InvalidEnumException<TimeUnit>(4);
  } catch (const RemoteException& e) {
    EXPECT_STREQ(e.what(), "localhost\tInvalidEnumException\tAPI::TimeUnit: 4");
  }
}

}  // namespace
}  // namespace API
