/*
 * Decodes the runtime-status reply into a time stamp and a table that maps keys to codes, keeps
 * the last such reply as the object's whole state, and maps the codes under keys 1, 100 and 101 to
 * scoped enums and their texts. The three private hooks, reachable by the befriended
 * RefreshableResultImpl, supply the client, decode one reply and install it. The readers only look
 * codes up in the stored table and send nothing. Initialize exposes the four readers as named
 * attributes, and the enum readers reach those attributes through the shared Text helper.
 */
#include "api/tx/stream_runtime_status.h"

#include <utility>

#include "api/base/invalid_enum_exception.h"

namespace Quorvane::Communication::Stream {

// Field 0 is the time stamp and field 1 the key/value map; an error from any reader propagates
// before the result is returned, so a bad reply never yields a half-filled value.
RuntimeStatusResult RuntimeStatusResult::Decode(const RPC::RecursiveAttribute& node) {
  const auto& fields = node.elements<RPC::RecursiveAttribute>();
  RuntimeStatusResult result;
  RPC::readInt64Attribute(RPC::elementAt(fields, 0), result.refreshTimestamp);
  RPC::readMapAttribute(RPC::elementAt(fields, 1), result.table);
  return result;
}

}  // namespace Quorvane::Communication::Stream

namespace API {

namespace {

using Status = StreamRuntimeStatus::transmit_status;
using ErrorStatus = StreamRuntimeStatus::transmit_error_status;
using ErrorSource = StreamRuntimeStatus::transmit_error_source;

// The table keys for transmit state, error status and error source; a key that is absent reads as
// 0 through CodeGet.
constexpr int kStatusKey = 1;
constexpr int kErrorStatusKey = 100;
constexpr int kErrorSourceKey = 101;

// The text of `value` among the enumerators UNKNOWN (-1) to texts' end;
// InvalidEnumException<E> for any other number.
template <class E, size_t N>
std::string Text(E value, const char* const (&texts)[N]) {
  // The enumerators start at UNKNOWN = -1, so the text index is number + 1; with three texts, -1
  // to 1 map to indices 0 to 2, and 2 throws because 2 >= 3 - 1.
  const int number = static_cast<int>(value);
  if (number < -1 || number >= static_cast<int>(N) - 1) throw InvalidEnumException<E>(value);
  return texts[number + 1];
}

}  // namespace

StreamRuntimeStatus::StreamRuntimeStatus(AbstractObject* stream, const Quorvane::RPC::AbstractClientObject& remote)
    : AbstractRefreshableResult(stream, "StreamRuntimeStatus"), remote_(&remote) {
  RefreshSingle();
}

StreamRuntimeStatus::~StreamRuntimeStatus() noexcept(false) = default;

int StreamRuntimeStatus::CodeGet(int key) const {
  const auto found = status_.table.find(key);
  // An absent key yields 0, which ErrorStatusGet and ErrorSourceGet read as NONE but StatusGet
  // reads as UNKNOWN.
  return found == status_.table.end() ? 0 : found->second;
}

StreamRuntimeStatus::transmit_status StreamRuntimeStatus::StatusGet() const {
  // The wire counts from 1: 1 is inactive, 2 active.
  switch (CodeGet(kStatusKey)) {
    case 1:
      return Status::INACTIVE;
    case 2:
      return Status::ACTIVE;
    default:
      return Status::UNKNOWN;
  }
}

StreamRuntimeStatus::transmit_error_status StreamRuntimeStatus::ErrorStatusGet() const {
  const int code = CodeGet(kErrorStatusKey);
  // Codes 0 and 1 equal the enumerator numbers, so a cast suffices; a code such as 5 becomes
  // UNKNOWN.
  return code == 0 || code == 1 ? static_cast<ErrorStatus>(code) : ErrorStatus::UNKNOWN;
}

StreamRuntimeStatus::transmit_error_source StreamRuntimeStatus::ErrorSourceGet() const {
  const int code = CodeGet(kErrorSourceKey);
  // Codes 0 to 3 cast straight onto NONE through TXUSER; a negative code or a code of 4 and above
  // reads as UNKNOWN.
  return code >= 0 && code <= 3 ? static_cast<ErrorSource>(code) : ErrorSource::UNKNOWN;
}

int64_t StreamRuntimeStatus::RefreshTimestampGet() const { return status_.refreshTimestamp; }

// Refreshing this object alone is one single fetch, the same path the constructor takes.
void StreamRuntimeStatus::RefreshImpl() { RefreshSingle(); }

bool StreamRuntimeStatus::Initialize() {
  // The lambdas wrap the enum readers so these attributes hold texts, while the time stamp is
  // registered through its member pointer.
  AttributeRegister("ErrorSource", [this] { return ConvertRuntimeTransmitErrorSource(ErrorSourceGet()); });
  AttributeRegister("ErrorStatus", [this] { return ConvertRuntimeTransmitErrorStatus(ErrorStatusGet()); });
  AttributeRegister("Refresh timestamp", &StreamRuntimeStatus::RefreshTimestampGet);
  AttributeRegister("Status", [this] { return ConvertRuntimeTransmitStatus(StatusGet()); });
  return true;
}

bool StreamRuntimeStatus::Finalize() { return true; }

StreamRuntimeStatus::RefreshItem StreamRuntimeStatus::RefreshItemDecode(
    const Quorvane::RPC::RecursiveAttribute& value) {
  return RefreshItem::Decode(value);
}

const Quorvane::RPC::AbstractClientObject& StreamRuntimeStatus::RefreshOwnerGet() const { return *remote_; }

// Replaces the whole state, so a key that is missing from the new reply does not keep its old
// code.
void StreamRuntimeStatus::RefreshItemApply(const RefreshItem& item) { status_ = item; }

std::string ConvertRuntimeTransmitStatus(StreamRuntimeStatus::transmit_status status) {
  // Index 0 must be the UNKNOWN text, followed by one text per enumerator from 0 upward, to match
  // Text's number + 1 indexing.
  static constexpr const char* kTexts[] = {"UnknownTransmitStatus", "Inactive", "Active"};
  return Text(status, kTexts);
}

std::string ConvertRuntimeTransmitErrorStatus(StreamRuntimeStatus::transmit_error_status status) {
  static constexpr const char* kTexts[] = {"UnknownErrorStatus", "None", "OutOfResources"};
  return Text(status, kTexts);
}

std::string ConvertRuntimeTransmitErrorSource(StreamRuntimeStatus::transmit_error_source source) {
  static constexpr const char* kTexts[] = {"UnknownErrorSource", "None", "Interface", "SchedulingConflict",
                                           "TxUser"};
  return Text(source, kTexts);
}

}  // namespace API
