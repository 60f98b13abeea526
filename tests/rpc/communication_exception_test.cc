/*
 * Checks that a bare Exception has no message, no names and empty what() text. It also checks that
 * each subclass constructor appends its name, so a caught exception lists them base first and
 * what() gives the last one.
 */
#include "rpc/communication_exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvane {
namespace Communication {
namespace {

// Two levels of the server's error vocabulary, each appending its own name.
class BadIPAddress : public Exception {
 public:
  // Base constructors run first, so this name is appended before BadIPv4Address's.
  BadIPAddress() { appendTypeName("BadIPAddress"); }
};
class BadIPv4Address : public BadIPAddress {
 public:
  BadIPv4Address() { appendTypeName("BadIPv4Address"); }
};

TEST(CommunicationException, StartsWithNoMessageAndNoNames) {
  const Exception root;
  EXPECT_EQ(root.message(), "");
  EXPECT_TRUE(root.typeNames().empty());
  EXPECT_STREQ(root.what(), "");
}

TEST(CommunicationException, SubclassesListTheirNamesMostGeneralFirst) {
  try {
    throw BadIPv4Address();
  } catch (const RPC::Exception& e) {
    EXPECT_EQ(e.typeNames(), (std::vector<std::string>{"BadIPAddress", "BadIPv4Address"}));
    EXPECT_STREQ(e.what(), "BadIPv4Address");
  }
}

}  // namespace
}  // namespace Communication
}  // namespace Quorvane
