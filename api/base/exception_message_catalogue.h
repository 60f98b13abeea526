#ifndef TRELLIMOND_API_BASE_EXCEPTION_MESSAGE_CATALOGUE_H_
#define TRELLIMOND_API_BASE_EXCEPTION_MESSAGE_CATALOGUE_H_

// The message formats of the API exceptions, keyed by private name, and the
// composition of a message from a private name and an info text.
//
// Thread-safety: the catalogue is built once (thread-safe static
// initialisation) and read-only afterwards; every function may be called
// from any thread.

#include <map>
#include <string>

namespace API {

class ExceptionMessageCatalogue {
 public:
  // The catalogue, built on first use and never destroyed, so that
  // exceptions composed while the process exits still find it.
  static const ExceptionMessageCatalogue& Instance();

  // The format stored under `key` (exact, case-sensitive match); a key
  // without an entry is its own format.
  std::string Lookup(const std::string& key) const;

  // All entries, ordered by key.
  const std::map<std::string, std::string>& Entries() const { return formats_; }

 private:
  ExceptionMessageCatalogue();

  std::map<std::string, std::string> formats_;
};

// The message of an exception with `private_name` and `info`: the format of
// `private_name` (ExceptionMessageCatalogue::Lookup), then
// - with a non-empty info: every "%s" replaced by the info (a "%s" inside the
//   info is never replaced), or, when the format has none, ". Info: " and the
//   info appended;
// - with an empty info: every ": %s" removed, then every remaining "%s"
//   replaced by "(null)".
// Also used to print remote errors in object descriptions, with the error's
// most specific type name as `private_name`.
std::string FormatExceptionMessage(const std::string& private_name, const std::string& info);

}  // namespace API

#endif  // TRELLIMOND_API_BASE_EXCEPTION_MESSAGE_CATALOGUE_H_
