/*
 * Checks the helpers in Util: hex conversion in both directions, ReplaceAll, ToLower, Demangle,
 * SystemErrorText, and the user and host name lookups. The lookups are driven through
 * Internal::ChooseUserName and Internal::ReportHostNameFailure, which take the error number and
 * passwd texts as arguments, so each fallback path runs without a failing system call. LogCapture
 * lowers the logger threshold to 0 and installs a sink that stores every record, then restores
 * both when destroyed. Tests can therefore compare each record's level and text beside what
 * reaches stderr.
 */
#include "rpc/util.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "rpc/logging.h"

namespace Quorvane {
namespace Util {
namespace {

using Bytes = std::vector<char>;

// Takes unsigned values so bytes above 0x7f can be listed without a narrowing error into char.
Bytes bytes(std::initializer_list<unsigned char> values) {
  Bytes out;
  for (unsigned char v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(ByteStringFromHex, EveryPairOfDigitsBecomesOneByte) {
  struct Case {
    const char* text;
    Bytes expected;
  };
  // Spaces, tabs and every "0x" are removed before pairs are read, and digit case is ignored. Text
  // that ends up empty gives no bytes.
  const Case cases[] = {
      {"0x0A 0x1b", bytes({0x0a, 0x1b})},
      {"0A1B2C3D4E", bytes({0x0a, 0x1b, 0x2c, 0x3d, 0x4e})},
      {"DEADbeef", bytes({0xde, 0xad, 0xbe, 0xef})},
      {"00112233445566778899aabbccddeeff",
       bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff})},
      {"0102030405060708090a0b0c0d", bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
      {"  0x01\t0x02  ", bytes({0x01, 0x02})},
      {"0x010x02", bytes({0x01, 0x02})},  // "0x" is removed anywhere, not only at the start
      {"", Bytes{}},
      {" \t 0x", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(ByteStringFromHex(c.text), c.expected);
  }
}

TEST(ByteStringFromHex, MalformedTextsThrowWithTheCallersText) {
  struct Case {
    std::string text;
    bool oddLength;  // std::invalid_argument; otherwise std::out_of_range
  };
  // A newline is not removed, so "0a\n" has three characters and "0a\n0" reaches the hex check. A
  // space is removed, so "12 3" becomes the odd-length "123". An uppercase "0X" is not removed,
  // and its X fails the hex check.
  const Case cases[] = {
      {"abc", true},      {"0a\n", true},   {"00x12", true},  // "00x12" becomes "012"
      {"zz", false},      {"0X0A", false},  {"0a\n0", false},
      {"0x0g", false},    {"12 3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    if (c.oddLength) {
      try {
        ByteStringFromHex(c.text);
        FAIL() << "expected std::invalid_argument";
      } catch (const std::invalid_argument& e) {
        // The message ends with the text as the caller passed it, not the stripped text.
        EXPECT_EQ(e.what(), "Byte string length is not an even number: " + c.text);
      }
    } else {
      try {
        ByteStringFromHex(c.text);
        FAIL() << "expected std::out_of_range";
      } catch (const std::out_of_range& e) {
        EXPECT_EQ(e.what(), "Byte string contains non-hexadecimal characters: " + c.text);
      }
    }
  }
}

TEST(BytesToHex, TwoLowerCaseDigitsPerByte) {
  EXPECT_EQ(BytesToHex(bytes({0x00, 0xff})), "00ff");
  EXPECT_EQ(BytesToHex(bytes({0x0a, 0x1b, 0xff})), "0a1bff");
  // A null pointer with zero length gives an empty string.
  EXPECT_EQ(BytesToHex(nullptr, 0), "");
  const Bytes all = [] {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<char>(i));
    return b;
  }();
  EXPECT_EQ(ByteStringFromHex(BytesToHex(all)), all) << "round trip of every byte value";
}

TEST(ReplaceAll, ReplacesEveryHitWithoutSearchingInsertedText) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
  };
  // Scanning resumes after each inserted replacement, so "aaa" with a to aa gives six a's and
  // "abab" with ab to b gives "bb".
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},
      {"0x0x12", "0x", "", "12"},
      {"a-b-c", "-", "--", "a--b--c"},
      {"abc", "x", "y", "abc"},
      {"abab", "ab", "b", "bb"},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},  // an empty pattern changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern + " / " + c.replacement);
    std::string text = c.text;
    ReplaceAll(text, c.pattern, c.replacement);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(ToLower, OnlyAsciiCapitalsChange) {
  EXPECT_EQ(ToLower("Trunk-USB_42 Z@["), "trunk-usb_42 z@[");
  // The three bytes lie above the ASCII range and come back unchanged.
  const std::string high("\xc4\xd6\xdc", 3);
  EXPECT_EQ(ToLower(high), high);
}

TEST(Demangle, TextAfterTheFirstBlank) {
  // Returns everything after the first space; later spaces, such as those in the template
  // argument, stay. A text without a space comes back whole.
  EXPECT_EQ(Demangle("class API::CapabilityValue"), "API::CapabilityValue");
  EXPECT_EQ(Demangle("struct Quorvane::Communication::Port::SetMDL"), "Quorvane::Communication::Port::SetMDL");
  EXPECT_EQ(Demangle("class API::ChildObject<class API::TrellimondPort> *"),
            "API::ChildObject<class API::TrellimondPort> *");
  EXPECT_EQ(Demangle("NoBlank"), "NoBlank");
  EXPECT_EQ(Demangle(""), "");
}

TEST(SystemErrorText, IsTheCLibrarysText) {
  EXPECT_EQ(SystemErrorText(ENOENT), std::strerror(ENOENT));
  // Even an error number with no defined meaning gives non-empty text.
  EXPECT_FALSE(SystemErrorText(-12345).empty());
}

// Captures log records at every level for one test.
class LogCapture {
 public:
  // Saves the threshold before changing it. setSink returns the sink it replaced, so the
  // destructor can restore it.
  LogCapture() : threshold_(RPC::loggerConfig().threshold()) {
    RPC::loggerConfig().setThreshold(0);
    previous_ = RPC::loggerConfig().setSink([this](const RPC::LogEntry& e) { entries.push_back(e); });
  }
  ~LogCapture() {
    RPC::loggerConfig().setSink(previous_);
    RPC::loggerConfig().setThreshold(threshold_);
  }
  std::vector<RPC::LogEntry> entries;

