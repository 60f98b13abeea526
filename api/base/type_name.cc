#include "api/base/type_name.h"
