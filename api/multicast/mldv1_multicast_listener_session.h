#ifndef TRELLIMOND_API_MULTICAST_MLDV1_MULTICAST_LISTENER_SESSION_H_
#define TRELLIMOND_API_MULTICAST_MLDV1_MULTICAST_LISTENER_SESSION_H_

// An MLD version 1 listener session: it starts and stops listening to its
// group as a whole ("MLD.StartListening", "MLD.StopListening"), now or
// through start and stop schedules (MLDv1StartListening,
// MLDv1StopListening). The client keeps no listening state.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/multicast/mld_multicast_listener_session.h"

namespace API {
class MLDv1MulticastListenerSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDv1MulticastListenerSession, "class API::MLDv1MulticastListenerSession")

namespace API {

/// An MLD version 1 listener session of a port: it starts and stops
/// listening to its IPv6 multicast group when told. MLDProtocol.SessionV1Add
/// creates it; the protocol owns it and scripts borrow it.
class MLDv1MulticastListenerSession : public MLDMulticastListenerSession,
                                      public proxy::Proxiable<MLDv1MulticastListenerSession> {
  TRELLIMOND_OBJECT_TYPE(MLDv1MulticastListenerSession)

 public:
  // The session `id` for the group `group` that `protocol` has just created
  // on the server; see MLDMulticastListenerSession. Sends nothing.
  MLDv1MulticastListenerSession(MLDProtocol* protocol, Quorvane::RPC::RemoteId id,
                                const Quorvane::IPv6Address& group);
  // noexcept: as the base's.
  ~MLDv1MulticastListenerSession() noexcept override;

  /// Asks the server to start listening to the group now
  /// ("MLD.StartListening"), whatever was asked before.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void ListeningStart();
  /// Asks the server to stop listening to the group now
  /// ("MLD.StopListening"), whatever was asked before.
  ///
  /// :raises TrellimondAPIException: the server's refusal, as its class
  void ListeningStop();

  // Creates a start or stop schedule of this session, held in its schedule
  // list: ScheduleAdd<MLDv1StartListening>() or
  // ScheduleAdd<MLDv1StopListening>(). Throws TechnicalError
  // "MLDv1MulticastListenerSession::createSchedule did not implement:
  // <class>" for any other class, sending nothing.
  using SchedulableObject::ScheduleAdd;

 protected:
  Schedule* ScheduleCreate(const ScheduleType& type) override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLDV1_MULTICAST_LISTENER_SESSION_H_
