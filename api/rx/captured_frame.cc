/*
 * Holds one captured frame's timestamp and bytes, and hands out the byte vector itself by
 * reference, so a change through BufferGet changes the frame.
 */
#include "api/rx/captured_frame.h"

#include <utility>

#include "api/base/units.h"
#include "rpc/util.h"

namespace API {

CapturedFrame::CapturedFrame(AbstractObject* parent, int64_t timestamp, std::vector<uint8_t> bytes)
    : AbstractObject(parent, "CapturedFrame"), timestamp_(timestamp), bytes_(std::move(bytes)) {
  AttributeRegister("Bytes", [this] { return BytesGet(); });
  // Length is the byte count wrapped as a DataSize.
  AttributeRegister("Length", [this] { return DataSize(static_cast<int64_t>(LengthGet())); });
  AttributeRegister("Timestamp", [this] { return TimestampGet(); });
}

CapturedFrame::~CapturedFrame() noexcept(false) = default;

size_t CapturedFrame::LengthGet() const { return bytes_.size(); }

int64_t CapturedFrame::TimestampGet() const { return timestamp_; }

std::vector<uint8_t>& CapturedFrame::BufferGet() { return bytes_; }

std::string CapturedFrame::BytesGet() const {
  // The hex text is built from the frame's own bytes, so it follows any change made through
  // BufferGet.
  return Quorvane::Util::BytesToHex(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
}

bool CapturedFrame::Initialize() { return true; }

bool CapturedFrame::Finalize() { return true; }

}  // namespace API
