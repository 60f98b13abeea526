/*
 * Maps pool positions to leases: a held lease names its client, an abandoned one only the time it
 * frees, and a position with no entry is free. take, release and abandon change the map; heldBy
 * and freeAt read it.
 */
#include "sim/lease_pool.h"

namespace sim {

std::optional<size_t> LeasePool::take(const RemoteId& client, int64_t now) {
  // A client that already holds a position gets it again, even one beyond a reduced capacity.
  if (const std::optional<size_t> held = heldBy(client)) return held;
  for (size_t position = 0; position < capacity_; ++position) {
    if (!freeAt(position, now)) continue;
    leases_[position] = Lease{client, 0};
    return position;
  }
  return std::nullopt;
}

std::optional<size_t> LeasePool::heldBy(const RemoteId& client) const {
  for (const auto& [position, lease] : leases_) {
    if (lease.client == client) return position;
  }
  return std::nullopt;
}

void LeasePool::release(const RemoteId& client) {
  if (const std::optional<size_t> held = heldBy(client)) leases_.erase(*held);
}

void LeasePool::abandon(const RemoteId& client, int64_t until) {
  const std::optional<size_t> held = heldBy(client);
  if (!held) return;
  leases_[*held] = Lease{std::nullopt, until};
}

size_t LeasePool::taken(int64_t now) const {
  size_t count = 0;
  for (const auto& entry : leases_) count += freeAt(entry.first, now) ? 0 : 1;
  return count;
}

bool LeasePool::freeAt(size_t position, int64_t now) const {
  const auto found = leases_.find(position);
  if (found == leases_.end()) return true;
  // An abandoned lease is free from `until` on (until 125 frees at now 125); it stays in the map
  // until take overwrites it.
  return !found->second.client && found->second.until <= now;
}

}  // namespace sim
