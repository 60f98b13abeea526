#ifndef TRELLIMOND_API_RX_CAPTURED_FRAME_H_
#define TRELLIMOND_API_RX_CAPTURED_FRAME_H_

// One frame of a capture result (CaptureResultSnapshot), which owns it: the
// server's time stamp and the frame's bytes without its CRC. Scripts may
// make frames of their own under any object (the binding's new_CapturedFrame);
// such a frame is the script's, not its parent's.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace API {
class CapturedFrame;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::CapturedFrame, "class API::CapturedFrame")

namespace API {

/// A frame that a capture recorded: the server's time stamp and the bytes
/// of the frame without its CRC. The capture result owns it until its Clear,
/// its capture's Start or its end; its handles then raise ReferenceError.
class CapturedFrame : public AbstractObject, public proxy::Proxiable<CapturedFrame> {
  TRELLIMOND_OBJECT_TYPE(CapturedFrame)

 public:
  /// A frame named "CapturedFrame" under `parent`, with `timestamp` and a
  /// copy of `bytes`. The new frame is the script's: it lives as long as its
  /// Python object, and outlives its parent if need be (it then has none).
  ///
  /// :param parent: the object the frame is listed under
  /// :param timestamp: the frame's time stamp, ns since the epoch
  /// :param bytes: the frame's bytes (a Buffer)
  CapturedFrame(AbstractObject* parent, int64_t timestamp, std::vector<uint8_t> bytes);
  ~CapturedFrame() noexcept(false) override;

  /// The number of bytes of the frame (without its CRC).
  ///
  /// :return: the length, bytes
  /// :rtype: int
  size_t LengthGet() const;
  /// The time at which the server captured the frame.
  ///
  /// :return: the time stamp, ns since the epoch
  /// :rtype: int
  int64_t TimestampGet() const;
  /// The frame's own bytes, not a copy: a change through the Buffer changes
  /// the frame. The Buffer is valid as long as the frame; using it after the
  /// frame is gone raises ReferenceError.
  ///
  /// :return: the bytes
  /// :rtype: Buffer
  std::vector<uint8_t>& BufferGet();
  /// The bytes as lower-case hexadecimal text, two digits a byte, no
  /// separators ("" for an empty frame).
  ///
  /// :return: the text
  /// :rtype: str
  std::string BytesGet() const;

 protected:
  // Returns true (the attributes are registered at construction, so that a
  // script's frame, which no holder initialises, has them too).
  bool Initialize() override;
  // Sends nothing. Returns true.
  bool Finalize() override;

 private:
  int64_t timestamp_;
  std::vector<uint8_t> bytes_;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_CAPTURED_FRAME_H_
