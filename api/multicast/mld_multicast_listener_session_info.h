#ifndef TRELLIMOND_API_MULTICAST_MLD_MULTICAST_LISTENER_SESSION_INFO_H_
#define TRELLIMOND_API_MULTICAST_MLD_MULTICAST_LISTENER_SESSION_INFO_H_

// The MLD message counters of one listener session, as the server counted
// them at the last refresh: a remote object of its own ("MLD.SessionInfo.
// CreateSessionInfo"), removed with "MLD.SessionInfo.Destroy" when it is
// finalised (see MulticastCounterInfo).
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/mld.h"
#include "api/multicast/multicast_counter_info.h"

namespace API {
class MLDMulticastListenerSession;
class MLDMulticastListenerSessionInfo;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDMulticastListenerSessionInfo, "class API::MLDMulticastListenerSessionInfo")

namespace API {

/// The MLD message counters of a listener session: messages received and
/// sent, by kind and MLD version, as the last refresh reported them. The
/// session creates it (MLDMulticastListenerSession.SessionInfoGet) and owns
/// it; scripts borrow it. Refresh, or Trellimond.ResultsRefresh for many at
/// once, reads them again; the getters send nothing.
class MLDMulticastListenerSessionInfo
    : public MulticastCounterInfo<MLDMulticastListenerSessionInfo,
                                  Quorvane::Communication::MLD::SessionInfo::CreateSessionInfo,
                                  Quorvane::Communication::MLD::SessionInfo::GetCumulativeSnapshot,
                                  Quorvane::Communication::MLD::SessionInfo::Destroy>,
      public proxy::Proxiable<MLDMulticastListenerSessionInfo> {
  TRELLIMOND_OBJECT_TYPE(MLDMulticastListenerSessionInfo)

 public:
  // Creates the remote information with "MLD.SessionInfo.CreateSessionInfo" [session id]
  // under `owner` (its parent) and reads the first counters. Throws what
  // either command throws; a remote object created before a failed first
  // reading is removed again. Only the session constructs it.
  explicit MLDMulticastListenerSessionInfo(MLDMulticastListenerSession* owner);
  // noexcept: as the base's.
  ~MLDMulticastListenerSessionInfo() noexcept override;

  /// The MLD messages the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 100"
  ///     when the last reading lacks it
  int64_t RxGet() const;
  /// The listener queries the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 101"
  ///     when the last reading lacks it
  int64_t RxListenerQueriesGet() const;
  /// The MLDv1 listener reports the session received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 102"
  ///     when the last reading lacks it
  int64_t RxVersion1ListenerReportsGet() const;
  /// The MLD messages the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 200"
  ///     when the last reading lacks it
  int64_t TxGet() const;
  /// The MLDv1 listener reports the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 201"
  ///     when the last reading lacks it
  int64_t TxVersion1ListenerReportsGet() const;
  /// The MLDv1 listener done messages the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 202"
  ///     when the last reading lacks it
  int64_t TxVersion1ListenerDonesGet() const;
  /// The MLDv2 listener reports the session sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 203"
  ///     when the last reading lacks it
  int64_t TxVersion2ListenerReportsGet() const;
  /// The server's time stamp of the last refresh.
  ///
  /// :return: nanoseconds
  /// :rtype: int
  int64_t RefreshTimestampGet() const;

 protected:
  // Registers "Refresh timestamp", then the counters in the order of their
  // getters ("Rx" to "TxVersion2ListenerReports"). Returns true; sends nothing.
  bool Initialize() override;
};

}  // namespace API

#endif  // TRELLIMOND_API_MULTICAST_MLD_MULTICAST_LISTENER_SESSION_INFO_H_
