#ifndef TRELLIMOND_API_BASE_ABSTRACT_META_DATA_PRINTER_H_
#define TRELLIMOND_API_BASE_ABSTRACT_META_DATA_PRINTER_H_

// Prints one object of the tree and its subtree at a given depth; each
// layout is a subclass.
//
// Thread-safety: a printer is used by one thread, on a tree of that thread.

#include <ostream>
#include <string>

#include "api/base/meta_data.h"

namespace API {

class AbstractMetaDataPrinter {
 public:
  // Prints `object` (borrowed; must outlive the printer) at `depth`, 0 for
  // the object a description is asked of.
  AbstractMetaDataPrinter(MetaData* object, int depth);
  virtual ~AbstractMetaDataPrinter();

  // Writes the subtree of the object to `out`.
  virtual void print(std::ostream& out) = 0;

 protected:
  MetaData* object_;
  int depth_;
  // Two blanks per level.
  std::string indentation_step_;
  // `depth_` indentation steps.
  std::string indentation_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_ABSTRACT_META_DATA_PRINTER_H_
