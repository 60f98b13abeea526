/*
 * Builds the indentation a printer puts before its lines: `depth_` copies of the two-blank step,
 * so depth 2 gives four blanks.
 */
#include "api/base/abstract_meta_data_printer.h"

namespace API {

namespace {
constexpr const char kIndentationStep[] = "  ";
}  // namespace

AbstractMetaDataPrinter::AbstractMetaDataPrinter(MetaData* object, int depth)
    : object_(object), depth_(depth), indentation_step_(kIndentationStep) {
  for (int level = 0; level < depth_; ++level) indentation_ += indentation_step_;
}

AbstractMetaDataPrinter::~AbstractMetaDataPrinter() = default;

}  // namespace API
