/*
 * Builds a version 1 start schedule whose remote object is created with "MLD.CreateStartSchedule"
 * before the schedule base is constructed, so a refused creation leaves no local object.
 */
#include "api/multicast/mldv1_start_listening.h"

#include "api/commands/mld.h"
#include "api/multicast/mldv1_multicast_listener_session.h"
#include "api/server/create_remote_object.h"

namespace API {

MLDv1StartListening::MLDv1StartListening(MLDv1MulticastListenerSession& session)
    : MLDListenerSchedule(session, CreateRemoteObject<Quorvane::Communication::MLD::CreateStartSchedule>(session),
                          "MLDv1StartListening") {}

MLDv1StartListening::~MLDv1StartListening() noexcept = default;

}  // namespace API
