#ifndef TRELLIMOND_API_MULTICAST_MLDV2_MULTICAST_LISTENER_SESSION_H_
#define TRELLIMOND_API_MULTICAST_MLDV2_MULTICAST_LISTENER_SESSION_H_

// An MLD version 2 listener session: it listens to its group with a source
// filter ("MLD.IPv6MulticastListen") now, or through listen schedules
// (MLDv2IPMulticastListen). It keeps the filter mode and the sources of its
// last successful listen request (Include and none before the first), never
// asking the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>
#include <vector>

#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/multicast/mld_multicast_listener_session.h"

namespace API {
class MLDv2MulticastListenerSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDv2MulticastListenerSession, "class API::MLDv2MulticastListenerSession")

namespace API {

/// An MLD version 2 listener session of a port: it listens to its IPv6
/// multicast group with a source filter. MLDProtocol.SessionV2Add creates
/// it; the protocol owns it and scripts borrow it.
class MLDv2MulticastListenerSession : public MLDMulticastListenerSession,
                                      public proxy::Proxiable<MLDv2MulticastListenerSession> {
  TRELLIMOND_OBJECT_TYPE(MLDv2MulticastListenerSession)

 public:
  // The session `id` for the group `group` that `protocol` has just created
  // on the server; see MLDMulticastListenerSession. Sends nothing.
  MLDv2MulticastListenerSession(MLDProtocol* protocol, Quorvane::RPC::RemoteId id,
                                const Quorvane::IPv6Address& group);
  // noexcept: as the base's.
  ~MLDv2MulticastListenerSession() noexcept override;

  /// Asks the server to listen to the group with a source filter
  /// ("MLD.IPv6MulticastListen"): only the sources listed (include) or all
  /// but them (exclude). Each source goes to the server in the full form of
  /// eight groups of four lower-case digits, in the order given; the session
  /// keeps the mode and the texts as given once the server accepted them.
  ///
  /// :param mode: MulticastSourceFilter_Include or
  ///     MulticastSourceFilter_Exclude
  /// :param sources: the source addresses in any IPv6 notation (may be empty)
  /// :raises ConfigError: for a mode that is neither (ParseEnumException,
  ///     checked first, nothing sent) and the server's refusal
  /// :raises RuntimeError: "Quorvane::IPv6Address::ParseError:
  ///     IPv6Address.ParseError" for the first source that is no IPv6
  ///     address (nothing sent)
  void MulticastListen(MulticastSourceFilter mode, const std::vector<std::string>& sources);
  /// The filter mode of the last listen request the server accepted. Sends
  /// nothing.
  ///
  /// :return: MulticastSourceFilter_Include (also before the first request)
  ///     or MulticastSourceFilter_Exclude
  /// :rtype: int
  MulticastSourceFilter SourceFilterModeGet() const;
  /// The sources of the last listen request the server accepted, as they
  /// were given. Sends nothing.
  ///
  /// :return: a new list that the caller owns; empty before the first
  ///     request
  /// :rtype: StringList
  std::vector<std::string> SourceListGet() const;

  // Creates a listen schedule of this session, held in its schedule list:
  // ScheduleAdd<MLDv2IPMulticastListen>(). Throws TechnicalError
  // "MLDv2MulticastListenerSession::createSchedule did not implement:
  // <class>" for any other class, sending nothing.
  using SchedulableObject::ScheduleAdd;

 protected:
  // Registers "SourceFilterMode" and "SourceList" besides the base's.
  // Returns true; sends nothing.
  bool Initialize() override;
  Schedule* ScheduleCreate(const ScheduleType& type) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLDV2_MULTICAST_LISTENER_SESSION_H_