 private:
  int threshold_;
  RPC::LogSink previous_;
};

TEST(UserNameGet, DisplayNameIsTheFirstGecosField) {
  LogCapture log;
  // The text before the first comma of the GECOS field is the display name, and success writes no
  // log record.
  EXPECT_EQ(Internal::ChooseUserName(0, "Ada Lovelace,Room 1,123", "ada"), "Ada Lovelace");
  EXPECT_EQ(Internal::ChooseUserName(0, "Ada Lovelace", "ada"), "Ada Lovelace");
  EXPECT_TRUE(log.entries.empty());
}

TEST(UserNameGet, FallsBackToTheLoginNameAndThenToUnknown) {
  struct Case {
    int error;
    const char* gecos;
    const char* login;
    const char* expected;
    std::vector<std::string> logs;  // "<level>:<text>"
    std::string stderrText;
  };
  const std::string noEntry = std::strerror(ENOENT);
  // When the first GECOS field is empty (an empty string, a leading comma or null), the login name
  // is used and a level-1 record is written. If the login is empty too, the result is
  // "<UNKNOWN_USER>" with a level-3 record and the same text on stderr. A nonzero error puts
  // strerror's text into both records.
  const Case cases[] = {
      {0, "", "ada", "ada", {"1:getpwuid_r(): no display name: empty GECOS field, fall-back to the login name"}, ""},
      {0, ",Room 1", "ada", "ada",
       {"1:getpwuid_r(): no display name: empty GECOS field, fall-back to the login name"}, ""},
      {0, nullptr, "ada", "ada",
       {"1:getpwuid_r(): no display name: empty GECOS field, fall-back to the login name"}, ""},
      {0, "", "", "<UNKNOWN_USER>",
       {"1:getpwuid_r(): no display name: empty GECOS field, fall-back to the login name",
        "3:Could not get the username: empty login name"},
       "Could not get the username: empty login name\n"},
      {ENOENT, nullptr, nullptr, "<UNKNOWN_USER>",
       {"1:getpwuid_r(): no display name: " + noEntry + ", fall-back to the login name",
        "3:Could not get the username: " + noEntry},
       "Could not get the username: " + noEntry + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    LogCapture log;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Internal::ChooseUserName(c.error, c.gecos, c.login), c.expected);
    const std::string written = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> records;
    // Flattens each record to "<level>:<text>" to match the case table.
    for (const RPC::LogEntry& e : log.entries) records.push_back(std::to_string(e.level) + ":" + e.text);
    EXPECT_EQ(records, c.logs);
    EXPECT_EQ(written, c.stderrText);
  }
}

TEST(UserNameGet, LevelOneRecordIsNotFormedBelowTheThreshold) {
  LogCapture log;
  // Raising the threshold to 2 after LogCapture set it to 0 suppresses the level-1 fallback
  // record. The destructor still restores the threshold it saved.
  RPC::loggerConfig().setThreshold(2);
  EXPECT_EQ(Internal::ChooseUserName(0, "", "ada"), "ada");
  EXPECT_TRUE(log.entries.empty());
}

TEST(HostNameGet, FailureIsLoggedWrittenAndGivesUnknownHost) {
  LogCapture log;
  ::testing::internal::CaptureStderr();
  // The error number is passed in, so this path runs without gethostname failing. It gives one
  // level-3 record, and the same text followed by a newline goes to stderr.
  EXPECT_EQ(Internal::ReportHostNameFailure(ENAMETOOLONG), "<UNKNOWN_HOST>");
  const std::string text = "::gethostname failed with error code=" + std::to_string(ENAMETOOLONG) +
                           " error message=" + std::strerror(ENAMETOOLONG);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), text + "\n");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].level, 3);
  EXPECT_EQ(log.entries[0].text, text);
}

TEST(UserAtHostGet, JoinsUserAndHostWithAnAtSign) {
  // Uses the real lookups, so it needs a machine with a host name.
  const std::string user = UserNameGet();
  const std::string host = HostNameGet();
  EXPECT_FALSE(user.empty());
  EXPECT_FALSE(host.empty());
  EXPECT_NE(host, "<UNKNOWN_HOST>");
  EXPECT_EQ(UserAtHostGet(), user + "@" + host);
}

}  // namespace
}  // namespace Util
}  // namespace Quorvane
