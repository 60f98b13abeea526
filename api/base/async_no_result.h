#ifndef TRELLIMOND_API_BASE_ASYNC_NO_RESULT_H_
#define TRELLIMOND_API_BASE_ASYNC_NO_RESULT_H_

// The completion of a batch whose objects were already refreshed one by one
// (the server lacks the batched command): nothing is left to wait for.
//
// Thread-safety: stateless.

#include "api/base/abstract_async_result.h"

namespace API {
namespace Detail {

class AsyncNoResult final : public AbstractAsyncResult {
 public:
  // Does nothing.
  void Complete() override {}
};

}  // namespace Detail
}  // namespace API

#endif  // TRELLIMOND_API_BASE_ASYNC_NO_RESULT_H_
