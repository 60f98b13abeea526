#ifndef TRELLIMOND_API_BASE_ABSTRACT_ASYNC_RESULT_H_
#define TRELLIMOND_API_BASE_ABSTRACT_ASYNC_RESULT_H_

// The completion of a batched refresh: the refresh has sent its request
// without waiting, and Complete() waits for the reply and stores it into the
// objects of the batch. Completion objects are held through shared owners;
// the caller completes each once, after every request of a refresh is out,
// so that the replies of all servers are awaited together.
//
// Thread-safety: not thread-safe; the caller's thread completes.

namespace API {

class AbstractAsyncResult {
 public:
  virtual ~AbstractAsyncResult() = default;

  // Waits for the batch reply, if any, and stores it into the batch's
  // objects. Throws what the reply or its decoding raises; meant to be
  // called once.
  virtual void Complete() = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_ABSTRACT_ASYNC_RESULT_H_
