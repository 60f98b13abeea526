/*
 * Defines the counter getters and the attribute registrations of an IGMP member session's
 * information from one X-macro list. Each counter's id, getter and label are therefore written
 * once; a new entry also needs its getter declared in the header.
 */
#include "api/multicast/igmp_member_session_info.h"

#include "api/multicast/igmp_member_session.h"

namespace API {

// The counters: getter name without "Get" (also the describe label) and id.
#define TRELLIMOND_IGMP_MEMBER_SESSION_INFO_COUNTERS(X) \
  X(Rx, 100) \
  X(RxQueries, 101) \
  X(RxVersion1Reports, 102) \
  X(RxVersion2Reports, 103) \
  X(Tx, 200) \
  X(TxVersion1Reports, 201) \
  X(TxVersion2Reports, 202) \
  X(TxVersion2Leaves, 203) \
  X(TxVersion3Reports, 204) \

IGMPMemberSessionInfo::IGMPMemberSessionInfo(IGMPMemberSession* owner)
    : MulticastCounterInfo(owner, "IGMPMemberSessionInfo") {
  // Reads the counters once at construction, so the getters have values before the first Refresh.
  FirstRefresh();
}

IGMPMemberSessionInfo::~IGMPMemberSessionInfo() noexcept = default;

// Each entry becomes a getter that reads its id from the last reading: X(RxQueries, 101) gives
// RxQueriesGet() returning CounterGet(101).
#define TRELLIMOND_DEFINE_GETTER(Name, id) \
  int64_t IGMPMemberSessionInfo::Name##Get() const { return CounterGet(id); }
TRELLIMOND_IGMP_MEMBER_SESSION_INFO_COUNTERS(TRELLIMOND_DEFINE_GETTER)
#undef TRELLIMOND_DEFINE_GETTER

int64_t IGMPMemberSessionInfo::RefreshTimestampGet() const { return TimestampGet(); }

bool IGMPMemberSessionInfo::Initialize() {
  AttributeRegister("Refresh timestamp", &IGMPMemberSessionInfo::RefreshTimestampGet);
// #Name turns the entry into its label, so RxQueries is registered as "RxQueries".
#define TRELLIMOND_REGISTER_COUNTER(Name, id) \
  AttributeRegister(#Name, &IGMPMemberSessionInfo::Name##Get);
  TRELLIMOND_IGMP_MEMBER_SESSION_INFO_COUNTERS(TRELLIMOND_REGISTER_COUNTER)
#undef TRELLIMOND_REGISTER_COUNTER
  return true;
}

}  // namespace API
