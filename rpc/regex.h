#ifndef QUORVANE_RPC_REGEX_H_
#define QUORVANE_RPC_REGEX_H_

// A compiled regular expression: POSIX extended syntax, case-insensitive.
//
// Thread-safety: Match may be called from several threads at once on one
// object; construction, moves and destruction must not overlap any other use.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Quorvane {

class Regex {
 public:
  // Compiles `pattern`. Throws std::runtime_error "Failed to compile the
  // regular expression." when it does not compile.
  explicit Regex(const std::string& pattern);
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  // Releases the compiled expression.
  ~Regex();

  // Runs the expression over `text` with `slots` match slots. No match gives
  // an empty vector. Otherwise the result holds the text of the whole match,
  // then the text of each sub-expression in order, and stops before the
  // first slot that did not take part in the match (an optional group that
  // did not match ends the list); a sub-expression that matched the empty
  // text gives an empty string. At most `slots` entries, so 0 slots give an
  // empty vector even on a match.
  std::vector<std::string> Match(const std::string& text, size_t slots) const;

 private:
  struct Compiled;  // owns the engine's compiled form; null after a move
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace Quorvane

#endif  // QUORVANE_RPC_REGEX_H_
