#ifndef TRELLIMOND_SIM_CAPTURE_MODEL_H_
#define TRELLIMOND_SIM_CAPTURE_MODEL_H_

// A raw packet capture of a modelled port. While it is active it keeps the
// frames that reach its port and pass its BPF filter (ArrivalJudge), in the
// order of arrival, each with its arrival time and its bytes as sent, until
// it holds kMaximumFrames frames or kMaximumBytes bytes; it keeps nothing
// after that, as a full capture buffer does. A start of an inactive capture
// begins a new one (the frames held go); a start of an active one and a
// stop of an inactive one change nothing. Its frames stay until the next
// start or clear and are fetched in pages by position.
//
// Status ("Capture.GetStatus", LIST[INT32 ids, INT64 values]): 100 frames
// held, 110 their bytes, 120 frames with a wrong check sequence (none on the
// virtual switch), 130 ns the capture has been active since it began, 140
// state (2 inactive, 3 active).
//
// Work: filtering follows the frames' distinct contents (FrameJudgement);
// only the frames kept are built one by one, so a full capture costs no
// more whatever the rate.
//
// Thread-safety: none; the model's mutex guards it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rpc/recursive_attribute.h"
#include "rpc/remote_id.h"
#include "sim/arrival_judge.h"

namespace sim {

class CaptureModel {
 public:
  static constexpr size_t kMaximumFrames = 262144;
  static constexpr size_t kMaximumBytes = 16 * 1024 * 1024;
  // The most frames and bytes one page carries (a page holds at least one
  // frame when any is left).
  static constexpr int64_t kMaximumPageFrames = 1000;
  static constexpr size_t kMaximumPageBytes = 4 * 1024 * 1024;

  enum State : int64_t { kInactive = 2, kActive = 3 };

  CaptureModel(Quorvane::RPC::RemoteId port, int64_t now) : port_(std::move(port)), now_(now) {}

  const Quorvane::RPC::RemoteId& port() const { return port_; }
  ArrivalJudge& judge() { return judge_; }

  bool active() const { return active_; }
  void start();
  void stop() { active_ = false; }
  // Drops the frames held and the active time; the state stays.
  void clear();

  void advanceTo(int64_t now, const RxPort& port);

  size_t frameCount() const { return frames_.size(); }
  // "Capture.GetStatus".
  Quorvane::RPC::RecursiveAttribute status() const;
  // "Capture.GetFrames": LIST[INT64[now], LIST of LIST[INT64[arrival],
  // STRING[bytes]]], the frames from position `offset` on, at most `count`
  // of them and within the page's limits. `budget` is what the reply may
  // still carry (bytes, shared by the pages of a batch): the page takes
  // from it and ends once it is spent. InvalidConfig for a negative offset
  // or count.
  Quorvane::RPC::RecursiveAttribute page(int64_t offset, int64_t count, size_t& budget) const;

 private:
  struct Frame {
    int64_t arrival;
    size_t offset;  // into bytes_
    size_t length;
  };
  struct Source;

  bool full(size_t next_length) const;
  void keep(std::vector<Source>& sources);

  Quorvane::RPC::RemoteId port_;
  ArrivalJudge judge_;
  bool active_ = false;
  bool full_ = false;
  int64_t now_;
  int64_t active_time_ = 0;
  std::vector<Frame> frames_;
  std::string bytes_;
};

}  // namespace sim

#endif  // TRELLIMOND_SIM_CAPTURE_MODEL_H_
