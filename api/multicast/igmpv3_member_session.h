#ifndef TRELLIMOND_API_MULTICAST_IGMPV3_MEMBER_SESSION_H_
#define TRELLIMOND_API_MULTICAST_IGMPV3_MEMBER_SESSION_H_

// An IGMP version 3 member session: it listens to its group with a source
// filter ("IGMP.IPMulticastListen") now, or through listen schedules
// (IGMPIPMulticastListen, made with ScheduleAdd<IGMPIPMulticastListen>()).
// It keeps the filter mode and the sources of its last successful listen
// request (Include and none before the first), never asking the server.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <memory>
#include <string>
#include <vector>

#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/multicast/igmp_member_session.h"

namespace API {
class IGMPv3MemberSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPv3MemberSession, "class API::IGMPv3MemberSession")

namespace API {

/// An IGMP version 3 member session of a port: it listens to its multicast
/// group with a source filter. IGMPProtocol.SessionV3Add creates it; the
/// protocol owns it and scripts borrow it.
class IGMPv3MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv3MemberSession> {
  TRELLIMOND_OBJECT_TYPE(IGMPv3MemberSession)

 public:
  // The session `id` for the group `group` that `protocol` has just created
  // on the server; see IGMPMemberSession. Sends nothing.
  IGMPv3MemberSession(IGMPProtocol* protocol, Quorvane::RPC::RemoteId id, const Quorvane::IPv4Address& group);
  // noexcept: as the base's.
  ~IGMPv3MemberSession() noexcept override;

  /// Asks the server to listen to the group with a source filter
  /// ("IGMP.IPMulticastListen"): only the sources listed (include) or all
  /// but them (exclude). Each source goes to the server in dotted decimal
  /// without leading zeros, in the order given; the session keeps the mode
  /// and the texts as given once the server accepted them.
  ///
  /// :param mode: MulticastSourceFilter_Include or
  ///     MulticastSourceFilter_Exclude
  /// :param sources: the source addresses in dotted decimal (may be empty)
  /// :raises ConfigError: for a mode that is neither (ParseEnumException,
  ///     nothing sent) and the server's refusal
  /// :raises RuntimeError: "Quorvane::IPv4Address::ParseError:
  ///     IPv4Address.ParseError" for the first source that is no IPv4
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

  // Creates a listen schedule of this session on the server, owned by the
  // session: ScheduleAdd<IGMPIPMulticastListen>(). Throws TechnicalError
  // "IGMPv3MemberSession::createSchedule did not implement: <class>" for any
  // other class, sending nothing.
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

#endif  // TRELLIMOND_API_MULTICAST_IGMPV3_MEMBER_SESSION_H_
