/*
 * Builds the full text of a RemoteException from a type text, a message and details, joined by
 * TABs, and keeps all four texts so that what() can return the full text without composing it
 * again.
 */
#include "rpc/remote_exception.h"

#include <utility>

namespace {

// The text given to std::runtime_error; never shown, since what() is
// overridden.
constexpr const char kBaseText[] = "RemoteException";

}  // namespace

std::string composeRemoteExceptionText(const std::string& typeText, const std::string& message,
                                       const std::string& details) {
  std::string text = typeText;
  if (!message.empty()) text.append(1, '\t').append(message);
  if (!details.empty()) text.append(1, '\t').append(details);
  return text;
}

// The full text is composed from the members, not the parameters, which are moved-from by then;
// typeText, message and details are declared before fullText, so they are already set.
RemoteException::RemoteException(std::string typeText, std::string message, std::string details)
    : std::runtime_error(kBaseText),
      typeText(std::move(typeText)),
      message(std::move(message)),
      details(std::move(details)),
      fullText(composeRemoteExceptionText(this->typeText, this->message, this->details)) {}

RemoteException::RemoteException(std::string typeText, const std::string& text)
    : std::runtime_error(kBaseText), typeText(std::move(typeText)) {
  // Example: "msg\tdet\tmore" gives message "msg" and details "det\tmore". "\tdet" gives an empty
  // message, so the recomposed full text has one TAB fewer.
  const std::string::size_type tab = text.find('\t');
  if (tab == std::string::npos) {
    message = text;
  } else {
    message = text.substr(0, tab);
    details = text.substr(tab + 1);
  }
  fullText = composeRemoteExceptionText(this->typeText, message, details);
}
