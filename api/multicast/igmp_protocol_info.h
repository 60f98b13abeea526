#ifndef TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_INFO_H_
#define TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_INFO_H_

// The IGMP message counters of a whole IGMP protocol (all IGMP traffic of a
// port's IPv4 configuration), as the server counted them at the last
// refresh: a remote object of its own ("IGMP.ProtocolInfo.Create"), removed
// with "IGMP.ProtocolInfo.Destroy" when it is finalised (see
// MulticastCounterInfo). Its ids name other counters than those of a
// session's information.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>

#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/commands/igmp.h"
#include "api/multicast/multicast_counter_info.h"

namespace API {
class IGMPProtocol;
class IGMPProtocolInfo;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::IGMPProtocolInfo, "class API::IGMPProtocolInfo")

namespace API {

/// The IGMP message counters of a port's IGMP protocol: messages received
/// and sent, by kind and IGMP version, as the last refresh reported them.
/// The protocol creates it (IGMPProtocol.ProtocolInfoGet) and owns it;
/// scripts borrow it. Refresh, or Trellimond.ResultsRefresh for many at
/// once, reads them again; the getters send nothing.
class IGMPProtocolInfo
    : public MulticastCounterInfo<IGMPProtocolInfo,
                                  Quorvane::Communication::IGMP::ProtocolInfo::Create,
                                  Quorvane::Communication::IGMP::ProtocolInfo::GetCumulativeSnapshot,
                                  Quorvane::Communication::IGMP::ProtocolInfo::Destroy>,
      public proxy::Proxiable<IGMPProtocolInfo> {
  TRELLIMOND_OBJECT_TYPE(IGMPProtocolInfo)

 public:
  // Creates the remote information with "IGMP.ProtocolInfo.Create" [protocol id]
  // under `owner` (its parent) and reads the first counters. Throws what
  // either command throws; a remote object created before a failed first
  // reading is removed again. Only the protocol constructs it.
  explicit IGMPProtocolInfo(IGMPProtocol* owner);
  // noexcept: as the base's.
  ~IGMPProtocolInfo() noexcept override;

  /// The IGMP messages received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 100"
  ///     when the last reading lacks it
  int64_t RxGet() const;
  /// The queries received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 101"
  ///     when the last reading lacks it
  int64_t RxQueriesGet() const;
  /// The reports received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 102"
  ///     when the last reading lacks it
  int64_t RxReportsGet() const;
  /// The IGMPv1 queries received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 103"
  ///     when the last reading lacks it
  int64_t RxVersion1QueriesGet() const;
  /// The IGMPv1 reports received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 104"
  ///     when the last reading lacks it
  int64_t RxVersion1ReportsGet() const;
  /// The IGMPv2 queries received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 105"
  ///     when the last reading lacks it
  int64_t RxVersion2QueriesGet() const;
  /// The IGMPv2 reports received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 106"
  ///     when the last reading lacks it
  int64_t RxVersion2ReportsGet() const;
  /// The IGMPv2 leaves received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 107"
  ///     when the last reading lacks it
  int64_t RxVersion2LeavesGet() const;
  /// The IGMPv3 queries received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 108"
  ///     when the last reading lacks it
  int64_t RxVersion3QueriesGet() const;
  /// The IGMPv3 reports received, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 109"
  ///     when the last reading lacks it
  int64_t RxVersion3ReportsGet() const;
  /// The IGMP messages sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 200"
  ///     when the last reading lacks it
  int64_t TxGet() const;
  /// The reports sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 201"
  ///     when the last reading lacks it
  int64_t TxReportsGet() const;
  /// The IGMPv1 reports sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 202"
  ///     when the last reading lacks it
  int64_t TxVersion1ReportsGet() const;
  /// The IGMPv2 reports sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 203"
  ///     when the last reading lacks it
  int64_t TxVersion2ReportsGet() const;
  /// The IGMPv2 leaves sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 204"
  ///     when the last reading lacks it
  int64_t TxVersion2LeavesGet() const;
  /// The IGMPv3 reports sent, at the last refresh.
  ///
  /// :return: the count
  /// :rtype: int
  /// :raises RuntimeError: "std::runtime_error: Key not found in stats: 205"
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

#endif  // TRELLIMOND_API_MULTICAST_IGMP_PROTOCOL_INFO_H_
