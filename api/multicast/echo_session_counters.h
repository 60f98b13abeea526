#ifndef TRELLIMOND_API_MULTICAST_ECHO_SESSION_COUNTERS_H_
#define TRELLIMOND_API_MULTICAST_ECHO_SESSION_COUNTERS_H_

// EchoSessionCounters<Self, Session, Family>: the base of the two echo
// session informations (ICMPEchoSessionInfo, ICMPv6EchoSessionInfo): the
// echo requests and replies that the session `Session` sent and received,
// with the server's time stamp, as its last refresh reported them. It has no
// remote object: its commands name its session.
//
// A refresh sends "<Family>.SessionInfo.GetCumulativeSnapshot" [session id]
// when the server offers it, and otherwise the older "<Family>.GetStats",
// which reports the counts without a time stamp (the time stamp then stays
// as it was). The batched refresh (RefreshableResultImpl) sends the
// snapshot's "/Batch" form for many sessions at once. A reply is decoded
// whole before anything is stored, so a malformed one changes nothing.
//
// The concrete class names itself, calls FirstRefresh() at the end of its
// constructor, and declares the getters with its own documentation.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/refreshable_result_impl.h"
#include "rpc/client_object.h"
#include "rpc/logging.h"
#include "rpc/recursive_attribute.h"

namespace API {
namespace Detail {

// The four counters in their wire order.
struct EchoCounts {
  enum Index { kRxRequests, kRxReplies, kTxRequests, kTxReplies, kCount };
  std::array<int64_t, kCount> values{};

  // LIST[INT64 rx requests, INT64 rx replies, INT64 tx requests, INT64 tx
  // replies], each read through its element 0; later elements are ignored.
  // Throws the value readers' errors (std::out_of_range "invalid vector
  // subscript" for a shorter list, std::runtime_error for an empty node,
  // std::bad_cast for a node of another kind).
  static EchoCounts Decode(const Quorvane::RPC::RecursiveAttribute& list) {
    const auto& nodes = list.elements<Quorvane::RPC::RecursiveAttribute>();
    EchoCounts counts;
    for (size_t i = 0; i < kCount; ++i) {
      Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(nodes, i), counts.values[i]);
    }
    return counts;
  }
};

template <class Self, class Session, class Family>
class EchoSessionCounters : public AbstractRefreshableResult,
                            public RefreshableResultImpl<Self, typename Family::GetCumulativeSnapshot> {
 public:
  // One snapshot: LIST[INT64[time stamp], LIST of the four counts].
  struct RefreshItem {
    int64_t timestamp = 0;
    EchoCounts counts;
  };

  static RefreshItem RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value) {
    const auto& fields = value.elements<Quorvane::RPC::RecursiveAttribute>();
    RefreshItem item;
    item.counts = EchoCounts::Decode(Quorvane::RPC::elementAt(fields, 1));
    Quorvane::RPC::readInt64Attribute(Quorvane::RPC::elementAt(fields, 0), item.timestamp);
    return item;
  }
  const Session& RefreshOwnerGet() const { return *session_; }
  void RefreshItemApply(const RefreshItem& item) {
    timestamp_ = item.timestamp;
    counts_ = item.counts;
  }

 protected:
  EchoSessionCounters(Session* session, std::string name)
      : AbstractRefreshableResult(session, std::move(name)), session_(session) {}
  // noexcept(false): AbstractRefreshableResult's destructor may throw.
  ~EchoSessionCounters() noexcept(false) override = default;

  // The first refresh, from the end of the concrete constructor, once the
  // object is whole. Throws what RefreshImpl throws.
  void FirstRefresh() { RefreshImpl(); }

  int64_t CountGet(EchoCounts::Index index) const { return counts_.values[index]; }
  int64_t TimestampGet() const { return timestamp_; }

  void RefreshImpl() override {
    Quorvane::RPC::Client& client = session_->getClient();
    // Asked every time: the command set belongs to the connection.
    if (client.hasCommand(Quorvane::RPC::commandName<typename Family::GetCumulativeSnapshot>())) {
      this->RefreshSingle();
      return;
    }
    QUORVANE_LOG(1) << "Using a pre 2.3.x call command to update the " << Family::kName
                    << " session statistics.  Please update your server.";
    counts_ = Quorvane::RPC::perform<typename Family::GetStats>(
        client, Quorvane::RPC::makeObjectArguments(session_->getRemoteId()),
        [](const Quorvane::RPC::Client& c, const std::string& payload) {
          return EchoCounts::Decode(Quorvane::RPC::checkReplyValue(c, payload));
        });
  }

  // Registers "TxEchoRequests", "TxEchoReplies", "RxEchoRequests" and
  // "RxEchoReplies"; returns true.
  bool Initialize() override {
    AttributeRegister("TxEchoRequests", [this] { return CountGet(EchoCounts::kTxRequests); });
    AttributeRegister("TxEchoReplies", [this] { return CountGet(EchoCounts::kTxReplies); });
    AttributeRegister("RxEchoRequests", [this] { return CountGet(EchoCounts::kRxRequests); });
    AttributeRegister("RxEchoReplies", [this] { return CountGet(EchoCounts::kRxReplies); });
    return true;
  }
  // Sends nothing: there is no remote object. Returns true.
  bool Finalize() override { return true; }

 private:
  const Session* session_;
  int64_t timestamp_ = 0;
  EchoCounts counts_;
};

}  // namespace Detail
}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_ECHO_SESSION_COUNTERS_H_
