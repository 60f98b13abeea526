#ifndef TRELLIMOND_API_BASE_EXCEPTION_TYPE_NAME_H_
#define TRELLIMOND_API_BASE_EXCEPTION_TYPE_NAME_H_

// The qualified name of an exception's dynamic type as log records print it
// ("std::runtime_error", "API::PrivateExceptions::CounterUnavailable",
// "Quorvane::Communication::BadIPv4Address"), written out per class rather
// than taken from the compiler's type information.
//
// Thread-safety: may be called from any thread.

#include <exception>
#include <string>

namespace API {
namespace Detail {

// The name of the dynamic type of `error`: every API exception class, every
// remote error class, the RPC errors and the standard exceptions are known by
// name; a class outside these tables prints as its nearest known base
// ("std::exception" at the least). Never throws but for memory exhaustion.
std::string ExceptionTypeName(const std::exception& error);

}  // namespace Detail
}  // namespace API

#endif  // TRELLIMOND_API_BASE_EXCEPTION_TYPE_NAME_H_
