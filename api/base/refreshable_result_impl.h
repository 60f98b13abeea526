#ifndef TRELLIMOND_API_BASE_REFRESHABLE_RESULT_IMPL_H_
#define TRELLIMOND_API_BASE_REFRESHABLE_RESULT_IMPL_H_

// RefreshableResultImpl<Result, Command>: the second base of every result
// class `Result` (the first being AbstractRefreshableResult), whose refresh
// is the remote command `Command` addressed with an owner's id. It gives the
// class
//   - its single-object refresh, RefreshSingle(), which RefreshImpl calls;
//   - its batch refresher RefreshBatch, which sends one "<Command>/Batch"
//     carrying the ids of a whole group when the server offers it, and the
//     completion object AsyncResult that stores the batch reply;
//   - the registration of RefreshBatch under the class, done by every
//     constructor before the class's own constructor body runs (and so
//     before its first refresh).
//
// What `Result` supplies (members may be private when Result declares
// `friend class RefreshableResultImpl<Result, Command>;`):
//
//   using RefreshItem = ...;   // one decoded reply of Command
//   // Decodes one reply value (a batch reply holds one per object); throws
//   // the value readers' errors for a malformed value.
//   static RefreshItem RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value);
//   // The owner whose id addresses Command and whose client carries it:
//   // any object with getClient() and getRemoteId(), such as a
//   // Quorvane::RPC::AbstractClientObject.
//   const Owner& RefreshOwnerGet() const;
//   // Stores one item into the object: the step shared by the single and
//   // the batched refresh.
//   void RefreshItemApply(const RefreshItem& item);
//
// For example:
//   class TrellimondPortResultSnapshot
//       : public AbstractRefreshableResult,
//         public RefreshableResultImpl<TrellimondPortResultSnapshot,
//                                      Quorvane::Communication::Port::GetCounters> { ... };
//   void TrellimondPortResultSnapshot::RefreshImpl() { RefreshSingle(); }
//
// Thread-safety: not thread-safe; the caller's thread refreshes, while the
// client's network thread delivers the replies.

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "api/base/abstract_async_result.h"
#include "api/base/abstract_refreshable_result.h"
#include "api/base/async_no_result.h"
#include "api/base/batch_refresher_registry.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/recursive_attribute.h"

namespace API {
namespace Detail {

// Throws TechnicalError with the info "batch reply for <command> holds
// <items> items for <objects> objects" and the server `host`.
[[noreturn]] void ThrowBatchCountMismatch(std::string_view command, size_t items, size_t objects,
                                          const std::string& host);

}  // namespace Detail

template <class Result, class Command>
class RefreshableResultImpl {
 public:
  // The completion of one batch command: waits for its reply and applies
  // item i of it to object i of the group.
  class AsyncResult final : public AbstractAsyncResult {
   public:
    // `group` (objects of class Result, borrowed: they must live until
    // Complete) awaiting `reply`, sent through `client` (borrowed).
    AsyncResult(AbstractRefreshableResult::List group, Quorvane::RPC::Client& client,
                Quorvane::RPC::ReplyFuture reply)
        : objects_(std::move(group)), client_(&client), reply_(std::move(reply)) {}

    // Waits for the reply, checks it (a remote error passes the client's
    // translator), decodes every item, and only then applies item i to
    // object i. A reply holding another number of items than objects throws
    // TechnicalError; then, as on every other error before the first apply,
    // no object changes. A second call throws std::future_error (no state).
    void Complete() override;

   private:
    std::vector<typename Result::RefreshItem> Decode(const std::string& payload) const;

    AbstractRefreshableResult::List objects_;
    Quorvane::RPC::Client* client_;
    Quorvane::RPC::ReplyFuture reply_;
  };

  // The batch refresher of the class: `group` holds objects of class Result
  // whose owners live on the server of `client`. When the server's command
  // set holds "<Command>/Batch", sends it with the owners' ids packed into
  // one node in group order, without waiting, and returns its AsyncResult.
  // Otherwise refreshes each object now (AbstractObject::Refresh, in group
  // order) and returns a Detail::AsyncNoResult. Throws what sending or the
  // single refreshes throw.
  static std::shared_ptr<AbstractAsyncResult> RefreshBatch(Quorvane::RPC::Client& client,
                                                           const AbstractRefreshableResult::List& group);

