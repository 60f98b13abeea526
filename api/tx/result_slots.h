#ifndef TRELLIMOND_API_TX_RESULT_SLOTS_H_
#define TRELLIMOND_API_TX_RESULT_SLOTS_H_

// ResultSlots<Snapshot, History>: the two result children of a transmit
// owner (a stream or a frame, of a port or of a mobile agent), each created
// on the first request and kept for the owner's life, and the local half of
// the owner's result clear.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <utility>

#include "api/base/child_object.h"

namespace API {

template <class Snapshot, class History>
class ResultSlots {
 public:
  // The snapshot, constructed from `args` (it fetches once) on the first
  // call; borrowed. Throws what the construction throws; nothing is kept
  // then.
  template <class... Args>
  Snapshot* SnapshotGet(Args&&... args) {
    if (snapshot_.empty()) CreateChild<Snapshot>(snapshot_, std::forward<Args>(args)...);
    return snapshot_.get();
  }
  // The history, likewise.
  template <class... Args>
  History* HistoryGet(Args&&... args) {
    if (history_.empty()) CreateChild<History>(history_, std::forward<Args>(args)...);
    return history_.get();
  }

  // Once the server cleared the owner's counters: empties the history's
  // lists and clears the snapshot, where they exist. Creates nothing and
  // sends nothing.
  void Clear() {
    if (!history_.empty()) history_.get()->Clear();
    if (!snapshot_.empty()) snapshot_.get()->Clear();
  }

  // Releases the history, then the snapshot (each finalised and deleted).
  void Release() {
    history_.reset();
    snapshot_.reset();
  }

 private:
  ChildObject<Snapshot> snapshot_;
  ChildObject<History> history_;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_RESULT_SLOTS_H_
