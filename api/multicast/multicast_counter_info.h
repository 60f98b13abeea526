#ifndef TRELLIMOND_API_MULTICAST_MULTICAST_COUNTER_INFO_H_
#define TRELLIMOND_API_MULTICAST_MULTICAST_COUNTER_INFO_H_

// MulticastCounterInfo<Self, Create, Snapshot, Destroy>: the base of the
// four IGMP and MLD information objects (of a protocol or of a session),
// each a remote object that its owner's `Create` [owner id] makes on the
// server and `Destroy` [id] removes (awaited; the holder logs an error). It
// keeps one MulticastCounterRecord, replaced whole by every refresh: alone
// with `Snapshot` [id], or in one "<Snapshot>/Batch" for many
// (RefreshableResultImpl). A reply that fails to decode changes nothing.
//
// The concrete class names itself, calls FirstRefresh() at the end of its
// constructor and declares its counter getters (CounterGet with their ids).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <string>
#include <utility>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/refreshable_result_impl.h"
#include "api/multicast/multicast_counter_record.h"
#include "api/server/create_remote_object.h"
#include "rpc/client_object.h"

namespace API {

template <class Self, class Create, class Snapshot, class Destroy>
class MulticastCounterInfo : public AbstractRefreshableResult,
                             public RefreshableResultImpl<Self, Snapshot>,
                             public Quorvane::RPC::ClientObject<Self> {
 public:
  using RefreshItem = MulticastCounterRecord;

  static RefreshItem RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value) {
    return MulticastCounterRecord::Decode(value);
  }
  const Quorvane::RPC::AbstractClientObject& RefreshOwnerGet() const { return *this; }
  void RefreshItemApply(const RefreshItem& item) { record_ = item; }

  // noexcept: it overrides the non-throwing destructors of the client-object
  // interfaces.
  ~MulticastCounterInfo() noexcept override = default;

 protected:
  // An information named `name` under `owner` (its parent, whose client and
  // id serve), created on the server with `Create` [owner id]. Throws what
  // the command throws, and TechnicalError for a reply without a usable id.
  template <class Owner>
  MulticastCounterInfo(Owner* owner, std::string name)
      : AbstractRefreshableResult(owner, std::move(name)),
        Quorvane::RPC::ClientObject<Self>(*owner, CreateRemoteObject<Create>(*owner)) {}

  // The first reading, from the end of the concrete constructor. When it
  // fails, the remote object just made is removed again ("<Destroy>", not
  // awaited) before the error propagates, so that nothing stays behind on
  // the server.
  void FirstRefresh() {
    try {
      this->RefreshSingle();
    } catch (...) {
      Quorvane::RPC::destroyRemoteObject<Destroy>(this->getClient(), this->getRemoteId());
      throw;
    }
  }

  // The count of counter `id` in the last reading. Throws std::runtime_error
  // "Key not found in stats: <id>" when it lacks it.
  int64_t CounterGet(int32_t id) const { return record_.Get(id); }
  int64_t TimestampGet() const { return record_.RefreshTimestampGet(); }

  void RefreshImpl() override { this->RefreshSingle(); }

  // Removes the remote object with `Destroy` [id] and waits; its error
  // propagates (the holder logs it). Returns true.
  bool Finalize() override {
    Quorvane::RPC::perform<Destroy>(this->getClient(), Quorvane::RPC::makeObjectArguments(this->getRemoteId()),
                                    &Quorvane::RPC::AbstractClientObject::CheckReply);
    return true;
  }

 private:
  MulticastCounterRecord record_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MULTICAST_COUNTER_INFO_H_