  RefreshableResultImpl(const RefreshableResultImpl&) = delete;
  RefreshableResultImpl& operator=(const RefreshableResultImpl&) = delete;

 protected:
  // Registers RefreshBatch under Result.
  RefreshableResultImpl() {
    static_assert(std::is_base_of_v<AbstractRefreshableResult, Result>,
                  "a result class derives from AbstractRefreshableResult");
    BatchRefresherRegistry::Instance().Store(typeid(Result), &RefreshBatch);
  }
  ~RefreshableResultImpl() = default;

  // The single-object refresh: sends Command with [owner's id] through the
  // owner's client, waits, checks and decodes the reply, then applies it.
  // Throws what the command or the decoding throws; the object then keeps
  // what it had.
  void RefreshSingle() {
    Result& self = static_cast<Result&>(*this);
    const auto& owner = self.RefreshOwnerGet();
    const typename Result::RefreshItem item = Quorvane::RPC::perform<Command>(
        owner.getClient(), Quorvane::RPC::makeObjectArguments(owner.getRemoteId()),
        [](const Quorvane::RPC::Client& client, const std::string& payload) {
          return Result::RefreshItemDecode(Quorvane::RPC::checkReplyValue(client, payload));
        });
    self.RefreshItemApply(item);
  }
};

template <class Result, class Command>
std::shared_ptr<AbstractAsyncResult> RefreshableResultImpl<Result, Command>::RefreshBatch(
    Quorvane::RPC::Client& client, const AbstractRefreshableResult::List& group) {
  // Asked on every call: the command set belongs to the connection.
  if (!client.hasCommand(Quorvane::RPC::batchCommandName<Command>())) {
    for (AbstractRefreshableResult* object : group) object->Refresh();
    return std::make_shared<Detail::AsyncNoResult>();
  }
  using Quorvane::RPC::AbstractClientObject;
  AbstractClientObject::ObjectList ids;
  ids.reserve(group.size());
  for (AbstractRefreshableResult* object : group) {
    ids.push_back(static_cast<const Result*>(object)->RefreshOwnerGet().getRemoteId());
  }
  const Quorvane::RPC::RecursiveAttribute arguments =
      AbstractClientObject::MakeArguments<AbstractClientObject::ObjectList>(ids);
  Quorvane::RPC::ReplyFuture reply = client.call(Quorvane::RPC::batchCommandName<Command>(), arguments);
  return std::make_shared<AsyncResult>(group, client, std::move(reply));
}

template <class Result, class Command>
void RefreshableResultImpl<Result, Command>::AsyncResult::Complete() {
  // An invalid future is undefined to wait on; a repeated call says so.
  if (!reply_.valid()) throw std::future_error(std::future_errc::no_state);
  const std::string payload = Quorvane::RPC::waitReply(*client_, reply_);
  // Every item is decoded and counted before the first is applied, so that
  // a short, long or malformed reply leaves all objects as they were rather
  // than some refreshed and the rest silently stale.
  const std::vector<typename Result::RefreshItem> items = Decode(payload);
  for (size_t i = 0; i < items.size(); ++i) static_cast<Result*>(objects_[i])->RefreshItemApply(items[i]);
}

template <class Result, class Command>
std::vector<typename Result::RefreshItem> RefreshableResultImpl<Result, Command>::AsyncResult::Decode(
    const std::string& payload) const {
  const Quorvane::RPC::RecursiveAttribute value = Quorvane::RPC::checkReplyValue(*client_, payload);
  const auto& nodes = value.elements<Quorvane::RPC::RecursiveAttribute>();
  if (nodes.size() != objects_.size()) {
    Detail::ThrowBatchCountMismatch(Quorvane::RPC::commandName<Command>(), nodes.size(), objects_.size(),
                                    client_->host());
  }
  std::vector<typename Result::RefreshItem> items;
  items.reserve(nodes.size());
  for (const Quorvane::RPC::RecursiveAttribute& node : nodes) items.push_back(Result::RefreshItemDecode(node));
  return items;
}

}  // namespace API

#endif  // TRELLIMOND_API_BASE_REFRESHABLE_RESULT_IMPL_H_
