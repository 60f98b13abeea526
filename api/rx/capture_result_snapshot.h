#ifndef TRELLIMOND_API_RX_CAPTURE_RESULT_SNAPSHOT_H_
#define TRELLIMOND_API_RX_CAPTURE_RESULT_SNAPSHOT_H_

// What a raw-packet capture recorded on the server: its status and its
// frames, fetched incrementally ("Capture.GetStatus", then "Capture.GetFrames"
// in pages of at most kPageSize frames from the number held on), and saved
// as pcap files. The capture creates it on its first ResultGet (which
// fetches everything) and owns it; it is not among the capture's children,
// so refreshing the capture does not fetch frames.
//
// A refresh reads the server's frame count first: fewer frames than held
// means the server's copy was cleared (by someone else), so the frames held
// are dropped (with a warning in the log) and fetched anew from 0. A page
// that brings more frames than asked for is refused; a page that brings
// none ends the refresh.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/base/abstract_async_result.h"
#include "api/base/abstract_refreshable_result.h"
#include "api/base/child_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"
#include "api/rx/captured_frame.h"
#include "api/rx/pcap_file_writer.h"
#include "api/rx/receive_counters.h"

namespace Quorvane::RPC {
class Client;
}  // namespace Quorvane::RPC

namespace API {
class CaptureRawPacket;
class CaptureResultSnapshot;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::CaptureResultSnapshot, "class API::CaptureResultSnapshot")

namespace API {

/// What a capture recorded: its status as of the last refresh and the
/// frames fetched so far, in the order the server delivered them. A refresh
/// (AbstractObject.Refresh) fetches only the frames captured since; when
/// the server holds fewer frames than fetched (its copy was cleared
/// elsewhere), the frames held go (their handles raise ReferenceError), a
/// warning is logged and the frames are fetched again from the first. The
/// getters and the saves send nothing.
class CaptureResultSnapshot : public AbstractRefreshableResult, public proxy::Proxiable<CaptureResultSnapshot> {
  TRELLIMOND_OBJECT_TYPE(CaptureResultSnapshot)

 public:
  // The most frames one "Capture.GetFrames" asks for.
  static constexpr int64_t kPageSize = 1000;

  // The result of `capture` (its parent, whose client and id carry the
  // commands); fetches the status and every frame. Throws what the fetch
  // throws. Only captures construct it.
  explicit CaptureResultSnapshot(CaptureRawPacket* capture);
  ~CaptureResultSnapshot() noexcept(false) override;

  /// Clears the server's copy of the capture ("Capture.Clear"), then, once
  /// the server did, drops the frames held (their handles raise
  /// ReferenceError) and the status (unavailable until the next refresh).
  /// The refresh time stamp and the last pcap file name stay.
  ///
  /// :raises ConfigError: the server refused; the result stays as it was.
  void Clear();

  /// The number of frames the server captured (status 100) at the last
  /// refresh.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: no status is held (CounterUnavailable, "The
  ///     counter PacketCount is unavailable"), as after Clear.
  int64_t PacketCountGet() const;
  /// The number of bytes the server captured (status 110).
  ///
  /// :return: the byte count
  /// :rtype: int
  /// :raises DomainError: no such status is held (CounterUnavailable).
  int64_t ByteCountGet() const;
  /// The number of captured frames with a wrong CRC (status 120).
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: no such status is held (CounterUnavailable).
  int64_t ErrorCountGet() const;
  /// How long the capture has been active (status 130), in nanoseconds.
  ///
  /// :return: the duration, ns
  /// :rtype: int
  /// :raises DomainError: no such status is held (CounterUnavailable).
  int64_t CaptureDurationGet() const;
  /// The capture's state (status 140) as text: "unknown", "unavailable",
  /// "inactive", "active", or "invalid" for any other code.
  ///
  /// :return: the state
  /// :rtype: str
  /// :raises DomainError: no such status is held (CounterUnavailable).
  std::string StateNameGet() const;

  /// The frames held, in the order the server delivered them: a new list
  /// of the result's own frames.
  ///
  /// :return: the frames
  /// :rtype: CapturedFrameList
  std::vector<CapturedFrame*> FramesGet() const;
  /// The frame held at `index`, 0 being the first.
  ///
  /// :param index: the position, from 0 to 4294967295
  /// :return: the frame
  /// :rtype: CapturedFrame
  /// :raises ConfigError: `index` is not below the number of frames held
  ///     (OutOfRange).
  CapturedFrame* FramesGetByIndex(size_t index) const;

  /// Writes the frames held to a pcap file with microsecond time stamps
  /// (magic 0xa1b2c3d4), created or truncated; a frame longer than 128000
  /// bytes is stored as its first 128000 bytes with its full length.
  /// Nothing is fetched. Once the file is written whole, its name becomes
  /// the last pcap file name.
  ///
  /// :param fileName: the file's path
  /// :raises ConfigError: the file cannot be opened ("Could not open
  ///     <name>") or written ("Could not write <name>")
  ///     (InvalidArgumentException); the last file name stays.
  void PcapSave(const std::string& fileName);
  /// As PcapSave, with nanosecond time stamps (magic 0xa1b23c4d).
  ///
  /// :param fileName: the file's path
  /// :raises ConfigError: the file cannot be opened or written
  ///     (InvalidArgumentException); the last file name stays.
  void PcapNanoSave(const std::string& fileName);
  /// The name of the last pcap file written whole, "" before any.
  ///
  /// :return: the file name
  /// :rtype: str
  std::string PcapLastFileNameGet() const;
  /// The server's time of the last page of frames fetched, in nanoseconds
  /// since the epoch; 0 before any.
  ///
  /// :return: the refresh time stamp, ns
  /// :rtype: int
  int64_t RefreshTimestampGet() const;

  // The batch refresher of the class: with "Capture.GetFrames/Batch" on the
  // server, one command for `group` asking each result for one page from the
  // number of frames it holds (the status stays as it was); otherwise a
  // refresh of each. Throws what sending or the refreshes throw.
  static std::shared_ptr<AbstractAsyncResult> RefreshBatch(Quorvane::RPC::Client& client,
                                                           const AbstractRefreshableResult::List& group);

 protected:
  // One refresh now: status, the pages of frames after those held, status.
  void RefreshImpl() override;
  // Registers "Active for", "ByteCount", "ErrorCount", "PacketCount",
  // "Pcap.LastFileName", "Refresh.Timestamp" and "State". Returns true.
  bool Initialize() override;
  // Sends "Capture.Clear" without waiting (the capture is destroyed next),
  // then releases the frames. Returns true.
  bool Finalize() override;

 private:
  class BatchResult;

  CaptureStatusTable StatusFetch() const;
  // Appends the frames of `page` (already checked) and takes its time.
  void PageAppend(const Quorvane::Communication::Capture::CaptureResult& page);
  void Save(const std::string& file_name, PcapFileWriter::Resolution resolution);

  CaptureRawPacket* capture_;
  std::vector<ChildObject<CapturedFrame>> frames_;
  CaptureStatusTable status_;
  std::string last_file_name_;
  int64_t refresh_timestamp_ = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_CAPTURE_RESULT_SNAPSHOT_H_
