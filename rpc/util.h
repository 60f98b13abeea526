#ifndef QUORVANE_RPC_UTIL_H_
#define QUORVANE_RPC_UTIL_H_

// Small text functions shared by the RPC library and the API: hexadecimal
// byte strings, replace-all, lower-casing, readable type names, system error
// texts and the identity (user@host) by which the library introduces itself.
//
// Thread-safety: every function may be called from any thread; none keeps
// state.

#include <cstddef>
#include <string>
#include <vector>

namespace Quorvane {
namespace Util {

// The bytes written in `text`, such as "0x01 0x02" or "DEADbeef": blanks and
// TABs are dropped, then every lower-case "0x" anywhere in the text, and each
// remaining pair of hexadecimal digits (either case) becomes one byte, in
// order. The result's size is the number of bytes (0 for a text that holds
// none). Throws std::invalid_argument "Byte string length is not an even
// number: " + text when an odd number of characters remains, and
// std::out_of_range "Byte string contains non-hexadecimal characters: " +
// text when one of them is not a hexadecimal digit ("0X" is not removed).
std::vector<char> ByteStringFromHex(const std::string& text);

// Every byte as two lower-case hexadecimal digits, without separators:
// {0x0a, 0x1b, 0xff} gives "0a1bff". `bytes` may be null when `length` is 0.
std::string BytesToHex(const char* bytes, size_t length);
std::string BytesToHex(const std::vector<char>& bytes);

// Replaces every occurrence of `pattern` in `text`, searching on after each
// inserted replacement, so that inserted text is never searched again. An
// empty pattern changes nothing.
void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement);

// A copy of `text` in which A to Z are lower-cased; every other byte is kept,
// whatever the process's locale.
std::string ToLower(const std::string& text);

// The text after the first blank of a type name of the form "class X" or
// "struct X", or the whole text when it has no blank.
std::string Demangle(const std::string& typeName);

// The current user's display name (the first field of the GECOS entry of the
// effective user), else the login name, else "<UNKNOWN_USER>"; a missing
// display name is logged at level 1, a missing login name at level 3 and on
// the error stream.
std::string UserNameGet();

// The host name, or "<UNKNOWN_HOST>" when the system does not give it (then
// logged at level 3 and written to the error stream).
std::string HostNameGet();

// UserNameGet(), "@", HostNameGet().
std::string UserAtHostGet();

// The C library's message text for the error number `code`.
std::string SystemErrorText(int code);

// The decision steps of UserNameGet and HostNameGet, apart from the system
// calls so that tests can drive every path.
namespace Internal {

// `lookupError` is 0 when the account entry was found (then `gecos` and
// `login` are its fields, either may be null) and the error number of the
// failed look-up otherwise.
std::string ChooseUserName(int lookupError, const char* gecos, const char* login);

// Logs and writes the failure of gethostname with `code` and returns
// "<UNKNOWN_HOST>".
std::string ReportHostNameFailure(int code);

}  // namespace Internal

}  // namespace Util
}  // namespace Quorvane

#endif  // QUORVANE_RPC_UTIL_H_
