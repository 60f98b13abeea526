#ifndef TRELLIMOND_API_BASE_RESULTS_REFRESH_BY_TYPE_H_
#define TRELLIMOND_API_BASE_RESULTS_REFRESH_BY_TYPE_H_

// Batched refresh of a mixed list of result objects of one server: class by
// class, one batch command per class.
//
// Thread-safety: not thread-safe; the caller's thread refreshes.

#include <memory>
#include <vector>

#include "api/base/abstract_async_result.h"
#include "api/base/abstract_refreshable_result.h"

namespace Quorvane {
namespace RPC {
class Client;
}  // namespace RPC
}  // namespace Quorvane

namespace API {

// Groups `results` (borrowed; their owners all live on the server of
// `client`) by their most derived class, each group in input order, and
// hands each group to its class's batch refresher
// (RefreshableResultImpl::RefreshBatch), which sends without waiting.
// Returns one completion object per class present, in the order in which
// the classes first appear; the batched objects are updated only when the
// caller calls Complete() on each. Throws TechnicalError, before anything is
// sent, when a class registered no batch refresher; throws what a refresher
// throws (the completion objects of the groups before are then dropped).
std::vector<std::shared_ptr<AbstractAsyncResult>> ResultsRefreshByType(Quorvane::RPC::Client& client,
                                                                       const AbstractRefreshableResult::List& results);

}  // namespace API

#endif  // TRELLIMOND_API_BASE_RESULTS_REFRESH_BY_TYPE_H_
