/*
 * Gives every exception a printable qualified name for its dynamic type. A table from
 * std::type_index to a literal name is filled once, standard classes first and then the library's
 * own. Some of the library's classes come from the X-macro lists of the API and remote error
 * headers. After that the table is only read. ExceptionTypeName looks up the exact dynamic type; a
 * type without an entry falls through to NearestKnownBase, which tries a fixed sequence of
 * dynamic_casts and returns the first family that matches.
 */
#include "api/base/exception_type_name.h"

#include <any>
#include <functional>
#include <future>
#include <ios>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeindex>
#include <typeinfo>
#include <variant>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "rpc/client.h"
#include "rpc/communication_exception.h"
#include "rpc/message_client.h"
#include "rpc/remote_errors.h"
#include "rpc/rpc_exception.h"

namespace API {
namespace Detail {

namespace {

using NameTable = std::map<std::type_index, const char*>;
using MessageClient = Quorvane::RPC::MessageProtocol::MessageClient;

// Each entry matches one exact class only; a subclass that is not listed never hits it and is
// named by NearestKnownBase instead.
void AddStandardNames(NameTable& names) {
  names.emplace(typeid(std::exception), "std::exception");
  names.emplace(typeid(std::logic_error), "std::logic_error");
  names.emplace(typeid(std::invalid_argument), "std::invalid_argument");
  names.emplace(typeid(std::domain_error), "std::domain_error");
  names.emplace(typeid(std::length_error), "std::length_error");
  names.emplace(typeid(std::out_of_range), "std::out_of_range");
  names.emplace(typeid(std::future_error), "std::future_error");
  names.emplace(typeid(std::runtime_error), "std::runtime_error");
  names.emplace(typeid(std::range_error), "std::range_error");
  names.emplace(typeid(std::overflow_error), "std::overflow_error");
  names.emplace(typeid(std::underflow_error), "std::underflow_error");
  names.emplace(typeid(std::system_error), "std::system_error");
  // std::ios_base::failure derives from std::system_error, and NearestKnownBase has no check for
  // either, so an unlisted subclass of it prints as std::runtime_error.
  names.emplace(typeid(std::ios_base::failure), "std::ios_base::failure");
  names.emplace(typeid(std::bad_alloc), "std::bad_alloc");
  names.emplace(typeid(std::bad_array_new_length), "std::bad_array_new_length");
  names.emplace(typeid(std::bad_cast), "std::bad_cast");
  names.emplace(typeid(std::bad_typeid), "std::bad_typeid");
  names.emplace(typeid(std::bad_exception), "std::bad_exception");
  names.emplace(typeid(std::bad_function_call), "std::bad_function_call");
  names.emplace(typeid(std::bad_weak_ptr), "std::bad_weak_ptr");
  names.emplace(typeid(std::bad_optional_access), "std::bad_optional_access");
  names.emplace(typeid(std::bad_variant_access), "std::bad_variant_access");
  names.emplace(typeid(std::bad_any_cast), "std::bad_any_cast");
}

// Runs after AddStandardNames; emplace keeps the first entry for a key, so a type listed twice
// keeps the name it was given first.
void AddLibraryNames(NameTable& names) {
  names.emplace(typeid(RemoteException), "RemoteException");
  names.emplace(typeid(API::Exception), "API::Exception");
#define TRELLIMOND_NAME_PUBLIC(Name, Base) names.emplace(typeid(API::Name), "API::" #Name);
  // Each X-macro expands once per class in its list, so a class added to the public or private
  // exception list gets its entry here with no edit to this file.
  TRELLIMOND_API_PUBLIC_EXCEPTIONS(TRELLIMOND_NAME_PUBLIC)
#undef TRELLIMOND_NAME_PUBLIC
#define TRELLIMOND_NAME_PRIVATE(Name, Base) \
  names.emplace(typeid(API::PrivateExceptions::Name), "API::PrivateExceptions::" #Name);
  TRELLIMOND_API_PRIVATE_EXCEPTIONS(TRELLIMOND_NAME_PRIVATE)
#undef TRELLIMOND_NAME_PRIVATE

  names.emplace(typeid(Quorvane::RPC::Exception), "Quorvane::RPC::Exception");
  names.emplace(typeid(Quorvane::RPC::UnknownCommand), "Quorvane::RPC::UnknownCommand");
  names.emplace(typeid(Quorvane::RPC::Client::ConnectionError), "Quorvane::RPC::Client::ConnectionError");
  names.emplace(typeid(Quorvane::RPC::Client::ConnectionTimeout), "Quorvane::RPC::Client::ConnectionTimeout");
  names.emplace(typeid(Quorvane::RPC::Client::BadResultCode), "Quorvane::RPC::Client::BadResultCode");
  names.emplace(typeid(MessageClient::ConnectionError),
                "Quorvane::RPC::MessageProtocol::MessageClient::ConnectionError");
  names.emplace(typeid(MessageClient::ConnectionTimeout),
                "Quorvane::RPC::MessageProtocol::MessageClient::ConnectionTimeout");
  names.emplace(typeid(Quorvane::Communication::Exception), "Quorvane::Communication::Exception");
#define TRELLIMOND_NAME_REMOTE(Name, Base) \
  names.emplace(typeid(Quorvane::Communication::Name), "Quorvane::Communication::" #Name);
  QUORVANE_REMOTE_ERRORS(TRELLIMOND_NAME_REMOTE)
#undef TRELLIMOND_NAME_REMOTE
}

// Never destroyed: finalisation at process exit logs exception names.
const NameTable& ExactNames() {
  // The lambda runs once, on the first call, and the function-local static makes that
  // initialisation thread-safe; later calls only read the table.
  static const NameTable* const names = [] {
    auto* table = new NameTable;
    AddStandardNames(*table);
    AddLibraryNames(*table);
    return table;
  }();
  return *names;
}

// For classes outside the table: the nearest known base, most derived
// families first.
const char* NearestKnownBase(const std::exception& error) {
  // The checks run in this order and the first match wins, so a class in two listed families gets
  // the earlier name. For example, an unlisted subclass of std::range_error fails the first five
  // casts and prints as std::runtime_error.
  if (dynamic_cast<const API::Exception*>(&error)) return "API::Exception";
  if (dynamic_cast<const RemoteException*>(&error)) return "RemoteException";
  if (dynamic_cast<const Quorvane::Communication::Exception*>(&error)) return "Quorvane::Communication::Exception";
  if (dynamic_cast<const Quorvane::RPC::Exception*>(&error)) return "Quorvane::RPC::Exception";
  if (dynamic_cast<const MessageClient::ConnectionError*>(&error)) {
    return "Quorvane::RPC::MessageProtocol::MessageClient::ConnectionError";
  }
  if (dynamic_cast<const std::logic_error*>(&error)) return "std::logic_error";
  if (dynamic_cast<const std::runtime_error*>(&error)) return "std::runtime_error";
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "std::bad_alloc";
  if (dynamic_cast<const std::bad_cast*>(&error)) return "std::bad_cast";
  // Reached by any other unlisted class, for example a subclass of std::bad_typeid or
  // std::bad_function_call, which derive from std::exception directly.
  return "std::exception";
}

}  // namespace

std::string ExceptionTypeName(const std::exception& error) {
  const NameTable& names = ExactNames();
  // typeid on a reference to a polymorphic class yields the dynamic type, so an API error passed
  // as std::exception is looked up under its own class.
  const auto found = names.find(std::type_index(typeid(error)));
  return found != names.end() ? found->second : NearestKnownBase(error);
}

}  // namespace Detail
}  // namespace API
