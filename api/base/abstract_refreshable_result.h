#ifndef TRELLIMOND_API_BASE_ABSTRACT_REFRESHABLE_RESULT_H_
#define TRELLIMOND_API_BASE_ABSTRACT_REFRESHABLE_RESULT_H_

// Base of every result object: values that a server keeps for an owner
// object (a port, a stream, a session), fetched with one remote command
// addressed with the owner's id and kept until the next refresh. A result
// class overrides RefreshImpl with its single-object refresh and derives
// from RefreshableResultImpl<Class, Command> (refreshable_result_impl.h),
// which takes the class into batched refreshes (ResultsRefreshByType).
//
// Thread-safety: not thread-safe; the tree belongs to the caller's thread.

#include <string>
#include <vector>

#include "api/base/abstract_object.h"

namespace API {

/// Base of the result objects (a port's snapshot and history, ...): values
/// that a server keeps for the object that owns the result, fetched with one
/// remote command and kept until the next Refresh. The owner creates its
/// results and keeps them; scripts only borrow them. Several results can be
/// refreshed together with Trellimond.ResultsRefresh.
class AbstractRefreshableResult : public AbstractObject {
 public:
  // Objects refreshed together, in the caller's order (borrowed).
  using List = std::vector<AbstractRefreshableResult*>;

  // As AbstractObject(parent, name).
  AbstractRefreshableResult(MetaData* parent, std::string name);
  ~AbstractRefreshableResult() noexcept(false) override;
};

}  // namespace API

TRELLIMOND_TYPE_NAME(API::AbstractRefreshableResult, "class API::AbstractRefreshableResult")

#endif  // TRELLIMOND_API_BASE_ABSTRACT_REFRESHABLE_RESULT_H_
