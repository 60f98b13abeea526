#include "api/base/child_object.h"

#include <exception>
#include <string>

#include "api/base/exception_type_name.h"
#include "rpc/logging.h"

namespace API {
namespace Detail {

namespace {

// Logs the error of one guarded step. Logging itself must not throw out of
// a deleter either, so a failure to form the record is dropped.
void LogCaught(const std::string& holder, const std::exception* error, const char* step) noexcept {
  try {
    if (error != nullptr) {
      QUORVANE_LOG(2) << holder << ": Caught " << ExceptionTypeName(*error) << "(" << error->what() << ") during "
                      << step;
    } else {
      QUORVANE_LOG(3) << holder << ": Caught unknown exception during " << step << ".";
    }
  } catch (...) {
  }
}

}  // namespace

void ChildFinalizer::Finalize(AbstractObject* object, std::string_view holder_name,
                              ChildObjectLogName log_name) noexcept {
  if (object == nullptr) return;
  std::string holder;
  try {
    holder.assign(holder_name);
    if (log_name == ChildObjectLogName::kHolderPointer) holder.append(" *");
  } catch (...) {
    // Out of memory for the name: the steps still run, with a shorter text.
  }
  try {
    QUORVANE_LOG(0) << "Finalizing " << holder;
    object->Finalize();
  } catch (const std::exception& error) {
    LogCaught(holder, &error, "finalize");
  } catch (...) {
    LogCaught(holder, nullptr, "finalize");
  }
  // Guarded as well: an exception escaping a shared owner's deleter would
  // end the process.
  try {
    delete object;
  } catch (const std::exception& error) {
    LogCaught(holder, &error, "delete");
  } catch (...) {
    LogCaught(holder, nullptr, "delete");
  }
}

void ThrowValueNotSet(std::string_view type_name) {
  throw std::runtime_error(std::string(type_name) + ": value not set.");
}

}  // namespace Detail
}  // namespace API
