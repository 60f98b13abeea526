#ifndef TRELLIMOND_API_BASE_HISTORY_LIST_H_
#define TRELLIMOND_API_BASE_HISTORY_LIST_H_

// HistoryList<Data>: one list of history samples, oldest first, each owned
// through a ChildObject<Data> holder whose deleter finalises the sample, with
// the look-ups that every history offers (by index, by time, newest, newest
// closed interval). Data is a concrete API object class (named with
// TRELLIMOND_OBJECT_TYPE) with an int64_t TimestampGet(). The history's
// merge rule (append, replace, refuse) is its own; it appends here and
// overwrites samples it looked up.
//
// Thread-safety: not thread-safe; the caller's thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/private_exceptions.h"

namespace API {

template <class Data>
class HistoryList {
 public:
  HistoryList() = default;
  HistoryList(const HistoryList&) = delete;
  HistoryList& operator=(const HistoryList&) = delete;
  // Releases the samples front to back.
  ~HistoryList() { Clear(); }

  // Takes `sample` (constructed, not yet initialised), holds it under an
  // owner that finalises it, initialises it and stores it as the newest.
  // Returns it (borrowed). When initialising throws, the sample is
  // finalised and deleted, the list stays as it was and the error
  // propagates.
  Data* Append(std::unique_ptr<Data> sample) {
    ChildObject<Data> holder;
    holder.reset(sample.release());
    samples_.push_back(std::move(holder));
    return samples_.back().get();
  }

  size_t Size() const { return samples_.size(); }
  bool Empty() const { return samples_.empty(); }

  // The samples, oldest first (borrowed). An empty holder throws its
  // ": value not set." error.
  std::vector<Data*> Get() const {
    std::vector<Data*> samples;
    samples.reserve(samples_.size());
    for (const ChildObject<Data>& holder : samples_) samples.push_back(holder.get());
    return samples;
  }

  // Sample `index`, 0 the oldest. Throws PrivateExceptions::OutOfRange at or
  // past the end.
  Data* GetByIndex(size_t index) const {
    if (index >= samples_.size()) throw PrivateExceptions::OutOfRange();
    return samples_[index].get();
  }

  // The oldest sample whose TimestampGet() equals `timestamp_ns`. Throws
  // PrivateExceptions::OutOfRange when none does, and what TimestampGet
  // throws.
  Data* GetByTime(int64_t timestamp_ns) const {
    for (const ChildObject<Data>& holder : samples_) {
      Data* sample = holder.get();
      if (sample->TimestampGet() == timestamp_ns) return sample;
    }
    throw PrivateExceptions::OutOfRange();
  }

  // The newest sample. Throws PrivateExceptions::OutOfRange when empty.
  Data* LatestGet() const {
    if (samples_.empty()) throw PrivateExceptions::OutOfRange();
    return samples_.back().get();
  }

  // The newest closed interval: the second newest sample (the newest is
  // still running on the server), or the only one. Throws
  // PrivateExceptions::OutOfRange when empty.
  Data* LatestClosedGet() const {
    if (samples_.empty()) throw PrivateExceptions::OutOfRange();
    return samples_[samples_.size() >= 2 ? samples_.size() - 2 : 0].get();
  }

  // Empties the list; each sample is finalised and deleted, front to back
  // (pointers handed out before become invalid).
  void Clear() { ReleaseChildren(samples_); }

  // Removes the `count` oldest samples (all of them when `count` is Size()
  // or more), then finalises and deletes them, oldest first; pointers to
  // them become invalid. A history that bounds its memory drops samples
  // this way.
  void DropOldest(size_t count) {
    const size_t dropped_count = count < samples_.size() ? count : samples_.size();
    std::vector<ChildObject<Data>> dropped;
    dropped.reserve(dropped_count);
    for (size_t i = 0; i < dropped_count; ++i) dropped.push_back(std::move(samples_[i]));
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(dropped_count));
    ReleaseChildren(dropped);
  }

 private:
  std::vector<ChildObject<Data>> samples_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_HISTORY_LIST_H_
