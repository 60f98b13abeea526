#ifndef TRELLIMOND_API_MULTICAST_MLDV2_IP_MULTICAST_LISTEN_H_
#define TRELLIMOND_API_MULTICAST_MLDV2_IP_MULTICAST_LISTEN_H_

// A listen schedule of an MLD version 2 listener session: when started,
// after its initial time to wait, the server applies the schedule's filter
// mode and sources to the session. It keeps the mode and the sources that
// the server last accepted; they start at Exclude (sent at creation) and
// none (not sent), unlike the session's own Include.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>
#include <vector>

#include "api/base/enumerations.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/multicast/mld_listener_schedule.h"

namespace API {
class MLDv2IPMulticastListen;
class MLDv2MulticastListenerSession;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDv2IPMulticastListen, "class API::MLDv2IPMulticastListen")

namespace API {

/// A schedule that makes an MLD version 2 session listen with a source
/// filter: once started, after its initial time to wait, the server applies
/// the schedule's filter mode and sources to the session. A script makes it
/// for a session and owns it.
class MLDv2IPMulticastListen : public MLDListenerSchedule<MLDv2IPMulticastListen>,
                               public proxy::Proxiable<MLDv2IPMulticastListen> {
  TRELLIMOND_OBJECT_TYPE(MLDv2IPMulticastListen)

 public:
  /// Creates the schedule on the server ("MLD.CreateIPMulticastListenSchedule")
  /// for a session, with the session as its owner, and sets its filter mode
  /// to exclude ("MLD.Schedule.SetFilterMode" with 0). The script owns the
  /// new object; deleting it removes the schedule from the server
  /// ("Schedule.Destroy"). Should the session be destroyed first, the
  /// schedule is removed from the server with it and every later call
  /// raises ConfigError (SessionUnavailable).
  ///
  /// :param session: the listener session the schedule acts on
  /// :raises TrellimondAPIException: the server's refusal of either command,
  ///     as its class; a schedule whose filter mode was refused is removed
  ///     from the server again
  explicit MLDv2IPMulticastListen(MLDv2MulticastListenerSession& session);
  ~MLDv2IPMulticastListen() noexcept override;

  /// Sets the filter mode of the schedule ("MLD.Schedule.SetFilterMode");
  /// the sources stay as they are.
  ///
  /// :param mode: MulticastSourceFilter_Include or
  ///     MulticastSourceFilter_Exclude
  /// :raises ConfigError: for a mode that is neither (ParseEnumException,
  ///     nothing sent), the server's refusal (the mode kept stays), and
  ///     SessionUnavailable once the session is gone
  void SourceFilterSet(MulticastSourceFilter mode);
  /// The filter mode last accepted by the server. Sends nothing.
  ///
  /// :return: MulticastSourceFilter_Exclude (also after creation) or
  ///     MulticastSourceFilter_Include
  /// :rtype: int
  /// :raises ConfigError: SessionUnavailable once the session is gone
  MulticastSourceFilter SourceFilterGet() const;
  /// Sets the sources of the schedule ("MLD.Schedule.SetSourceList"), each
  /// sent in the full form of eight groups of four lower-case digits, in the
  /// order given; the filter mode stays as it is.
  ///
  /// :param sources: the source addresses in any IPv6 notation (may be empty)
  /// :raises RuntimeError: "Quorvane::IPv6Address::ParseError:
  ///     IPv6Address.ParseError" for the first source that is no IPv6
  ///     address (nothing sent)
  /// :raises ConfigError: the server's refusal (the sources kept stay), and
  ///     SessionUnavailable once the session is gone
  void MulticastSourcesSet(std::vector<std::string> sources);
  /// The sources last accepted by the server, as they were given. Sends
  /// nothing.
  ///
  /// :return: a new list that the caller owns; empty after creation
  /// :rtype: StringList
  /// :raises ConfigError: SessionUnavailable once the session is gone
  std::vector<std::string> MulticastSourcesGet() const;

 private:
  MulticastSourceFilter mode_ = MulticastSourceFilter_Exclude;
  std::vector<std::string> sources_;  // as given
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLDV2_IP_MULTICAST_LISTEN_H_
