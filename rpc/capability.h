#ifndef QUORVANE_RPC_CAPABILITY_H_
#define QUORVANE_RPC_CAPABILITY_H_

// Capability records as a server reports them for a port or device, the
// start-up tables of capability names and descriptions, and the reader of a
// server's capability records.
//
// Thread-safety: records are value types; the tables are immutable and may be
// read from any thread.

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "rpc/recursive_attribute.h"

namespace Quorvane {
namespace Communication {

// Capability id → name ("IPv4", "Vlan.Stacking", ...), and id → description;
// both hold the same sixteen ids, from 0 "Unknown" to 160. Built on first use
// and never destroyed, so that code running at process exit can read them.
const std::map<int32_t, std::string>& capabilityNames();
const std::map<int32_t, std::string>& capabilityDescriptions();

// One capability as reported by a server (nothing but the destructor is
// virtual).
class BaseCapability {
 public:
  // The description is that of `id` in capabilityDescriptions(), or the one
  // of id 0 ("Unknown capability") for an id outside the table.
  BaseCapability(int32_t id, std::string versionAdded);
  // Id 0 with the given texts; readers of a server's records start here.
  BaseCapability(std::string description, std::string versionAdded);
  virtual ~BaseCapability() = default;

  BaseCapability(const BaseCapability&) = default;
  BaseCapability& operator=(const BaseCapability&) = default;

  int32_t id;
  std::string description;
  std::string versionAdded;  // "major.minor.patch" of the server or hub
};

// A capability with its value: bool, int64_t or std::string.
template <class T>
class Capability : public BaseCapability {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int64_t> || std::is_same_v<T, std::string>,
                "a capability value is bool, int64_t or std::string");

 public:
  Capability(int32_t id, T value, std::string versionAdded)
      : BaseCapability(id, std::move(versionAdded)), value(std::move(value)) {}
  // Id 0, the given texts and a zero or empty value.
  Capability(std::string description, std::string versionAdded)
      : BaseCapability(std::move(description), std::move(versionAdded)), value() {}

  T value;
};

// Reads one server record LIST[INT32 id, value, STRING description, STRING
// versionAdded] into a record started as (empty description, "0.0.0") and
// overwritten from elements 3, 2, 1 and 0 in this order. The value is INT32
// for bool (non-zero is true), INT64 for int64_t and STRING for std::string.
// Throws std::out_of_range "invalid vector subscript" for a record of fewer
// than four elements or an empty value node, std::bad_cast for a node of
// another kind, std::runtime_error for an empty handle.
template <class T>
Capability<T> unpackCapability(const RPC::RecursiveAttribute& record);

// Reads a LIST of such records, in order. Throws like unpackCapability; on a
// throw nothing is returned, so the caller's records stay as they were.
template <class T>
std::vector<Capability<T>> unpackCapabilities(const RPC::RecursiveAttribute& records);

extern template Capability<bool> unpackCapability<bool>(const RPC::RecursiveAttribute&);
extern template Capability<int64_t> unpackCapability<int64_t>(const RPC::RecursiveAttribute&);
extern template Capability<std::string> unpackCapability<std::string>(const RPC::RecursiveAttribute&);
extern template std::vector<Capability<bool>> unpackCapabilities<bool>(const RPC::RecursiveAttribute&);
extern template std::vector<Capability<int64_t>> unpackCapabilities<int64_t>(const RPC::RecursiveAttribute&);
extern template std::vector<Capability<std::string>> unpackCapabilities<std::string>(
    const RPC::RecursiveAttribute&);

}  // namespace Communication
}  // namespace Quorvane

#endif  // QUORVANE_RPC_CAPABILITY_H_
