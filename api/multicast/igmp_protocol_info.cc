/*
 * Implements the IGMP protocol counters from one X-macro table: each row both generates a getter
 * that reads its id from the counters the base last fetched and registers that getter under the
 * row's name, so names, ids and registration order cannot drift apart.
 */
#include "api/multicast/igmp_protocol_info.h"

#include "api/multicast/igmp_protocol.h"

namespace API {

// The counters: getter name without "Get" (also the describe label) and id.
#define TRELLIMOND_IGMP_PROTOCOL_INFO_COUNTERS(X) \
  X(Rx, 100) \
  X(RxQueries, 101) \
  X(RxReports, 102) \
  X(RxVersion1Queries, 103) \
  X(RxVersion1Reports, 104) \
  X(RxVersion2Queries, 105) \
  X(RxVersion2Reports, 106) \
  X(RxVersion2Leaves, 107) \
  X(RxVersion3Queries, 108) \
  X(RxVersion3Reports, 109) \
  X(Tx, 200) \
  X(TxReports, 201) \
  X(TxVersion1Reports, 202) \
  X(TxVersion2Reports, 203) \
  X(TxVersion2Leaves, 204) \
  X(TxVersion3Reports, 205) \

IGMPProtocolInfo::IGMPProtocolInfo(IGMPProtocol* owner)
    : MulticastCounterInfo(owner, "IGMPProtocolInfo") {
  FirstRefresh();
}

IGMPProtocolInfo::~IGMPProtocolInfo() noexcept = default;

// For X(RxQueries, 101) this yields RxQueriesGet returning CounterGet(101); a new counter needs
// one table row plus its declaration in the header.
#define TRELLIMOND_DEFINE_GETTER(Name, id) \
  int64_t IGMPProtocolInfo::Name##Get() const { return CounterGet(id); }
TRELLIMOND_IGMP_PROTOCOL_INFO_COUNTERS(TRELLIMOND_DEFINE_GETTER)
#undef TRELLIMOND_DEFINE_GETTER

int64_t IGMPProtocolInfo::RefreshTimestampGet() const { return TimestampGet(); }

bool IGMPProtocolInfo::Initialize() {
  AttributeRegister("Refresh timestamp", &IGMPProtocolInfo::RefreshTimestampGet);
#define TRELLIMOND_REGISTER_COUNTER(Name, id) \
  AttributeRegister(#Name, &IGMPProtocolInfo::Name##Get);
  TRELLIMOND_IGMP_PROTOCOL_INFO_COUNTERS(TRELLIMOND_REGISTER_COUNTER)
#undef TRELLIMOND_REGISTER_COUNTER
  return true;
}

}  // namespace API
