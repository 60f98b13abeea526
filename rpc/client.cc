#include "rpc/client.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "rpc/client_object.h"
#include "rpc/logging.h"
#include "rpc/message_client.h"
#include "rpc/pb_codec.h"

namespace Quorvane {
namespace RPC {

namespace asio = boost::asio;
using MessageProtocol::MessageClient;

namespace {

constexpr int32_t kDefaultTimeoutSeconds = 10;
constexpr std::chrono::seconds kStopWait{4};
constexpr std::string_view kGetCommands = "RPC.Server.GetCommands";

std::string hostAndPort(const std::string& host, uint16_t port) { return host + ":" + std::to_string(port); }

// A request on its way from the calling thread to the network thread.
struct OutgoingRequest {
  std::string buffer;  // header room followed by the serialized request
  std::promise<ReplyOutcome> promise;
  Detail::Benchmark benchmark;
};

// Fulfils a request's promise on the network thread. The connection's error
// arrives as an exception made on this thread; it is handed over as a value
// (ReplyOutcome), and the waiting thread raises it.
struct ReplyCallback {
  std::promise<ReplyOutcome> promise;
  Detail::Benchmark benchmark;

  void operator()(Expected<std::string>&& reply) {
    benchmark.finish();
    if (reply.valid()) {
      promise.set_value(ReplyOutcome::payload(std::move(reply).get()));
      return;
    }
    try {
      std::rethrow_exception(reply.error());
    } catch (...) {
      promise.set_value(ReplyOutcome::fromCurrentException());
    }
  }
};

}  // namespace

// Fields in the order of construction; destroyed in reverse.
struct Client::Impl {
  mutable std::mutex translator_mutex;  // guards translator
  std::shared_ptr<const ExceptionTranslator> translator;

  asio::io_context io{1};
  std::shared_ptr<MessageClient> message_client;
  std::set<std::string, std::less<>> commands;

  // Requests posted by calling threads, drained on the network thread in one
  // task per batch.
  mutable std::mutex queue_mutex;  // guards queue, drain_scheduled, loop_ended
  mutable std::condition_variable loop_ended_changed;
  std::vector<OutgoingRequest> queue;
  bool drain_scheduled = false;
  bool loop_ended = false;
  std::vector<OutgoingRequest> draining;  // network thread only

  std::thread network_thread;

  Impl() : translator(std::make_shared<const ExceptionTranslator>(defaultExceptionTranslator)) {}

  ~Impl() {
    stop();
    if (network_thread.joinable()) {
      if (network_thread.get_id() == std::this_thread::get_id()) {
        network_thread.detach();  // destroyed from its own handler: it ends right after
      } else {
        network_thread.join();
      }
    }
  }

  void startThread() {
    network_thread = std::thread([this] { runLoop(); });
  }

  void runLoop() {
    // A handler must not end the process: log what escapes and go on.
    for (;;) {
      try {
        io.run();
        break;
      } catch (const std::exception& e) {
        QUORVANE_LOG(3) << "RPC: network thread caught exception: " << e.what();
      } catch (...) {
        QUORVANE_LOG(3) << "RPC: network thread caught unknown exception";
      }
    }
    std::vector<OutgoingRequest> orphans;
    {
      std::lock_guard<std::mutex> lock(queue_mutex);
      loop_ended = true;
      orphans.swap(queue);
    }
    loop_ended_changed.notify_all();
    // Requests posted after the last drain: fail them as a closed socket would.
    for (OutgoingRequest& request : orphans) {
      request.benchmark.finish();
      request.promise.set_value(ReplyOutcome::connectionError(message_client->host(), message_client->port()));
    }
  }

  void drain() {
    std::vector<OutgoingRequest>& batch = draining;
    {
      std::lock_guard<std::mutex> lock(queue_mutex);
      batch.swap(queue);  // the queue takes the drained vector's capacity
      drain_scheduled = false;
    }
    for (OutgoingRequest& request : batch) {
      MessageClient::ResponseCallback callback =
          ReplyCallback{std::move(request.promise), std::move(request.benchmark)};
      try {
        message_client->sendFramed(std::move(request.buffer), std::move(callback));
      } catch (...) {
        // The callback stays ours when the send fails: hand it the error.
        callback(Expected<std::string>::fromException(std::current_exception()));
      }
    }
    batch.clear();
  }

