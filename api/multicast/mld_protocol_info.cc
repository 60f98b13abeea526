/*
 * Defines the protocol-wide counter getters and their attribute registration from one X-macro
 * list, so each counter's name and id are written once. The constructor takes a first reading, and
 * each getter passes its fixed id to CounterGet.
 */
#include "api/multicast/mld_protocol_info.h"

#include "api/multicast/mld_protocol.h"

namespace API {

// The counters: getter name without "Get" (also the describe label) and id.
#define TRELLIMOND_MLD_PROTOCOL_INFO_COUNTERS(X) \
  X(Rx, 100) \
  X(RxListenerQueries, 101) \
  X(RxListenerReports, 102) \
  X(RxVersion1ListenerQueries, 103) \
  X(RxVersion1ListenerReports, 104) \
  X(RxVersion1ListenerDones, 105) \
  X(RxVersion2ListenerQueries, 106) \
  X(RxVersion2ListenerReports, 107) \
  X(Tx, 200) \
  X(TxListenerReports, 201) \
  X(TxVersion1ListenerReports, 202) \
  X(TxVersion1ListenerDones, 203) \
  X(TxVersion2ListenerReports, 204) \

MLDProtocolInfo::MLDProtocolInfo(MLDProtocol* owner)
    : MulticastCounterInfo(owner, "MLDProtocolInfo") {
  // The first snapshot is fetched here, so getters have a reading right after construction.
  FirstRefresh();
}

MLDProtocolInfo::~MLDProtocolInfo() noexcept = default;

// X(RxVersion2ListenerReports, 107) expands to RxVersion2ListenerReportsGet returning
// CounterGet(107). A list entry without a matching header declaration fails to compile.
#define TRELLIMOND_DEFINE_GETTER(Name, id) \
  int64_t MLDProtocolInfo::Name##Get() const { return CounterGet(id); }
TRELLIMOND_MLD_PROTOCOL_INFO_COUNTERS(TRELLIMOND_DEFINE_GETTER)
#undef TRELLIMOND_DEFINE_GETTER

int64_t MLDProtocolInfo::RefreshTimestampGet() const { return TimestampGet(); }

bool MLDProtocolInfo::Initialize() {
  AttributeRegister("Refresh timestamp", &MLDProtocolInfo::RefreshTimestampGet);
// The stringised name becomes the label, so the list order is also the attribute order after the
// timestamp.
#define TRELLIMOND_REGISTER_COUNTER(Name, id) \
  AttributeRegister(#Name, &MLDProtocolInfo::Name##Get);
  TRELLIMOND_MLD_PROTOCOL_INFO_COUNTERS(TRELLIMOND_REGISTER_COUNTER)
#undef TRELLIMOND_REGISTER_COUNTER
  return true;
}

}  // namespace API
