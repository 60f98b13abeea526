#ifndef TRELLIMOND_API_TX_STREAM_RUNTIME_STATUS_H_
#define TRELLIMOND_API_TX_STREAM_RUNTIME_STATUS_H_

// Whether a stream transmits, and why it stopped on an error, as the server
// last reported it ("Stream.GetRuntimeStatus": a time stamp and a table of
// small codes under the keys 1, 100 and 101). The stream creates it on its
// first StatusGet (which fetches once) and owns it; it changes only when
// refreshed, alone or batched with "Stream.GetRuntimeStatus/Batch". A
// refresh replaces the whole table; a key the reply lacks reads as 0.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstdint>
#include <map>
#include <string>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/proxiable.h"
#include "api/base/refreshable_result_impl.h"
#include "api/base/type_name.h"
#include "api/commands/stream.h"
#include "rpc/client_object.h"
#include "rpc/recursive_attribute.h"

namespace API {
class StreamRuntimeStatus;
}  // namespace API

namespace Quorvane::Communication::Stream {

// One reply of "Stream.GetRuntimeStatus".
struct RuntimeStatusResult {
  int64_t refreshTimestamp = 0;  // ns
  std::map<int, int> table;      // key -> code; a repeated key keeps its last code

  // Reads LIST[INT64[time, ...], LIST[INT32 keys, INT32 values], ...].
  // Throws the value readers' errors, and std::runtime_error
  // "Deserialization failed for std::map: number of keys != number of
  // values." for lists of unequal length.
  static RuntimeStatusResult Decode(const RPC::RecursiveAttribute& node);
};

}  // namespace Quorvane::Communication::Stream

TRELLIMOND_TYPE_NAME(API::StreamRuntimeStatus, "class API::StreamRuntimeStatus")

namespace API {

/// Whether a stream transmits and, when it stopped on an error, what kind
/// of error and where it came from, as the server reported them at the last
/// refresh (AbstractObject.Refresh, or a refresh of many results at once).
/// Reading sends nothing: a script that waits for a stream to end refreshes
/// the status and reads it again.
class StreamRuntimeStatus
    : public AbstractRefreshableResult,
      public RefreshableResultImpl<StreamRuntimeStatus, Quorvane::Communication::Stream::GetRuntimeStatus>,
      public proxy::Proxiable<StreamRuntimeStatus> {
  TRELLIMOND_OBJECT_TYPE(StreamRuntimeStatus)

 public:
  // Scoped, as the three share enumerator names; their numbers are those of
  // the module constants.
  enum class transmit_status : int { UNKNOWN = -1, INACTIVE = 0, ACTIVE = 1 };
  enum class transmit_error_status : int { UNKNOWN = -1, NONE = 0, OUT_OF_RESOURCES = 1 };
  enum class transmit_error_source : int {
    UNKNOWN = -1,
    NONE = 0,
    INTERFACE_HARDWARE = 1,
    SCHEDULING_CONFLICT = 2,
    TXUSER = 3,
  };

  // The status of the stream `stream` (its parent), whose client and id
  // (`remote`, borrowed) carry the command; fetches once. Throws what the
  // fetch throws. Only streams construct it.
  StreamRuntimeStatus(AbstractObject* stream, const Quorvane::RPC::AbstractClientObject& remote);
  ~StreamRuntimeStatus() noexcept(false) override;

  /// Whether the stream transmits (key 1): the code 1 reads as
  /// StreamRuntimeStatus_transmit_status_INACTIVE (0), 2 as
  /// StreamRuntimeStatus_transmit_status_ACTIVE (1), any other code, and an
  /// absent key, as StreamRuntimeStatus_transmit_status_UNKNOWN (-1).
  ///
  /// :return: the transmit status
  /// :rtype: int
  transmit_status StatusGet() const;
  /// The error that stopped the stream (key 100): 0 reads as
  /// StreamRuntimeStatus_transmit_error_status_NONE (also for an absent
  /// key), 1 as StreamRuntimeStatus_transmit_error_status_OUT_OF_RESOURCES
  /// (the stream asked more of the link than it carries), any other code as
  /// StreamRuntimeStatus_transmit_error_status_UNKNOWN (-1).
  ///
  /// :return: the error status
  /// :rtype: int
  transmit_error_status ErrorStatusGet() const;
  /// Where the error came from (key 101), meaningful when ErrorStatusGet is
  /// not NONE: the codes 0 to 3 read as
  /// StreamRuntimeStatus_transmit_error_source_NONE (also for an absent
  /// key), _INTERFACE_HARDWARE, _SCHEDULING_CONFLICT and _TXUSER, any other
  /// code as StreamRuntimeStatus_transmit_error_source_UNKNOWN (-1).
  ///
  /// :return: the error source
  /// :rtype: int
  transmit_error_source ErrorSourceGet() const;
  /// The server's time of the last refresh, in nanoseconds since the epoch.
  ///
  /// :return: the refresh time stamp, ns
  /// :rtype: int
  int64_t RefreshTimestampGet() const;

  // One refresh now. Throws what the command or the decoding throws; the
  // status then keeps what it had.
  void RefreshImpl() override;

 protected:
  // Registers "ErrorSource", "ErrorStatus", "Refresh timestamp" (decimal
  // ns) and "Status" (their texts). Returns true.
  bool Initialize() override;
  // Sends nothing. Returns true.
  bool Finalize() override;

 private:
  friend class RefreshableResultImpl<StreamRuntimeStatus, Quorvane::Communication::Stream::GetRuntimeStatus>;
  using RefreshItem = Quorvane::Communication::Stream::RuntimeStatusResult;
  static RefreshItem RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value);
  const Quorvane::RPC::AbstractClientObject& RefreshOwnerGet() const;
  void RefreshItemApply(const RefreshItem& item);

