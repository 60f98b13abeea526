#ifndef QUORVANE_RPC_RECORDS_H_
#define QUORVANE_RPC_RECORDS_H_

// Packers and readers of small records shared with the servers: pairs of
// 32-bit integers (frame-tag metrics and formats) and the head of a record
// that starts with object ids.
//
// Thread-safety: the functions keep no state.

#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"

namespace Quorvane {
namespace Communication {

using IntPair = std::pair<int, int>;

// The first five elements of a record list: two ids, a list of ids and two
// texts; callers read the remaining elements themselves.
struct IdRecord {
  RPC::RemoteId firstId;
  RPC::RemoteId secondId;
  std::vector<RPC::RemoteId> ids;
  std::string firstText;
  std::string secondText;
};

// LIST[INT32 a, INT32 b] gives (a, b). Throws std::out_of_range "invalid
// vector subscript" for fewer than two elements (or an empty element),
// std::bad_cast for nodes of other kinds; `out` is then unchanged.
void unpackIntPair(const RPC::RecursiveAttribute& node, IntPair& out);

// Like unpackIntPair, but only a first element of 0 or 1 (a flag) is taken:
// for any other first element `out` is left unchanged.
void unpackFlagAndInt(const RPC::RecursiveAttribute& node, IntPair& out);

// LIST[INT32 pair.second, INT32 pair.first]: the second field goes first, so
// callers fill the pair in the reverse of the wire order.
RPC::RecursiveAttribute packIntPair(const IntPair& pair);

// Reads elements 0 and 1 as one id each and element 2 as a list of ids (an
// element of another kind than STRING or INT64 gives an empty id or no ids),
// and elements 3 and 4 as texts. Throws std::out_of_range "invalid vector
// subscript" for fewer than five elements, and the readers' errors for
// malformed texts; `out` is then unchanged.
void unpackIdRecord(const RPC::RecursiveAttribute& node, IdRecord& out);

}  // namespace Communication
}  // namespace Quorvane

#endif  // QUORVANE_RPC_RECORDS_H_
