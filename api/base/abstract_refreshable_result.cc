/*
 * Constructs and destroys the result base, which adds nothing to AbstractObject's construction or
 * teardown.
 */
#include "api/base/abstract_refreshable_result.h"

#include <utility>

namespace API {

AbstractRefreshableResult::AbstractRefreshableResult(MetaData* parent, std::string name)
    : AbstractObject(parent, std::move(name)) {}

AbstractRefreshableResult::~AbstractRefreshableResult() noexcept(false) = default;

}  // namespace API
