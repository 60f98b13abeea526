#include "rpc/rpc_exception.h"

namespace Quorvane {
namespace RPC {

Exception buildRemoteError(const RecursiveAttribute& value) {
  const auto& record = value.elements<RecursiveAttribute>();
  elementAt(record, 1);  // both elements must be there before either is read
  std::vector<std::string> type_names = record[0].elements<std::string>();
  std::string message;
  readStringAttribute(record[1], message);
  return Exception(std::move(message), std::move(type_names));
}

}  // namespace RPC
}  // namespace Quorvane
