// The API's exceptions as Python exceptions: the base TrellimondAPIException
// (API::Exception) and its twenty public classes, and the translator that
// every wrapped call hands its exception to.

%{
#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "api/base/exception.h"
#include "rpc/interruption.h"
%}

// The Python classes derive from Python's Exception.
%exceptionclass API::Exception;
%rename(TrellimondAPIException) API::Exception;

namespace API {

class Exception {
 public:
  Exception();
  ~Exception();
  std::string getPublicName() const;
  std::string getInfo() const;
  std::string getMessage() const;
  const char* what() const;
  void setServer(const std::string& host);
  void setPublicName(const std::string& name);
  void setPrivateName(const std::string& name);
  void setInfo(const std::string& info);
};

/// A fault of the library or of a server's answer rather than of the test: a
/// malformed reply, an error name the library does not know, a value read
/// as the wrong type ("BadCastException: ..."), a feature not implemented.
class TechnicalError : public Exception {
 public:
  /// An error of this class (public and private name "TechnicalError"), as a
  /// script may raise it; its message reads "Technical error: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TechnicalError
  TechnicalError();
  TechnicalError(const std::string& info);
  ~TechnicalError();
};

/// Base of the errors of the test itself: refused settings, failed
/// initialisations, TCP connections of the test, servers and hubs that
/// cannot be reached or used.
class DomainError : public Exception {
 public:
  /// An error of this class (public and private name "DomainError"), as a
  /// script may raise it; its message reads "Domain error: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: DomainError
  DomainError();
  DomainError(const std::string& info);
  ~DomainError();
};

/// A setting or request refused, by the library or by the server: a bad
/// address, a text that names no value, a value out of range, a layer that
/// is not set, a schedule group that is not prepared, and the like; the
/// message names the concrete fault ("Bad IPv4 address: ...").
class ConfigError : public DomainError {
 public:
  /// An error of this class (public and private name "ConfigError"), as a
  /// script may raise it; its message reads "Config error: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: ConfigError
  ConfigError();
  ConfigError(const std::string& info);
  ~ConfigError();
};

/// Something the server had to set up for the test failed: address
/// resolution, DHCP, router discovery, a TCP connection, a PPPoE discovery.
class InitializationError : public DomainError {
 public:
  /// An error of this class (public and private name "InitializationError"), as
  /// a script may raise it; its message reads "Initialization error: " and the
  /// info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: InitializationError
  InitializationError();
  InitializationError(const std::string& info);
  ~InitializationError();
};

/// An action that is not allowed while the object runs, such as changing its
/// configuration or starting it again.
class InProgressError : public DomainError {
 public:
  /// An error of this class (public and private name "InProgressError"), as a
  /// script may raise it; its message reads "In Progress error: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: InProgressError
  InProgressError();
  InProgressError(const std::string& info);
  ~InProgressError();
};

/// The server could not resolve the address of a peer of the test.
class AddressResolutionFailed : public InitializationError {
 public:
  /// An error of this class (public and private name
  /// "AddressResolutionFailed"), as a script may raise it; its message reads
  /// "Address resolution failed: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: AddressResolutionFailed
  AddressResolutionFailed();
  AddressResolutionFailed(const std::string& info);
  ~AddressResolutionFailed();
};

/// The server's DHCP client could not obtain an address.
class DHCPFailed : public InitializationError {
 public:
  /// An error of this class (public and private name "DHCPFailed"), as a script
  /// may raise it; its message reads "DHCP failed: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: DHCPFailed
  DHCPFailed();
  DHCPFailed(const std::string& info);
  ~DHCPFailed();
};

/// A destination lies outside the local network and no router is configured
/// to reach it; the info names the destination.
class RouterRequired : public InitializationError {
 public:
  /// An error of this class (public and private name "RouterRequired"), as a
  /// script may raise it; its message reads "A router is required to reach "
  /// and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: RouterRequired
  RouterRequired();
  RouterRequired(const std::string& info);
  ~RouterRequired();
};

/// The server found no IPv6 router by router solicitation.
class RouterSolicitationFailed : public InitializationError {
 public:
  /// An error of this class (public and private name
  /// "RouterSolicitationFailed"), as a script may raise it; its message reads
  /// "Router solicitation failed", with ". Info: " and the info appended when
  /// there is one.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: RouterSolicitationFailed
  RouterSolicitationFailed();
  RouterSolicitationFailed(const std::string& info);
  ~RouterSolicitationFailed();
};

/// A TCP connection of the test exists already.
class TCPAlreadyConnected : public InitializationError {
 public:
  /// An error of this class (public and private name "TCPAlreadyConnected"), as
  /// a script may raise it; its message reads "TCP connection already exists",
  /// with ". Info: " and the info appended when there is one.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TCPAlreadyConnected
  TCPAlreadyConnected();
  TCPAlreadyConnected(const std::string& info);
  ~TCPAlreadyConnected();
};

/// The peer refused a TCP connection of the test.
class TCPConnectionRefused : public InitializationError {
 public:
  /// An error of this class (public and private name "TCPConnectionRefused"),
  /// as a script may raise it; its message reads "TCP connection refused", with
  /// ". Info: " and the info appended when there is one.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TCPConnectionRefused
  TCPConnectionRefused();
  TCPConnectionRefused(const std::string& info);
  ~TCPConnectionRefused();
};

/// A TCP connection attempt of the test timed out.
class TCPConnectionTimout : public InitializationError {
 public:
  /// An error of this class (public and private name "TCPConnectionTimout"), as
  /// a script may raise it; its message reads "TCP connection attempt timed
  /// out", with ". Info: " and the info appended when there is one.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TCPConnectionTimout
  TCPConnectionTimout();
  TCPConnectionTimout(const std::string& info);
  ~TCPConnectionTimout();
};

/// The peer reset a TCP connection of the test.
class TCPConnectionResetByPeer : public DomainError {
 public:
  /// An error of this class (public and private name
  /// "TCPConnectionResetByPeer"), as a script may raise it; its message reads
  /// "TCP connection was reset by peer", with ". Info: " and the info appended
  /// when there is one.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TCPConnectionResetByPeer
  TCPConnectionResetByPeer();
  TCPConnectionResetByPeer(const std::string& info);
  ~TCPConnectionResetByPeer();
};

/// A TCP connection of the test was aborted.
class TCPConnectionAborted : public DomainError {
 public:
  /// An error of this class (public and private name "TCPConnectionAborted"),
  /// as a script may raise it; its message reads "TCP connection was aborted",
  /// with ". Info: " and the info appended when there is one.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TCPConnectionAborted
  TCPConnectionAborted();
  TCPConnectionAborted(const std::string& info);
  ~TCPConnectionAborted();
};

/// A port number that the test asked for is in use already.
class PortNumberAlreadyUsed : public ConfigError {
 public:
  /// An error of this class (public and private name "PortNumberAlreadyUsed"),
  /// as a script may raise it; its message reads "Port number already in use: "
  /// and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: PortNumberAlreadyUsed
  PortNumberAlreadyUsed();
  PortNumberAlreadyUsed(const std::string& info);
  ~PortNumberAlreadyUsed();
};

/// A test server cannot be reached: the connection could not be made, or it
/// was lost while a call waited for its reply.
class TrellimondServerUnreachable : public DomainError {
 public:
  /// An error of this class (public and private name
  /// "TrellimondServerUnreachable"), as a script may raise it; its message
  /// reads "Failed to connect with the Trellimond server: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TrellimondServerUnreachable
  TrellimondServerUnreachable();
  TrellimondServerUnreachable(const std::string& info);
  ~TrellimondServerUnreachable();
};

/// A hub of mobile agents cannot be reached: the connection could not be
/// made, or it was lost while a call waited for its reply.
class AssemblariumUnreachable : public DomainError {
 public:
  /// An error of this class (public and private name
  /// "AssemblariumUnreachable"), as a script may raise it; its message reads
  /// "Failed to connect with the Assemblarium: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: AssemblariumUnreachable
  AssemblariumUnreachable();
  AssemblariumUnreachable(const std::string& info);
  ~AssemblariumUnreachable();
};

/// The host runs a server of the older series 1.x, which this library
/// cannot drive; the info is the host.
class TrellimondServerIncompatible : public DomainError {
 public:
  /// An error of this class (public and private name
  /// "TrellimondServerIncompatible"), as a script may raise it; its message
  /// reads "Trellimond server 1.x is not compatible with 2.x client. Please
  /// update your server to 2.x.", with ". Info: " and the info appended when
  /// there is one.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: TrellimondServerIncompatible
  TrellimondServerIncompatible();
  TrellimondServerIncompatible(const std::string& info);
  ~TrellimondServerIncompatible();
};

/// The server does not support a feature that was asked of it; the info
/// names the feature ("PacketDump").
class UnsupportedFeature : public DomainError {
 public:
  /// An error of this class (public and private name "UnsupportedFeature"), as
  /// a script may raise it; its message reads "Feature not supported by
  /// Trellimond server: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: UnsupportedFeature
  UnsupportedFeature();
  UnsupportedFeature(const std::string& info);
  ~UnsupportedFeature();
};

/// A reply that the library waits for with a time limit did not come in time,
/// such as a mobile agent's reply to its preparation.
class ResponseTimeout : public DomainError {
 public:
  /// An error of this class (public and private name "ResponseTimeout"), as a
  /// script may raise it; its message reads "Timeout exceeded while waiting for
  /// client response: " and the info.
  ///
  /// :param info: the details (default none)
  /// :return: the new error
  /// :rtype: ResponseTimeout
  ResponseTimeout();
  ResponseTimeout(const std::string& info);
  ~ResponseTimeout();
};

}  // namespace API

