#ifndef TRELLIMOND_API_BASE_BATCH_REFRESHER_REGISTRY_H_
#define TRELLIMOND_API_BASE_BATCH_REFRESHER_REGISTRY_H_

// The process-wide map from the class of a result object to the function
// that refreshes a batch of objects of that class. Every constructor of a
// result class writes its entry (RefreshableResultImpl does it), and
// ResultsRefreshByType reads it. Entries are never removed, and the registry
// itself is never destroyed: the root's finalisation at process exit may
// still refresh.
//
// Thread-safety: not thread-safe; written and read in the caller's thread
// only.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "api/base/abstract_refreshable_result.h"

namespace Quorvane {
namespace RPC {
class Client;
}  // namespace RPC
}  // namespace Quorvane

namespace API {

class AbstractAsyncResult;

class BatchRefresherRegistry {
 public:
  // Refreshes `group`, objects of exactly one class whose owners live on
  // the server of `client`; returns the completion object of the batch.
  using Refresher = std::shared_ptr<AbstractAsyncResult> (*)(Quorvane::RPC::Client& client,
                                                              const AbstractRefreshableResult::List& group);

  // The registry (never destroyed).
  static BatchRefresherRegistry& Instance();

  BatchRefresherRegistry(const BatchRefresherRegistry&) = delete;
  BatchRefresherRegistry& operator=(const BatchRefresherRegistry&) = delete;

  // Stores `refresher` for the class `type`, replacing its entry.
  void Store(std::type_index type, Refresher refresher);

  // The refresher of the class `type`; null when the class registered none.
  Refresher Find(std::type_index type) const;

 private:
  BatchRefresherRegistry();

  std::unordered_map<std::type_index, Refresher> refreshers_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_BATCH_REFRESHER_REGISTRY_H_
