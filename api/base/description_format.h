#ifndef TRELLIMOND_API_BASE_DESCRIPTION_FORMAT_H_
#define TRELLIMOND_API_BASE_DESCRIPTION_FORMAT_H_

// The layouts in which AbstractObject::DescriptionGet can print a subtree;
// plain text is the only one.
//
// Thread-safety: a constant.

#include "api/base/type_name.h"

namespace API {

enum DescriptionFormat : int {
  DescriptionFormat_PlainText = 0,
};

}  // namespace API

TRELLIMOND_TYPE_NAME(API::DescriptionFormat, "enum API::DescriptionFormat")

#endif  // TRELLIMOND_API_BASE_DESCRIPTION_FORMAT_H_