  // Closes the connection on the network thread once what was sent before
  // has been written, failing waiting requests, then stops the loop.
  void stop() {
    {
      std::lock_guard<std::mutex> lock(queue_mutex);
      if (loop_ended || !network_thread.joinable()) return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> closed = done->get_future();
    // Requests posted before this task, removals sent without waiting among
    // them, are written before the connection closes.
    auto close = [client = message_client, done] {
      try {
        client->shutdownAfterWrites([done] { done->set_value(); });
      } catch (...) {
        done->set_exception(std::current_exception());
      }
    };
    if (io.get_executor().running_in_this_thread()) {
      close();
    } else {
      asio::post(io, std::move(close));
    }
    closed.wait_for(kStopWait);
    io.stop();
  }
};

Client::ConnectionError::ConnectionError(const std::string& host, uint16_t port)
    : Exception(hostAndPort(host, port)) {
  appendTypeName("ConnectionError");
}

Client::ConnectionTimeout::ConnectionTimeout(const std::string& host, uint16_t port) : ConnectionError(host, port) {
  appendTypeName("ConnectionTimeout");
}

Client::BadResultCode::BadResultCode(int32_t code) : Exception(std::to_string(static_cast<uint32_t>(code))) {
  appendTypeName("BadResultCode");
}

void defaultExceptionTranslator() { throw; }

std::chrono::seconds connectTimeout(int32_t timeout_seconds) {
  return std::chrono::seconds(timeout_seconds < 1 ? kDefaultTimeoutSeconds : timeout_seconds);
}

Client::Client(const std::string& host, uint16_t port, int32_t timeout_seconds) : impl_(std::make_unique<Impl>()) {
  impl_->message_client = MessageClient::create(impl_->io);
  try {
    impl_->message_client->connect(host, port, connectTimeout(timeout_seconds));
  } catch (const MessageClient::ConnectionTimeout& e) {
    throw ConnectionTimeout(e.host(), e.port());
  } catch (const MessageClient::ConnectionError& e) {
    throw ConnectionError(e.host(), e.port());
  }
  impl_->startThread();
  // From here on a failure destroys impl_, which stops and joins the thread.
  // The command set is still empty: the first request bypasses call(). A
  // peer that accepts the connection but never answers it is no server:
  // its answer is awaited no longer than the connection itself.
  ReplyFuture reply = sendAsync(kGetCommands, makeListAttribute({}), true);
  if (!reply.waitFor(connectTimeout(timeout_seconds))) throw ConnectionTimeout(host, port);
  std::string payload;
  try {
    payload = waitReply(reply);
  } catch (const MessageClient::ConnectionError& e) {
    // A peer that drops the connection before it has said what it serves
    // has not let the connection be made.
    throw ConnectionError(e.host(), e.port());
  }
  for (std::string& name : AbstractClientObject::CheckReplyStringList(*this, payload)) {
    impl_->commands.insert(std::move(name));
  }
}

Client::~Client() = default;

namespace {

// A future holding `error` as the caller will see it: through `client`'s
// translator when `translate` is set, as it is otherwise.
template <class Error>
ReplyFuture failLocally(const Client& client, const Error& error, bool translate) {
  try {
    try {
      throw error;
    } catch (...) {
      if (translate) client.translateException();
      throw;
    }
  } catch (...) {
    return ReplyFuture::failed(std::current_exception());
  }
}

}  // namespace

ReplyFuture Client::call(std::string_view name, const RecursiveAttribute& arguments) {
  if (!hasCommand(name)) return failLocally(*this, UnknownCommand(std::string(name)), true);
  return sendAsync(name, arguments, true);
}

ReplyFuture Client::callUntranslated(std::string_view name, const RecursiveAttribute& arguments) {
  if (!hasCommand(name)) return failLocally(*this, UnknownCommand(std::string(name)), false);
  return sendAsync(name, arguments, false);
}

ReplyFuture Client::sendAsync(std::string_view name, const RecursiveAttribute& arguments, bool translate) {
  OutgoingRequest outgoing{std::string(), std::promise<ReplyOutcome>(), Detail::Benchmark(name)};
  encodeRequestInto(name, arguments, MessageProtocol::kHeaderSize, outgoing.buffer);
  ReplyFuture reply(outgoing.promise.get_future());

  bool queued = false;
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(impl_->queue_mutex);
    if (!impl_->loop_ended) {
      impl_->queue.push_back(std::move(outgoing));
      queued = true;
      post = !impl_->drain_scheduled;
      impl_->drain_scheduled = true;
    }
  }
  if (post) asio::post(impl_->io, [impl = impl_.get()] { impl->drain(); });
  if (!queued) {
    // The loop has ended: nothing is sent, and the request fails locally.
    outgoing.benchmark.cancel();
    return failLocally(*this, ConnectionError(host(), port()), translate);
  }
  return reply;
}

bool Client::hasCommand(std::string_view name) const { return impl_->commands.find(name) != impl_->commands.end(); }

const std::set<std::string, std::less<>>& Client::commands() const { return impl_->commands; }

Client::ExceptionTranslator Client::setExceptionTranslator(ExceptionTranslator translator) {
  auto next = std::make_shared<const ExceptionTranslator>(std::move(translator));
  std::lock_guard<std::mutex> lock(impl_->translator_mutex);
  std::swap(impl_->translator, next);
  return *next;
}

void Client::translateException() const {
  std::shared_ptr<const ExceptionTranslator> translator;
  {
    std::lock_guard<std::mutex> lock(impl_->translator_mutex);
    translator = impl_->translator;
  }
  if (!*translator) throw std::bad_function_call();
  (*translator)();
  throw;
}

const std::string& Client::host() const { return impl_->message_client->host(); }
uint16_t Client::port() const { return impl_->message_client->port(); }

bool Client::waitUntilStopped(std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(impl_->queue_mutex);
  return impl_->loop_ended_changed.wait_for(lock, timeout, [this] { return impl_->loop_ended; });
}

std::string waitReply(ReplyFuture& reply) { return reply.get(); }

std::string waitReply(const Client& client, ReplyFuture& reply) {
  try {
    return waitReply(reply);
  } catch (const MessageClient::ConnectionError&) {
    client.translateException();
  }
}

namespace Detail {

Benchmark::Benchmark(std::string_view name) : start_(std::chrono::steady_clock::now()) {
  if (isLogEnabled(1)) name_.assign(name);
}

Benchmark::Benchmark(Benchmark&& other) noexcept
    : name_(std::move(other.name_)), start_(other.start_), done_(other.done_) {
  other.done_ = true;
}

Benchmark::~Benchmark() { finish(); }

void Benchmark::finish() {
  if (done_) return;
  done_ = true;
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  const auto micros = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1000;
  QUORVANE_LOG(1) << "RPC: " << name_ << " " << micros << " us";
}

}  // namespace Detail

}  // namespace RPC
}  // namespace Quorvane
