#ifndef TRELLIMOND_API_BASE_REMOTE_ERROR_TABLE_H_
#define TRELLIMOND_API_BASE_REMOTE_ERROR_TABLE_H_

// The remote error table of one connection: it maps the type names of the
// errors a server reports to the API exceptions of the same name, and
// installs itself as the connection's exception translator, so that a
// remote BadIPv4Address reaches the caller as the API BadIPv4Address (public
// name "ConfigError") with the remote message as its info and the server's
// host attached. A name without an entry becomes a TechnicalError.
//
// The object that owns the connection (a server, a hub) owns the table,
// fills it, installs it, and puts the default translator back before the
// table goes away: the installed translator refers to the table.
//
// Thread-safety: filled by its owner before it is installed, read-only
// afterwards; the translator may then run on several threads at once.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "rpc/rpc_exception.h"

namespace Quorvane {
namespace RPC {
class Client;
}  // namespace RPC
}  // namespace Quorvane

namespace API {

class RemoteErrorTable {
 public:
  // Throws the API exception for `error` on behalf of the server `host`.
  using Thrower = void (*)(const std::string& host, const Quorvane::RPC::Exception& error);

  // The thrower of the API exception class E: E with the remote message as
  // its info and `host` as its server.
  template <class E>
  [[noreturn]] static void Throw(const std::string& host, const Quorvane::RPC::Exception& error) {
    E exception(error.message());
    exception.setServer(host);
    throw exception;
  }

  // An empty table for the connection to `host`.
  explicit RemoteErrorTable(std::string host);
  RemoteErrorTable(const RemoteErrorTable&) = delete;
  RemoteErrorTable& operator=(const RemoteErrorTable&) = delete;

  // Adds the entries of a server connection: each of the 52 remote error
  // names (rpc/remote_errors.h) to the API class of the same name, and the
  // client's "ConnectionError" to TrellimondServerUnreachable.
  void AddServerEntries();
  // The entries of a hub connection: a server's, with the client's
  // "ConnectionError" to AssemblariumUnreachable.
  void AddHubEntries();

  // Stores `thrower` under `name`, replacing an entry of that name. Throws
  // std::invalid_argument for a null thrower.
  void Add(const std::string& name, Thrower thrower);

  const std::string& HostGet() const { return host_; }
  bool Contains(const std::string& name) const { return throwers_.count(name) != 0; }
  size_t Size() const { return throwers_.size(); }

  // Makes this table `client`'s exception translator (the previous one is
  // dropped). The table must outlive the installation: Uninstall before
  // destroying it.
  void Install(Quorvane::RPC::Client& client) const;
  // Puts the default translator, which keeps every error as it is, back.
  static void Uninstall(Quorvane::RPC::Client& client);

  // The translator. REQUIRES: inside a catch handler. A Quorvane::RPC
  // exception (a remote error, UnknownCommand, the client's connection
  // errors) and a connection dropped under a waiting request
  // (MessageClient::ConnectionError, as the client's ConnectionError) go to
  // DispatchRemoteError; any other exception propagates unchanged.
  void TranslateException() const;

  // Throws the API exception for `error`: its type names are tried from the
  // most specific to the most general, and the first with an entry decides.
  // When none has one, the most specific name (empty when the error has no
  // names) is logged at level 2 and a TechnicalError with the info
  // "<name> (<message>)" and this table's host is thrown.
  void DispatchRemoteError(const Quorvane::RPC::Exception& error) const;

  // Raises a remote error that the API found itself (a
  // Quorvane::Communication error) exactly as if the server had reported
  // it. Never returns.
  template <class RemoteError>
  [[noreturn]] void ThrowRemoteException(const RemoteError& error) const {
    DispatchRemoteError(error);
    throw error;  // only when a thrower returned: the error keeps its remote form
  }

 private:
  std::string host_;
  std::map<std::string, Thrower, std::less<>> throwers_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_REMOTE_ERROR_TABLE_H_
