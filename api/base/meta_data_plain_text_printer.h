#ifndef TRELLIMOND_API_BASE_META_DATA_PLAIN_TEXT_PRINTER_H_
#define TRELLIMOND_API_BASE_META_DATA_PLAIN_TEXT_PRINTER_H_

// The plain-text description of a subtree, with D the printer's indentation
// and S two blanks, every line ending in a line feed:
//   D name ": {"
//   D S attribute ": " value        (each attribute, in name order)
//   ...each child, in the children's order, one level deeper
//   D "}"
// A value is the getter's text, "(empty)" for an empty text,
// "(unavailable)" when the getter throws CounterUnavailable, "(Error: "
// message ")" for an API exception or a remote error (the catalogue's
// message for its private name, or for a remote error its most specific
// type name, and its info), and "(Caught exception: " what() ")" for any
// other std::exception. Exceptions that are not std::exceptions pass.
//
// Thread-safety: as AbstractMetaDataPrinter.

#include <ostream>
#include <string>

#include "api/base/abstract_meta_data_printer.h"

namespace API {

class MetaDataPlainTextPrinter : public AbstractMetaDataPrinter {
 public:
  using AbstractMetaDataPrinter::AbstractMetaDataPrinter;

  void print(std::ostream& out) override;

  // The printed value of one attribute, by the rules above.
  static std::string ValueText(const MetaData::AttributeGetter& getter);
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_META_DATA_PLAIN_TEXT_PRINTER_H_
