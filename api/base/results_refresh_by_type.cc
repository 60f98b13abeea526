#include "api/base/results_refresh_by_type.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "api/base/batch_refresher_registry.h"
#include "api/base/exception.h"

namespace API {

namespace {

struct Group {
  BatchRefresherRegistry::Refresher refresher = nullptr;
  AbstractRefreshableResult::List objects;
};

// The groups of `results` by most derived class, in order of first
// appearance, each with its class's refresher.
std::vector<Group> GroupByClass(const AbstractRefreshableResult::List& results) {
  std::vector<Group> groups;
  std::unordered_map<std::type_index, size_t> index_of;
  for (AbstractRefreshableResult* result : results) {
    const auto [at, added] = index_of.emplace(std::type_index(typeid(*result)), groups.size());
    if (added) {
      Group group;
      group.refresher = BatchRefresherRegistry::Instance().Find(at->first);
      // A class without a refresher would otherwise have nothing to call;
      // refusing it before the first send keeps the refresh all or nothing.
      if (group.refresher == nullptr) {
        throw TechnicalError("no batch refresher registered for " + std::string(result->InstanceTypeNameGet()));
      }
      groups.push_back(std::move(group));
    }
    groups[at->second].objects.push_back(result);
  }
  return groups;
}

}  // namespace

std::vector<std::shared_ptr<AbstractAsyncResult>> ResultsRefreshByType(Quorvane::RPC::Client& client,
                                                                       const AbstractRefreshableResult::List& results) {
  std::vector<std::shared_ptr<AbstractAsyncResult>> completions;
  for (const Group& group : GroupByClass(results)) completions.push_back(group.refresher(client, group.objects));
  return completions;
}

}  // namespace API
