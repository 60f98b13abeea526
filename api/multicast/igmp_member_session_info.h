#ifndef TRELLIMOND_API_MULTICAST_IGMP_MEMBER_SESSION_INFO_H_
#define TRELLIMOND_API_MULTICAST_IGMP_MEMBER_SESSION_INFO_H_

// The IGMP message counters of one member session, as the server counted
// them at the last refresh: a remote object of its own
// ("IGMP.SessionInfo.CreateMemberInfo"), removed with "IGMP.SessionInfo.
// Destroy" when it is finalised (see MulticastCounterInfo).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/igmp.h"
#include "api/multicast/multicast_counter_info.h"

namespace API {
class IGMPMemberSession;
class IGMPMemberSessionInfo;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPMemberSessionInfo, "class API::IGMPMemberSessionInfo")

namespace API {

/// The IGMP message counters of a member session: messages received and
/// sent, by kind and IGMP version, as the last refresh reported them. The
/// session creates it (IGMPMemberSession.SessionInfoGet) and owns it;
/// scripts borrow it. Refresh, or Trellimond.ResultsRefresh for many at
/// once, reads them again; the getters send nothing.
class IGMPMemberSessionInfo
    : public MulticastCounterInfo<IGMPMemberSessionInfo,
                                  Quorvane::Communication::IGMP::SessionInfo::CreateMemberInfo,
                                  Quorvane::Communication::IGMP::SessionInfo::GetCumulativeSnapshot,
                                  Quorvane::Communication::IGMP::SessionInfo::Destroy>,
      public proxy::Proxiable<IGMPMemberSessionInfo> {
  TRELLIMOND_OBJECT_TYPE(IGMPMemberSessionInfo)

 public:
  // Creates the remote information with "IGMP.SessionInfo.CreateMemberInfo" [session id]
  // under `owner` (its parent) and reads the first counters. Throws what
  // either command throws; a remote object created before a failed first
  // reading is removed again. Only the session constructs it.
  explicit IGMPMemberSessionInfo(IGMPMemberSession* owner);
  // noexcept: as the base's.
  ~IGMPMemberSessionInfo() noexcept override;

  /// The IGMP messages the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 100"
  ///     when the last reading lacks it
  int64_t RxGet() const;
  /// The queries the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 101"
  ///     when the last reading lacks it
  int64_t RxQueriesGet() const;
  /// The IGMPv1 reports the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 102"
  ///     when the last reading lacks it
  int64_t RxVersion1ReportsGet() const;
  /// The IGMPv2 reports the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 103"
  ///     when the last reading lacks it
  int64_t RxVersion2ReportsGet() const;
  /// The IGMP messages the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 200"
  ///     when the last reading lacks it
  int64_t TxGet() const;
  /// The IGMPv1 reports the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 201"
  ///     when the last reading lacks it
  int64_t TxVersion1ReportsGet() const;
  /// The IGMPv2 reports the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 202"
  ///     when the last reading lacks it
  int64_t TxVersion2ReportsGet() const;
  /// The IGMPv2 leaves the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 203"
  ///     when the last reading lacks it
  int64_t TxVersion2LeavesGet() const;
  /// The IGMPv3 reports the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 204"
  ///     when the last reading lacks it
  int64_t TxVersion3ReportsGet() const;
  /// The server's time stamp of the last refresh.
  ///
  /// :return: nanoseconds
  /// :rtype: int
  int64_t RefreshTimestampGet() const;

 protected:
  // Registers "Refresh timestamp", then the counters in the order of their
  // getters ("Rx" to "TxVersion3Reports"). Returns true; sends nothing.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_IGMP_MEMBER_SESSION_INFO_H_
