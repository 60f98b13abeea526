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

/// Base of every error that the library raises or that a server reports
/// (TrellimondAPIException in Python, derived from Exception): catching it
/// catches them all. An error carries the server it concerns ("localhost"
/// for one the library found itself), a public name (the class to catch it
/// as), a private name (the concrete kind of fault), an info text (the
/// details) and a message composed from the latter two, which str() of the
/// exception also gives. A server's error arrives as the class its name
/// belongs to (a bad IPv4 address as ConfigError, with the message "Bad IPv4
/// address: " and the info), an unknown name as TechnicalError.
class Exception : public RemoteException {
 public:
  // The server text every exception starts with.
  static constexpr const char* kDefaultServer = "localhost";

  /// An error concerning "localhost", without names or info, as a script
  /// may raise it. Its message is "localhost" until a setter composes it.
  ///
  /// :return: the new error
  /// :rtype: TrellimondAPIException
  Exception();

  // As Exception(), with `info` written once into a text stream as the info
  // text; the message is "localhost", a TAB and the info until something
  // composes.
  template <class T, class = std::enable_if_t<Detail::kIsInfo<T>>>
  explicit Exception(const T& info) : RemoteException(kDefaultServer, std::string(), Detail::InfoText(info)) {}

  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  ~Exception() override = default;

  /// The name of the public class the error belongs to, which is the class
  /// it is raised as ("ConfigError" for every configuration error).
  ///
  /// :return: a copy of the public name; empty for a bare
  ///     TrellimondAPIException
  /// :rtype: str
  std::string getPublicName() const { return public_name_; }
  /// The details of the error: for a server's error, the server's own text.
  ///
  /// :return: a copy of the info text; empty when there is none
  /// :rtype: str
  std::string getInfo() const { return details; }
  /// The message: the format of the error's kind filled in with the info
  /// ("Config error: bad value"). A format without a place for the info gets
  /// ". Info: " and the info appended; without info, a format's ": %s" is
  /// dropped and any other place reads "(null)".
  ///
  /// :return: a copy of the message
  /// :rtype: str
  std::string getMessage() const { return fullText; }

  /// The message, as getMessage gives it (in C++, valid as long as the
  /// exception lives unchanged).
  ///
  /// :return: the message
  /// :rtype: str
  const char* what() const noexcept override { return fullText.c_str(); }

  /// Sets the server the error concerns. The message does not name the
  /// server and stays as it is.
  ///
  /// :param host: the server's host, as it was given to connect
  void setServer(const std::string& host);
  /// Sets the public name and the private name both to `name`, then
  /// composes the message again with the format of `name`.
  ///
  /// :param name: the class name ("ConfigError")
  void setPublicName(const std::string& name);
  /// Sets the private name, the kind of fault whose format the message
  /// takes, then composes the message again; the public name stays.
  ///
  /// :param name: the kind ("BadIPv4Address"); a kind without a format of
  ///     its own is its own format
  void setPrivateName(const std::string& name);
  /// Sets the info text, then composes the message again.
  ///
  /// :param info: the details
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
