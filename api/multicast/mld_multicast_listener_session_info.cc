/*
 * Defines every counter getter and its attribute registration from one X-macro list, so each
 * counter's name and id are written once. The constructor takes a first reading before any getter
 * runs, and each getter passes its fixed id to CounterGet.
 */
#include "api/multicast/mld_multicast_listener_session_info.h"

#include "api/multicast/mld_multicast_listener_session.h"

namespace API {

// The counters: getter name without "Get" (also the describe label) and id.
#define TRELLIMOND_MLD_MULTICAST_LISTENER_SESSION_INFO_COUNTERS(X) \
  X(Rx, 100) \
  X(RxListenerQueries, 101) \
  X(RxVersion1ListenerReports, 102) \
  X(Tx, 200) \
  X(TxVersion1ListenerReports, 201) \
  X(TxVersion1ListenerDones, 202) \
  X(TxVersion2ListenerReports, 203) \

// The base gets the type name; FirstRefresh then fetches a first snapshot, so the getters have a
// reading from the start.
MLDMulticastListenerSessionInfo::MLDMulticastListenerSessionInfo(MLDMulticastListenerSession* owner)
    : MulticastCounterInfo(owner, "MLDMulticastListenerSessionInfo") {
  FirstRefresh();
}

MLDMulticastListenerSessionInfo::~MLDMulticastListenerSessionInfo() noexcept = default;

// One const getter per list entry: X(TxVersion1ListenerDones, 202) yields
// TxVersion1ListenerDonesGet returning CounterGet(202). Each name must also be declared in the
// header, or this definition fails to compile.
#define TRELLIMOND_DEFINE_GETTER(Name, id) \
  int64_t MLDMulticastListenerSessionInfo::Name##Get() const { return CounterGet(id); }
TRELLIMOND_MLD_MULTICAST_LISTENER_SESSION_INFO_COUNTERS(TRELLIMOND_DEFINE_GETTER)
#undef TRELLIMOND_DEFINE_GETTER

int64_t MLDMulticastListenerSessionInfo::RefreshTimestampGet() const { return TimestampGet(); }

bool MLDMulticastListenerSessionInfo::Initialize() {
  AttributeRegister("Refresh timestamp", &MLDMulticastListenerSessionInfo::RefreshTimestampGet);
// The stringised name is the label, so renaming a list entry also renames its attribute.
#define TRELLIMOND_REGISTER_COUNTER(Name, id) \
  AttributeRegister(#Name, &MLDMulticastListenerSessionInfo::Name##Get);
  TRELLIMOND_MLD_MULTICAST_LISTENER_SESSION_INFO_COUNTERS(TRELLIMOND_REGISTER_COUNTER)
#undef TRELLIMOND_REGISTER_COUNTER
  return true;
}

}  // namespace API
