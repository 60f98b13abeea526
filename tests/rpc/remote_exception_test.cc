/*
 * Checks RemoteException, which keeps a type text, a message and details, and returns them joined
 * by tabs from what(). The two-text constructor splits its second argument at the first tab into
 * message and details. composeRemoteExceptionText leaves out the tab next to an empty part. The
 * exception can be caught as std::runtime_error, copies keep every text, and a subclass may
 * overwrite the fields and the full text directly.
 */
#include "rpc/remote_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exposes what subclasses may do: set the message and details, then replace
// the full text.
class CatalogueException : public RemoteException {
 public:
  // Starts from an empty message and details, then writes all three fields; what() then returns
  // the replaced fullText.
  CatalogueException() : RemoteException("localhost", "", "") {
    message = "PrivateName";
    details = "info";
    fullText = "Catalogue message: info";
  }
};

struct SplitCase {
  const char* text;
  const char* message;
  const char* details;
  const char* fullText;
};

TEST(RemoteException, TwoTextConstructorSplitsAtTheFirstTabOnly) {
  // Only the first tab splits, so "A\tB\tC" leaves "B\tC" as details. A trailing or lone tab
  // leaves empty parts and no tab in the full text.
  const SplitCase cases[] = {
      {"A\tB\tC", "A", "B\tC", "T\tA\tB\tC"},
      {"\tD", "", "D", "T\tD"},
      {"", "", "", "T"},
      {"M", "M", "", "T\tM"},
      {"M\t", "M", "", "T\tM"},
      {"\t", "", "", "T"},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    const RemoteException e("T", c.text);
    EXPECT_EQ(e.TypeTextGet(), "T");
    EXPECT_EQ(e.MessageGet(), c.message);
    EXPECT_EQ(e.DetailsGet(), c.details);
    EXPECT_STREQ(e.what(), c.fullText);
  }
}

TEST(RemoteException, EmptyPartsLeaveNoTabBehind) {
  struct Case {
    const char* message;
    const char* details;
    const char* expected;
  };
  const Case cases[] = {
      {"", "D", "T\tD"},
      {"M", "", "T\tM"},
      {"", "", "T"},
      {"M", "D", "T\tM\tD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + "|" + c.details);
    EXPECT_EQ(composeRemoteExceptionText("T", c.message, c.details), c.expected);
    EXPECT_STREQ(RemoteException("T", c.message, c.details).what(), c.expected);
  }
}

TEST(RemoteException, CopiesKeepAllTextsAndCatchAsRuntimeError) {
  try {
    throw RemoteException("server", "Name", "info");
  } catch (const std::runtime_error& caught) {
    EXPECT_STREQ(caught.what(), "server\tName\tinfo") << "what() is the full text, not the base's text";
    // The dynamic_cast succeeds because the caught object is the RemoteException that was thrown.
    // The copy must report the same what().
    const auto& original = dynamic_cast<const RemoteException&>(caught);
    const RemoteException copy = original;
    EXPECT_EQ(copy.TypeTextGet(), "server");
    EXPECT_EQ(copy.MessageGet(), "Name");
    EXPECT_EQ(copy.DetailsGet(), "info");
    EXPECT_STREQ(copy.what(), original.what());
  }
}

TEST(RemoteException, SubclassesReplaceTheFullText) {
  const CatalogueException e;
  EXPECT_STREQ(e.what(), "Catalogue message: info");
  EXPECT_EQ(e.MessageGet(), "PrivateName");
  EXPECT_EQ(e.DetailsGet(), "info");
  // Copying the subclass keeps the full text it replaced.
  const CatalogueException copy = e;
  EXPECT_STREQ(copy.what(), "Catalogue message: info");
}

}  // namespace
