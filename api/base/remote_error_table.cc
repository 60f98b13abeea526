#include "api/base/remote_error_table.h"

#include <stdexcept>
#include <utility>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "rpc/client.h"
#include "rpc/logging.h"
#include "rpc/message_client.h"
#include "rpc/remote_errors.h"

namespace API {

namespace {

constexpr int kNoDispatcherLogLevel = 2;
constexpr const char kClientConnectionError[] = "ConnectionError";

}  // namespace

RemoteErrorTable::RemoteErrorTable(std::string host) : host_(std::move(host)) {}

void RemoteErrorTable::AddServerEntries() {
  // Each remote error maps to the API class of the same name: a public class
  // of API or a private one of API::PrivateExceptions (the two sets of names
  // are disjoint, so each name finds exactly one class).
  using namespace PrivateExceptions;  // NOLINT(build/namespaces)
#define TRELLIMOND_ADD_REMOTE_ERROR(Name, Base) Add(#Name, &Throw<Name>);
  QUORVANE_REMOTE_ERRORS(TRELLIMOND_ADD_REMOTE_ERROR)
#undef TRELLIMOND_ADD_REMOTE_ERROR
  Add(kClientConnectionError, &Throw<TrellimondServerUnreachable>);
}

void RemoteErrorTable::AddHubEntries() {
  AddServerEntries();
  Add(kClientConnectionError, &Throw<AssemblariumUnreachable>);
}

void RemoteErrorTable::Add(const std::string& name, Thrower thrower) {
  if (thrower == nullptr) throw std::invalid_argument("RemoteErrorTable: null thrower for " + name);
  throwers_[name] = thrower;
}

void RemoteErrorTable::Install(Quorvane::RPC::Client& client) const {
  client.setExceptionTranslator([this] { TranslateException(); });
}

void RemoteErrorTable::Uninstall(Quorvane::RPC::Client& client) {
  client.setExceptionTranslator(Quorvane::RPC::defaultExceptionTranslator);
}

void RemoteErrorTable::TranslateException() const {
  try {
    throw;
  } catch (const Quorvane::RPC::Exception& error) {
    DispatchRemoteError(error);
  } catch (const Quorvane::RPC::MessageProtocol::MessageClient::ConnectionError& error) {
    // The same dead connection, seen by a request that was waiting when it
    // dropped: it surfaces as the client's own connection error does.
    DispatchRemoteError(Quorvane::RPC::Client::ConnectionError(error.host(), error.port()));
  }
}

void RemoteErrorTable::DispatchRemoteError(const Quorvane::RPC::Exception& error) const {
  const auto& names = error.typeNames();
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const auto entry = throwers_.find(*name);
    if (entry != throwers_.end()) {
      entry->second(host_, error);
      return;
    }
  }
  // A record without names has no most specific one: the empty name stands
  // in for it (as in the error's what()), and nothing is read out of range.
  const std::string most_specific = names.empty() ? std::string() : names.back();
  QUORVANE_LOG(kNoDispatcherLogLevel) << "No exception dispatcher for name=" << most_specific
                                      << " value=" << error.message();
  TechnicalError fallback(most_specific + " (" + error.message() + ")");
  fallback.setServer(host_);
  throw fallback;
}

}  // namespace API
