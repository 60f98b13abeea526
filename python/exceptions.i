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

class TechnicalError : public Exception {
 public:
  TechnicalError();
  TechnicalError(const std::string& info);
  ~TechnicalError();
};

class DomainError : public Exception {
 public:
  DomainError();
  DomainError(const std::string& info);
  ~DomainError();
};

class ConfigError : public DomainError {
 public:
  ConfigError();
  ConfigError(const std::string& info);
  ~ConfigError();
};

class InitializationError : public DomainError {
 public:
  InitializationError();
  InitializationError(const std::string& info);
  ~InitializationError();
};

class InProgressError : public DomainError {
 public:
  InProgressError();
  InProgressError(const std::string& info);
  ~InProgressError();
};

class AddressResolutionFailed : public InitializationError {
 public:
  AddressResolutionFailed();
  AddressResolutionFailed(const std::string& info);
  ~AddressResolutionFailed();
};

class DHCPFailed : public InitializationError {
 public:
  DHCPFailed();
  DHCPFailed(const std::string& info);
  ~DHCPFailed();
};

class RouterRequired : public InitializationError {
 public:
  RouterRequired();
  RouterRequired(const std::string& info);
  ~RouterRequired();
};

class RouterSolicitationFailed : public InitializationError {
 public:
  RouterSolicitationFailed();
  RouterSolicitationFailed(const std::string& info);
  ~RouterSolicitationFailed();
};

class TCPAlreadyConnected : public InitializationError {
 public:
  TCPAlreadyConnected();
  TCPAlreadyConnected(const std::string& info);
  ~TCPAlreadyConnected();
};

class TCPConnectionRefused : public InitializationError {
 public:
  TCPConnectionRefused();
  TCPConnectionRefused(const std::string& info);
  ~TCPConnectionRefused();
};

class TCPConnectionTimout : public InitializationError {
 public:
  TCPConnectionTimout();
  TCPConnectionTimout(const std::string& info);
  ~TCPConnectionTimout();
};

class TCPConnectionResetByPeer : public DomainError {
 public:
  TCPConnectionResetByPeer();
  TCPConnectionResetByPeer(const std::string& info);
  ~TCPConnectionResetByPeer();
};

class TCPConnectionAborted : public DomainError {
 public:
  TCPConnectionAborted();
  TCPConnectionAborted(const std::string& info);
  ~TCPConnectionAborted();
};

class PortNumberAlreadyUsed : public ConfigError {
 public:
  PortNumberAlreadyUsed();
  PortNumberAlreadyUsed(const std::string& info);
  ~PortNumberAlreadyUsed();
};

class TrellimondServerUnreachable : public DomainError {
 public:
  TrellimondServerUnreachable();
  TrellimondServerUnreachable(const std::string& info);
  ~TrellimondServerUnreachable();
};

class AssemblariumUnreachable : public DomainError {
 public:
  AssemblariumUnreachable();
  AssemblariumUnreachable(const std::string& info);
  ~AssemblariumUnreachable();
};

class TrellimondServerIncompatible : public DomainError {
 public:
  TrellimondServerIncompatible();
  TrellimondServerIncompatible(const std::string& info);
  ~TrellimondServerIncompatible();
};

class UnsupportedFeature : public DomainError {
 public:
  UnsupportedFeature();
  UnsupportedFeature(const std::string& info);
  ~UnsupportedFeature();
};

class ResponseTimeout : public DomainError {
 public:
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
