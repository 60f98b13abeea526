/*
 * Models a capture on a receive port: while active, each advance of time collects the matching
 * frames that arrived since the last one, merged over all streams in arrival order. Frames are
 * kept back to back in one byte string, with each frame's offset and length, until a frame count
 * or byte limit stops the capture. status() reports the counters, and page() hands out stored
 * frames in bounded pages against a caller's byte budget.
 */
#include "sim/capture_model.h"

#include <algorithm>
#include <memory>

#include "rpc/remote_errors.h"
#include "sim/arrival_cursor.h"
#include "sim/counter_table_builder.h"

namespace sim {

namespace rpc = Quorvane::RPC;
namespace remote = Quorvane::Communication;

namespace {

enum StatusId : int {
  kPacketCount = 100,
  kByteCount = 110,
  kErrorCount = 120,
  kDuration = 130,
  kStatus = 140,
};

}  // namespace

// The matching transmissions of one frame of a stream that arrived in the
// span, in the order they arrived.
struct CaptureModel::Source {
  // Points into data that the judge's callback hands over, so it is used only during the same
  // advanceTo() call.
  const Transmission* transmission;
  size_t f;
  std::shared_ptr<const FrameJudgement> judgement;
  ArrivalCursor cursor;

  // Moves the cursor past arrivals that the judgement does not let through the filter.
  void skipToMatch() {
    while (!cursor.done() && (judgement->flagsOf(cursor.transmission()) & FrameJudgement::kMatches) == 0) {
      cursor.next();
    }
  }
};

void CaptureModel::start() {
  // A second start while running keeps what was already captured.
  if (active_) return;
  clear();
  active_ = true;
}

void CaptureModel::clear() {
  frames_.clear();
  // Releases the memory of a large capture, not only its contents.
  frames_.shrink_to_fit();
  bytes_.clear();
  bytes_.shrink_to_fit();
  full_ = false;
  active_time_ = 0;
}

bool CaptureModel::full(size_t next_length) const {
  // Subtracting rather than adding avoids overflow, as bytes_.size() never exceeds kMaximumBytes.
  return frames_.size() >= kMaximumFrames || next_length > kMaximumBytes - bytes_.size();
}

void CaptureModel::advanceTo(int64_t now, const RxPort& port) {
  // Time only moves forward; a repeated or earlier `now` changes nothing.
  if (now <= now_) return;
  const int64_t from = now_;
  now_ = now;
  if (!active_) return;
  // Active time keeps counting after the capture is full.
  active_time_ += now - from;
  if (full_) return;
  std::vector<Source> sources;
  judge_.forEachArrival(port, from, now, [&](const Transmission& transmission, size_t f, Transmission::Range k,
                                              const std::shared_ptr<const FrameJudgement>& judgement,
                                              const ArrivalPattern& pattern) {
    // A judgement that rejects every transmission alike contributes nothing, so no cursor is made.
    if (judgement->uniform() && (judgement->uniformFlags() & FrameJudgement::kMatches) == 0) return;
    sources.push_back(Source{&transmission, f, judgement, ArrivalCursor(transmission, f, k, pattern)});
  });
  keep(sources);
}

void CaptureModel::keep(std::vector<Source>& sources) {
  for (Source& source : sources) source.skipToMatch();
  std::string frame;
  while (true) {
    // The earliest arrival next; the first source of a tie.
    Source* earliest = nullptr;
    int64_t earliest_time = 0;
    for (Source& source : sources) {
      if (source.cursor.done()) continue;
      const int64_t time = source.cursor.arrival();
      // The strict comparison keeps the earlier source on equal times.
      if (earliest == nullptr || time < earliest_time) {
        earliest = &source;
        earliest_time = time;
      }
    }
    if (earliest == nullptr) return;
    earliest->transmission->build(earliest->transmission->indexOf(earliest->f, earliest->cursor.transmission()),
                                  frame);
    // The first frame that does not fit ends the capture for good; later advances return early on
    // `full_`.
    if (full(frame.size())) {
      full_ = true;
      return;
    }
    // The frame is recorded by its offset into `bytes_`, which is where it is about to be
    // appended.
    frames_.push_back(Frame{earliest_time, bytes_.size(), frame.size()});
    bytes_ += frame;
    earliest->cursor.next();
    earliest->skipToMatch();
  }
}

rpc::RecursiveAttribute CaptureModel::status() const {
  return CounterTableBuilder()
      .add(kPacketCount, static_cast<int64_t>(frames_.size()))
      .add(kByteCount, static_cast<int64_t>(bytes_.size()))
      .add(kErrorCount, 0)
      .add(kDuration, active_time_)
      .add(kStatus, active_ ? kActive : kInactive)
      .build();
}

// `budget` is shared by the caller across calls and lowered by the bytes handed out here.
rpc::RecursiveAttribute CaptureModel::page(int64_t offset, int64_t count, size_t& budget) const {
  if (offset < 0 || count < 0) {
    throw remote::InvalidConfig("Frames from " + std::to_string(offset) + ", " + std::to_string(count) +
                                " of them: neither may be negative");
  }
  std::vector<rpc::RecursiveAttribute> records;
  const auto held = static_cast<int64_t>(frames_.size());
  // For example, 10 held, offset 8 and count 5 give end 8 + min(5, page limit, 2) = 10; an offset
  // at or past the end gives an empty page.
  const int64_t end = offset >= held ? offset : offset + std::min({count, kMaximumPageFrames, held - offset});
  size_t page_bytes = 0;
  for (int64_t i = offset; i < end && budget > 0; ++i) {
    const Frame& frame = frames_[static_cast<size_t>(i)];
    // The first frame goes whatever its size, so that a reader gets on.
    if (!records.empty() && (page_bytes + frame.length > kMaximumPageBytes || frame.length > budget)) break;
    page_bytes += frame.length;
    // Clamped so that a first frame larger than the budget leaves it at 0 rather than wrapping.
    budget -= std::min(budget, frame.length);
    records.push_back(rpc::makeListAttribute(
        {rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(frame.arrival)),
         rpc::makeStringAttribute(rpc::makeStringAttributeVector(bytes_.substr(frame.offset, frame.length)))}));
  }
  // The reply also carries the model's current time next to the frames.
  return rpc::makeListAttribute({rpc::makeInt64Attribute(rpc::makeInt64AttributeVector(now_)),
                                 rpc::makeListAttribute(std::move(records))});
}

}  // namespace sim
