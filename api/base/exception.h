#ifndef TRELLIMOND_API_BASE_EXCEPTION_H_
#define TRELLIMOND_API_BASE_EXCEPTION_H_

// The exceptions that the API raises, whether it found the fault itself or a
// server reported it: API::Exception and the twenty public classes that
// callers catch. The concrete kinds of fault are the classes of
// API::PrivateExceptions (api/base/private_exceptions.h).
//
// Every exception carries five texts: the server it concerns (kept as the
// type text of RemoteException, "localhost" unless a connection's remote
// error table set it), a public name (the class callers are meant to catch),
// a private name (the concrete kind, kept as the RemoteException message and
// used as the key into the message catalogue), an info text (kept as the
// RemoteException details) and the message composed from the catalogue,
// which what() returns.
//
// Naming rule: a public class sets the public and the private name both to
// its own class name; a private class sets only the private name; Exception
// itself sets neither. Each constructor level composes the message again
// after setting its names, so the most derived class decides the message.
//
// Thread-safety: value types; an exception object belongs to the one thread
// that throws or handles it.

#include <sstream>
#include <string>
#include <type_traits>

#include "rpc/remote_exception.h"

namespace API {

class Exception;

namespace Detail {

// True for the types an exception takes as its info text: anything but an
// exception of this family, so that copying from a derived exception never
// picks the info constructor.
template <class T>
constexpr bool kIsInfo = !std::is_base_of_v<Exception, std::decay_t<T>>;

// The info text of `info`: the text it writes to a text stream, once.
template <class T>
std::string InfoText(const T& info) {
  if constexpr (std::is_same_v<T, std::string>) {
    return info;
  } else {
    std::ostringstream text;
    text << info;
    return text.str();
  }
}

}  // namespace Detail

class Exception : public RemoteException {
 public:
  // The server text every exception starts with.
  static constexpr const char* kDefaultServer = "localhost";

  // Server "localhost", no names, no info; the message is "localhost" until
  // something composes.
  Exception();

  // As Exception(), with `info` written once into a text stream as the info
  // text; the message is "localhost", a TAB and the info until something
  // composes.
  template <class T, class = std::enable_if_t<Detail::kIsInfo<T>>>
  explicit Exception(const T& info) : RemoteException(kDefaultServer, std::string(), Detail::InfoText(info)) {}

  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  ~Exception() override = default;

  // Copies of the public name, the info text and the message.
  std::string getPublicName() const { return public_name_; }
  std::string getInfo() const { return details; }
  std::string getMessage() const { return fullText; }

  // The message; valid as long as the exception lives unchanged.
  const char* what() const noexcept override { return fullText.c_str(); }

  // Sets the server the error concerns. The message does not name the
  // server, so it stays as it is.
  void setServer(const std::string& host);
  // Sets the public and the private name both to `name`, then composes.
  void setPublicName(const std::string& name);
  // Sets the private name, then composes.
  void setPrivateName(const std::string& name);
  // Sets the info text, then composes.
  void setInfo(const std::string& info);

 protected:
  // message := the catalogue's format of the private name filled with the
  // info (FormatExceptionMessage).
  void ComposeMessage();

 private:
  std::string public_name_;
};

}  // namespace API

// Declares a class `Name` derived from `Base` with the two constructors of
// the family (without info, and with any info the base takes); after its
// base, each constructor runs `NameStep` with the class name, which sets the
// names of the naming rule and composes.
#define TRELLIMOND_API_EXCEPTION_CLASS(Name, Base, NameStep)                       \
  class Name : public Base {                                                       \
   public:                                                                         \
    Name() { NameStep(#Name); }                                                    \
    template <class T, class = std::enable_if_t<::API::Detail::kIsInfo<T>>>        \
    explicit Name(const T& info) : Base(info) {                                    \
      NameStep(#Name);                                                             \
    }                                                                              \
  };

// The twenty public classes, each with its direct base, bases first.
#define TRELLIMOND_API_PUBLIC_EXCEPTIONS(X)        \
  X(TechnicalError, Exception)                     \
  X(DomainError, Exception)                        \
  X(ConfigError, DomainError)                      \
  X(InitializationError, DomainError)              \
  X(InProgressError, DomainError)                  \
  X(AddressResolutionFailed, InitializationError)  \
  X(DHCPFailed, InitializationError)               \
  X(RouterRequired, InitializationError)           \
  X(RouterSolicitationFailed, InitializationError) \
  X(TCPAlreadyConnected, InitializationError)      \
  X(TCPConnectionRefused, InitializationError)     \
  X(TCPConnectionTimout, InitializationError)      \
  X(TCPConnectionResetByPeer, DomainError)         \
  X(TCPConnectionAborted, DomainError)             \
  X(PortNumberAlreadyUsed, ConfigError)            \
  X(TrellimondServerUnreachable, DomainError)      \
  X(AssemblariumUnreachable, DomainError)          \
  X(TrellimondServerIncompatible, DomainError)     \
  X(UnsupportedFeature, DomainError)               \
  X(ResponseTimeout, DomainError)

namespace API {

#define TRELLIMOND_DECLARE_PUBLIC_EXCEPTION(Name, Base) \
  TRELLIMOND_API_EXCEPTION_CLASS(Name, Base, setPublicName)
TRELLIMOND_API_PUBLIC_EXCEPTIONS(TRELLIMOND_DECLARE_PUBLIC_EXCEPTION)
#undef TRELLIMOND_DECLARE_PUBLIC_EXCEPTION

}  // namespace API

#endif  // TRELLIMOND_API_BASE_EXCEPTION_H_
