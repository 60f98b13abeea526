#ifndef TRELLIMOND_API_MULTICAST_MLDV1_STOP_LISTENING_H_
#define TRELLIMOND_API_MULTICAST_MLDV1_STOP_LISTENING_H_

// A stop schedule of an MLD version 1 listener session: when started, after
// its initial time to wait, the server stops the session's listening.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/multicast/mld_listener_schedule.h"

namespace API {
class MLDv1StopListening;
class MLDv1MulticastListenerSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDv1StopListening, "class API::MLDv1StopListening")

namespace API {

/// A schedule that stops the listening of an MLD version 1 session: once
/// started, after its initial time to wait, the server stops the session
/// listening to its group. A script makes it for a session and owns it.
class MLDv1StopListening : public MLDListenerSchedule<MLDv1StopListening>,
                           public proxy::Proxiable<MLDv1StopListening> {
  TRELLIMOND_OBJECT_TYPE(MLDv1StopListening)

 public:
  /// Creates the schedule on the server ("MLD.CreateStopSchedule") for a session, with
  /// the session as its owner. The script owns the new object; deleting it
  /// removes the schedule from the server ("Schedule.Destroy"). Should the
  /// session be destroyed first, the schedule is removed from the server
  /// with it and every later call raises ConfigError (SessionUnavailable).
  ///
  /// :param session: the listener session the schedule acts on
  /// :raises TrellimondAPIException: the server's refusal, as its class
  explicit MLDv1StopListening(MLDv1MulticastListenerSession& session);
  ~MLDv1StopListening() noexcept override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLDV1_STOP_LISTENING_H_
