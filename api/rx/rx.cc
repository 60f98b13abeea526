/*
 * Builds the analyser base and resets its filter through the derived FilterSet.
 */
#include "api/rx/rx.h"

#include <utility>

namespace API {

Rx::Rx(MetaData* parent, std::string name) : AbstractObject(parent, std::move(name)) {}

Rx::~Rx() noexcept(false) = default;

bool Rx::FilterClear() {
  FilterSet(std::string());
  return true;
}

}  // namespace API
