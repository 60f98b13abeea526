#ifndef QUORVANE_RPC_REMOTE_EXCEPTION_H_
#define QUORVANE_RPC_REMOTE_EXCEPTION_H_

// Root of the exceptions that the API raises itself: three texts (a type
// text, a message and details) and the full text that what() returns.
//
// Thread-safety: a value type; distinct objects may be used in different
// threads.

#include <stdexcept>
#include <string>
#include <utility>

// typeText, then TAB and message when message is not empty, then TAB and
// details when details is not empty: an empty part leaves no TAB behind.
std::string composeRemoteExceptionText(const std::string& typeText, const std::string& message,
                                       const std::string& details);

class RemoteException : public std::runtime_error {
 public:
  // Keeps the three texts; the full text is their composition.
  RemoteException(std::string typeText, std::string message, std::string details);

  // Keeps `typeText` and splits `text` at its first TAB: the part before it
  // is the message, the part after it the details (further TABs stay in the
  // details). Without a TAB the whole text is the message and the details
  // are empty. The full text is the composition of the three.
  RemoteException(std::string typeText, const std::string& text);

  RemoteException(const RemoteException&) = default;
  RemoteException& operator=(const RemoteException&) = default;
  ~RemoteException() override = default;

  // The full text; valid as long as the exception lives unchanged.
  const char* what() const noexcept override { return fullText.c_str(); }

  // Read access for handlers and the binding.
  const std::string& TypeTextGet() const { return typeText; }
  const std::string& MessageGet() const { return message; }
  const std::string& DetailsGet() const { return details; }

 protected:
  // Subclasses may set `message` and `details` after construction and then
  // replace `fullText` themselves; nothing is recomposed implicitly.
  std::string typeText;
  std::string message;
  std::string details;
  std::string fullText;
};

#endif  // QUORVANE_RPC_REMOTE_EXCEPTION_H_
