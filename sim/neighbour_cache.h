#ifndef TRELLIMOND_SIM_NEIGHBOUR_CACHE_H_
#define TRELLIMOND_SIM_NEIGHBOUR_CACHE_H_

// What a port's ARP or neighbour cache knows: the MAC address that an IP
// address resolved to, from the moment the resolution ended for as long as
// the entry lives. Entries are kept per address; at most kMaximumEntries,
// the one that expires first making room for a new one.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "sim/virtual_switch.h"

namespace sim {

template <class Address>
class NeighbourCache {
 public:
  static constexpr size_t kMaximumEntries = 1024;

  // The MAC that `address` has at `now`, if an entry holds it.
  std::optional<VirtualSwitch::MacAddress> lookup(const Address& address, int64_t now) const {
    const auto found = entries_.find(address);
    if (found == entries_.end() || now < found->second.from || now >= found->second.until) return std::nullopt;
    return found->second.mac;
  }

  // `address` has `mac` from `from` until `until` (ns).
  void learn(const Address& address, const VirtualSwitch::MacAddress& mac, int64_t from, int64_t until) {
    if (entries_.size() >= kMaximumEntries && entries_.count(address) == 0) {
      auto first = entries_.begin();
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.until < first->second.until) first = it;
      }
      entries_.erase(first);
    }
    entries_[address] = Entry{mac, from, until};
  }

  // An announcement of `address` at `now` (gratuitous ARP): an entry that
  // lives takes the announced MAC and lives on from now.
  void update(const Address& address, const VirtualSwitch::MacAddress& mac, int64_t now, int64_t lifetime) {
    const auto found = entries_.find(address);
    if (found == entries_.end() || now >= found->second.until) return;
    found->second = Entry{mac, now, now + lifetime};
  }

 private:
  struct Entry {
    VirtualSwitch::MacAddress mac;
    int64_t from;
    int64_t until;
  };

  std::map<Address, Entry> entries_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_NEIGHBOUR_CACHE_H_
