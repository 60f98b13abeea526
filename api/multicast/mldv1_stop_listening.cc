/*
 * Builds a version 1 stop schedule whose remote object is created with "MLD.CreateStopSchedule"
 * before the schedule base is constructed, so a refused creation leaves no local object.
 */
#include "api/multicast/mldv1_stop_listening.h"

#include "api/commands/mld.h"
#include "api/multicast/mldv1_multicast_listener_session.h"
#include "api/server/create_remote_object.h"

namespace API {

MLDv1StopListening::MLDv1StopListening(MLDv1MulticastListenerSession& session)
    : MLDListenerSchedule(session, CreateRemoteObject<Quorvane::Communication::MLD::CreateStopSchedule>(session),
                          "MLDv1StopListening") {}

MLDv1StopListening::~MLDv1StopListening() noexcept = default;

}  // namespace API
