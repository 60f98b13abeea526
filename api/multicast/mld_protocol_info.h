#ifndef TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_INFO_H_
#define TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_INFO_H_

// The MLD message counters of a whole MLD protocol (all MLD traffic of a
// port's IPv6 configuration), as the server counted them at the last
// refresh: a remote object of its own ("MLD.ProtocolInfo.Create"), removed
// with "MLD.ProtocolInfo.Destroy" when it is finalised (see
// MulticastCounterInfo). Its ids name other counters than those of a
// session's information.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/mld.h"
#include "api/multicast/multicast_counter_info.h"

namespace API {
class MLDProtocol;
class MLDProtocolInfo;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::MLDProtocolInfo, "class API::MLDProtocolInfo")

namespace API {

/// The MLD message counters of a port's MLD protocol: messages received and
/// sent, by kind and MLD version, as the last refresh reported them. The
/// protocol creates it (MLDProtocol.ProtocolInfoGet) and owns it; scripts
/// borrow it. Refresh, or Trellimond.ResultsRefresh for many at once, reads
/// them again; the getters send nothing.
class MLDProtocolInfo
    : public MulticastCounterInfo<MLDProtocolInfo,
                                  Quorvane::Communication::MLD::ProtocolInfo::Create,
                                  Quorvane::Communication::MLD::ProtocolInfo::GetCumulativeSnapshot,
                                  Quorvane::Communication::MLD::ProtocolInfo::Destroy>,
      public proxy::Proxiable<MLDProtocolInfo> {
  TRELLIMOND_OBJECT_TYPE(MLDProtocolInfo)

 public:
  // Creates the remote information with "MLD.ProtocolInfo.Create" [protocol id]
  // under `owner` (its parent) and reads the first counters. Throws what
  // either command throws; a remote object created before a failed first
  // reading is removed again. Only the protocol constructs it.
  explicit MLDProtocolInfo(MLDProtocol* owner);
  // noexcept: as the base's.
  ~MLDProtocolInfo() noexcept override;

  /// The MLD messages received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 100"
  ///     when the last reading lacks it
  int64_t RxGet() const;
  /// The listener queries received, of all versions, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 101"
  ///     when the last reading lacks it
  int64_t RxListenerQueriesGet() const;
  /// The listener reports received, of all versions, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 102"
  ///     when the last reading lacks it
  int64_t RxListenerReportsGet() const;
  /// The MLDv1 listener queries received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 103"
  ///     when the last reading lacks it
  int64_t RxVersion1ListenerQueriesGet() const;
  /// The MLDv1 listener reports received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 104"
  ///     when the last reading lacks it
  int64_t RxVersion1ListenerReportsGet() const;
  /// The MLDv1 listener done messages received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 105"
  ///     when the last reading lacks it
  int64_t RxVersion1ListenerDonesGet() const;
  /// The MLDv2 listener queries received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 106"
  ///     when the last reading lacks it
  int64_t RxVersion2ListenerQueriesGet() const;
  /// The MLDv2 listener reports received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 107"
  ///     when the last reading lacks it
  int64_t RxVersion2ListenerReportsGet() const;
  /// The MLD messages sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 200"
  ///     when the last reading lacks it
  int64_t TxGet() const;
  /// The listener reports sent, of all versions, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 201"
  ///     when the last reading lacks it
  int64_t TxListenerReportsGet() const;
  /// The MLDv1 listener reports sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 202"
  ///     when the last reading lacks it
  int64_t TxVersion1ListenerReportsGet() const;
  /// The MLDv1 listener done messages sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 203"
  ///     when the last reading lacks it
  int64_t TxVersion1ListenerDonesGet() const;
  /// The MLDv2 listener reports sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 204"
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

#endif  // TRELLIMOND_API_MULTICAST_MLD_PROTOCOL_INFO_H_
