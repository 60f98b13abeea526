/*
 * Builds and throws the TechnicalError for a batch reply whose item count differs from its group's
 * size, naming the replying server.
 */
#include "api/base/refreshable_result_impl.h"

#include <sstream>

#include "api/base/exception.h"

namespace API {
namespace Detail {

void ThrowBatchCountMismatch(std::string_view command, size_t items, size_t objects, const std::string& host) {
  std::ostringstream info;
  info << "batch reply for " << command << " holds " << items << " items for " << objects << " objects";
  TechnicalError error(info.str());
  error.setServer(host);
  throw error;
}

}  // namespace Detail
}  // namespace API
