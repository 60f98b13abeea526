/*
 * Wraps POSIX regcomp and regexec: the constructor compiles into a heap-held Compiled, which frees
 * the expression only if compilation succeeded, and Match copies the matched spans out as strings.
 */
#include "rpc/regex.h"

#include <regex.h>

#include <stdexcept>

namespace Quorvane {

struct Regex::Compiled {
  Compiled() = default;
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
  ~Compiled() {
    if (valid) regfree(&expression);
  }

  regex_t expression;
  bool valid = false;  // regfree may only run on a compiled expression
};

Regex::Regex(const std::string& pattern) : compiled_(std::make_unique<Compiled>()) {
  if (regcomp(&compiled_->expression, pattern.c_str(), REG_EXTENDED | REG_ICASE) != 0) {
    // While the exception unwinds, compiled_ is destroyed with valid still false, so regfree is
    // skipped.
    throw std::runtime_error("Failed to compile the regular expression.");
  }
  compiled_->valid = true;
}

Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

std::vector<std::string> Regex::Match(const std::string& text, size_t slots) const {
  std::vector<regmatch_t> spans(slots);
  std::vector<std::string> result;
  if (regexec(&compiled_->expression, text.c_str(), slots, spans.data(), 0) != 0) return result;
  for (const regmatch_t& span : spans) {
    // regexec sets rm_so to -1 for unused slots, so an unmatched group such as (x)? ends the list
    // even when later groups matched.
    if (span.rm_so < 0) break;
    result.push_back(text.substr(static_cast<size_t>(span.rm_so), static_cast<size_t>(span.rm_eo - span.rm_so)));
  }
  return result;
}

}  // namespace Quorvane
