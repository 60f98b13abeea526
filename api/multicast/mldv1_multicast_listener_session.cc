/*
 * Implements the version 1 session. The immediate listening commands go through the base's
 * SessionCommandSend, and ScheduleCreate maps the two schedule classes to their constructors, each
 * of which creates its own remote schedule.
 */
#include "api/multicast/mldv1_multicast_listener_session.h"

#include <string>
#include <utility>

#include "api/base/exception.h"
#include "api/commands/mld.h"
#include "api/multicast/mldv1_start_listening.h"
#include "api/multicast/mldv1_stop_listening.h"

namespace API {

// Fixes the version passed to the base at 1.
MLDv1MulticastListenerSession::MLDv1MulticastListenerSession(MLDProtocol* protocol, Quorvane::RPC::RemoteId id,
                                                             const Quorvane::IPv6Address& group)
    : MLDMulticastListenerSession(protocol, std::move(id), 1, group) {}

MLDv1MulticastListenerSession::~MLDv1MulticastListenerSession() noexcept = default;

void MLDv1MulticastListenerSession::ListeningStart() {
  SessionCommandSend<Quorvane::Communication::MLD::StartListening>();
}

void MLDv1MulticastListenerSession::ListeningStop() {
  SessionCommandSend<Quorvane::Communication::MLD::StopListening>();
}

// Each branch constructs the schedule, whose constructor sends its create command. An unknown type
// falls through to the throw having sent nothing.
Schedule* MLDv1MulticastListenerSession::ScheduleCreate(const ScheduleType& type) {
  if (type.Is<MLDv1StartListening>()) return new MLDv1StartListening(*this);
  if (type.Is<MLDv1StopListening>()) return new MLDv1StopListening(*this);
  throw TechnicalError("MLDv1MulticastListenerSession::createSchedule did not implement: " +
                       std::string(type.NameGet()));
}

}  // namespace API