  // The code under `key`, 0 when absent.
  int CodeGet(int key) const;

  const Quorvane::RPC::AbstractClientObject* remote_;
  RefreshItem status_;
};

/// The text of a transmit status: "UnknownTransmitStatus", "Inactive" or
/// "Active".
///
/// :param status: a StreamRuntimeStatus_transmit_status_ value
/// :return: the text
/// :rtype: str
/// :raises RuntimeError: any other number (InvalidEnumException).
std::string ConvertRuntimeTransmitStatus(StreamRuntimeStatus::transmit_status status);
/// The text of a transmit error status: "UnknownErrorStatus", "None" or
/// "OutOfResources".
///
/// :param status: a StreamRuntimeStatus_transmit_error_status_ value
/// :return: the text
/// :rtype: str
/// :raises RuntimeError: any other number (InvalidEnumException).
std::string ConvertRuntimeTransmitErrorStatus(StreamRuntimeStatus::transmit_error_status status);
/// The text of a transmit error source: "UnknownErrorSource", "None",
/// "Interface", "SchedulingConflict" or "TxUser".
///
/// :param source: a StreamRuntimeStatus_transmit_error_source_ value
/// :return: the text
/// :rtype: str
/// :raises RuntimeError: any other number (InvalidEnumException).
std::string ConvertRuntimeTransmitErrorSource(StreamRuntimeStatus::transmit_error_source source);

}  // namespace API

TRELLIMOND_TYPE_NAME(API::StreamRuntimeStatus::transmit_status, "enum API::StreamRuntimeStatus::transmit_status")
TRELLIMOND_TYPE_NAME(API::StreamRuntimeStatus::transmit_error_status,
                     "enum API::StreamRuntimeStatus::transmit_error_status")
TRELLIMOND_TYPE_NAME(API::StreamRuntimeStatus::transmit_error_source,
                     "enum API::StreamRuntimeStatus::transmit_error_source")

#endif  // TRELLIMOND_API_TX_STREAM_RUNTIME_STATUS_H_