%header %{
namespace trellimond {
namespace {

// Raises `copy` (owned by the new Python object) as the Python class
// registered for its descriptor, or as RuntimeError before registration.
void Raise(API::Exception* copy, swig_type_info* descriptor) {
  SWIG_Python_Raise(SWIG_NewPointerObj(SWIG_as_voidptr(copy), descriptor, SWIG_POINTER_OWN), "", descriptor);
}

// The readable name of an exception's dynamic type.
std::string DynamicTypeName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

// Each class is caught before its bases, so that an exception arrives as the
// most derived public class it is; the copy is of that class.
// The library's waits run this every few tens of milliseconds: pending
// signals get their Python handlers, so Ctrl-C (KeyboardInterrupt) or a test
// runner's alarm ends a wait on a silent server. Only the thread holding the
// interpreter lock may run them; every other thread waits on.
void check_python_signals() {
  if (PyGILState_Check() && PyErr_CheckSignals() != 0) throw Quorvane::RPC::WaitInterrupted();
}

void translate_pending_exception() {
  try {
    throw;
  } catch (const Quorvane::RPC::WaitInterrupted&) {
    // The signal handler has set the Python error that ends the call.
    if (!PyErr_Occurred()) PyErr_SetNone(PyExc_KeyboardInterrupt);
  } catch (const API::TrellimondServerUnreachable& e) {
    Raise(new API::TrellimondServerUnreachable(e), SWIGTYPE_p_API__TrellimondServerUnreachable);
  } catch (const API::AssemblariumUnreachable& e) {
    Raise(new API::AssemblariumUnreachable(e), SWIGTYPE_p_API__AssemblariumUnreachable);
  } catch (const API::TrellimondServerIncompatible& e) {
    Raise(new API::TrellimondServerIncompatible(e), SWIGTYPE_p_API__TrellimondServerIncompatible);
  } catch (const API::UnsupportedFeature& e) {
    Raise(new API::UnsupportedFeature(e), SWIGTYPE_p_API__UnsupportedFeature);
  } catch (const API::ResponseTimeout& e) {
    Raise(new API::ResponseTimeout(e), SWIGTYPE_p_API__ResponseTimeout);
  } catch (const API::AddressResolutionFailed& e) {
    Raise(new API::AddressResolutionFailed(e), SWIGTYPE_p_API__AddressResolutionFailed);
  } catch (const API::DHCPFailed& e) {
    Raise(new API::DHCPFailed(e), SWIGTYPE_p_API__DHCPFailed);
  } catch (const API::RouterRequired& e) {
    Raise(new API::RouterRequired(e), SWIGTYPE_p_API__RouterRequired);
  } catch (const API::RouterSolicitationFailed& e) {
    Raise(new API::RouterSolicitationFailed(e), SWIGTYPE_p_API__RouterSolicitationFailed);
  } catch (const API::TCPAlreadyConnected& e) {
    Raise(new API::TCPAlreadyConnected(e), SWIGTYPE_p_API__TCPAlreadyConnected);
  } catch (const API::TCPConnectionRefused& e) {
    Raise(new API::TCPConnectionRefused(e), SWIGTYPE_p_API__TCPConnectionRefused);
  } catch (const API::TCPConnectionTimout& e) {
    Raise(new API::TCPConnectionTimout(e), SWIGTYPE_p_API__TCPConnectionTimout);
  } catch (const API::TCPConnectionResetByPeer& e) {
    Raise(new API::TCPConnectionResetByPeer(e), SWIGTYPE_p_API__TCPConnectionResetByPeer);
  } catch (const API::TCPConnectionAborted& e) {
    Raise(new API::TCPConnectionAborted(e), SWIGTYPE_p_API__TCPConnectionAborted);
  } catch (const API::PortNumberAlreadyUsed& e) {
    Raise(new API::PortNumberAlreadyUsed(e), SWIGTYPE_p_API__PortNumberAlreadyUsed);
  } catch (const API::ConfigError& e) {
    Raise(new API::ConfigError(e), SWIGTYPE_p_API__ConfigError);
  } catch (const API::InitializationError& e) {
    Raise(new API::InitializationError(e), SWIGTYPE_p_API__InitializationError);
  } catch (const API::InProgressError& e) {
    Raise(new API::InProgressError(e), SWIGTYPE_p_API__InProgressError);
  } catch (const API::TechnicalError& e) {
    Raise(new API::TechnicalError(e), SWIGTYPE_p_API__TechnicalError);
  } catch (const API::DomainError& e) {
    Raise(new API::DomainError(e), SWIGTYPE_p_API__DomainError);
  } catch (const std::exception& e) {
    PyErr_SetString(PyExc_RuntimeError, (DynamicTypeName(e) + ": " + e.what()).c_str());
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "C++ anonymous exception");
  }
}

}  // namespace trellimond
%}
