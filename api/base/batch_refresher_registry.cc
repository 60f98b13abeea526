#include "api/base/batch_refresher_registry.h"

namespace API {

namespace {

constexpr size_t kInitialBuckets = 8;

}  // namespace

BatchRefresherRegistry::BatchRefresherRegistry() {
  refreshers_.max_load_factor(1.0f);
  refreshers_.rehash(kInitialBuckets);
}

BatchRefresherRegistry& BatchRefresherRegistry::Instance() {
  // Never destroyed: the root, finalised at process exit, may outlive any
  // static destroyed in order.
  static BatchRefresherRegistry* const registry = new BatchRefresherRegistry;
  return *registry;
}

void BatchRefresherRegistry::Store(std::type_index type, Refresher refresher) { refreshers_[type] = refresher; }

BatchRefresherRegistry::Refresher BatchRefresherRegistry::Find(std::type_index type) const {
  const auto found = refreshers_.find(type);
  return found == refreshers_.end() ? nullptr : found->second;
}

}  // namespace API
