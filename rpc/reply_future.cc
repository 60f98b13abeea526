#include "rpc/reply_future.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "rpc/interruption.h"
#include "rpc/message_client.h"

namespace Quorvane {
namespace RPC {

using MessageProtocol::MessageClient;

ReplyOutcome ReplyOutcome::fromCurrentException() {
  try {
    throw;
  } catch (const MessageClient::ConnectionError& e) {
    return connectionError(e.host(), e.port());
  } catch (const std::exception& e) {
    return {Kind::kSendError, e.what(), 0};
  } catch (...) {
    return {Kind::kSendError, "unknown exception", 0};
  }
}

ReplyFuture ReplyFuture::failed(std::exception_ptr error) {
  ReplyFuture future;
  future.failure_ = std::move(error);
  return future;
}

bool ReplyFuture::waitFor(std::chrono::steady_clock::duration timeout) {
  if (failure_ != nullptr) return true;
  if (!pending_.valid()) throw std::future_error(std::future_errc::no_state);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    const auto slice = std::min<std::chrono::steady_clock::duration>(
        std::max<std::chrono::steady_clock::duration>(deadline - now, std::chrono::steady_clock::duration::zero()),
        kInterruptPollInterval);
    if (pending_.wait_for(slice) == std::future_status::ready) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    checkInterruption();
  }
}

void ReplyFuture::waitReady() {
  // A reply on loopback takes tens of microseconds; waiting that long
  // without sleeping spares the wake-up of a sleeping caller, which costs
  // about as much again. Spinning callers hold a core each, though, and take
  // it from the network threads that bring the replies: past half the cores
  // a caller sleeps at once.
  constexpr auto kSpin = std::chrono::microseconds(200);
  static const unsigned max_spinning = std::max(1u, std::thread::hardware_concurrency() / 2);
  static std::atomic<unsigned> spinning{0};
  if (spinning.fetch_add(1, std::memory_order_relaxed) < max_spinning) {
    const auto give_up = std::chrono::steady_clock::now() + kSpin;
    while (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() >= give_up) break;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
  }
  spinning.fetch_sub(1, std::memory_order_relaxed);
  while (pending_.wait_for(kInterruptPollInterval) != std::future_status::ready) checkInterruption();
}

std::string ReplyFuture::get() {
  if (failure_ != nullptr) {
    std::exception_ptr failure = std::move(failure_);
    failure_ = nullptr;
    std::rethrow_exception(failure);
  }
  if (!pending_.valid()) throw std::future_error(std::future_errc::no_state);
  waitReady();
  ReplyOutcome outcome = pending_.get();
  switch (outcome.kind) {
    case ReplyOutcome::Kind::kPayload:
      return std::move(outcome.text);
    case ReplyOutcome::Kind::kConnectionError:
      throw MessageClient::ConnectionError(std::move(outcome.text), outcome.port);
    case ReplyOutcome::Kind::kSendError:
      break;
  }
  throw std::runtime_error(outcome.text);
}

}  // namespace RPC
}  // namespace Quorvane
