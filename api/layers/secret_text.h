#ifndef TRELLIMOND_API_LAYERS_SECRET_TEXT_H_
#define TRELLIMOND_API_LAYERS_SECRET_TEXT_H_

// How descriptions show a password or secret: masked once it is set, so that
// no description (nor a log record made of one) carries it.
//
// Thread-safety: keeps no state; any thread.

#include <optional>
#include <string>

namespace API {

// What descriptions print in place of a secret that is set.
inline constexpr char kMaskedSecret[] = "********";

// The description text of a secret: kMaskedSecret when it is set, the empty
// text when it is not.
inline std::string MaskedSecret(const std::optional<std::string>& secret) {
  return secret ? std::string(kMaskedSecret) : std::string();
}

}  // namespace API

#endif  // TRELLIMOND_API_LAYERS_SECRET_TEXT_H_
