#ifndef TRELLIMOND_SIM_LEASE_POOL_H_
#define TRELLIMOND_SIM_LEASE_POOL_H_

// The addresses that a DHCP server of the virtual switch hands out, as
// positions 0, 1, ... of its range: a client gets the lowest free one and
// keeps it until it releases it. A lease whose client goes without
// releasing it stays taken until its lease time ends, as a server cannot
// tell a client that left from one that is silent.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "rpc/remote_id.h"

namespace sim {

class LeasePool {
 public:
  using RemoteId = Quorvane::RPC::RemoteId;

  explicit LeasePool(size_t capacity) : capacity_(capacity) {}

  size_t capacity() const { return capacity_; }
  // Later leases come from the first `capacity` positions; leases held
  // beyond them stay until they are released.
  void setCapacity(size_t capacity) { capacity_ = capacity; }

  // The position that `client` holds, else the lowest free one, which it
  // then holds; nothing when none is free at `now`.
  std::optional<size_t> take(const RemoteId& client, int64_t now);
  // The position `client` holds, if any.
  std::optional<size_t> heldBy(const RemoteId& client) const;
  // `client` gives its lease back (nothing happens when it holds none).
  void release(const RemoteId& client);
  // `client` is gone; its lease stays taken until `until` (ns).
  void abandon(const RemoteId& client, int64_t until);
  // Leases taken at `now`.
  size_t taken(int64_t now) const;
  void clear() { leases_.clear(); }

 private:
  struct Lease {
    std::optional<RemoteId> client;  // none once abandoned
    int64_t until = 0;               // abandoned leases only
  };

  bool freeAt(size_t position, int64_t now) const;

  size_t capacity_;
  std::map<size_t, Lease> leases_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_LEASE_POOL_H_
