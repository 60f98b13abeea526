#ifndef TRELLIMOND_API_TX_ABSTRACT_STREAM_H_
#define TRELLIMOND_API_TX_ABSTRACT_STREAM_H_

// What every transmit stream offers, of a port (Stream) or of a mobile
// agent: three settings kept client-side and its results.
//
// Thread-safety: an interface; implementations are not thread-safe (the
// caller's thread).

#include <cstdint>

namespace API {

class StreamResultHistory;
class StreamResultSnapshot;

class AbstractStream {
 public:
  /// The number of frames the stream sends; -1 sends until the stream is
  /// stopped. 100 for a new stream. Kept client-side: sends nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  virtual int64_t NumberOfFramesGet() const = 0;
  /// Sets the number of frames ("Stream.SetNumberOfFrames"), -1 to send
  /// until stopped; kept once the server accepted it. No value is refused
  /// locally.
  ///
  /// :param count: the frame count
  /// :raises ConfigError: the server refused the value; the kept one stays.
  virtual void NumberOfFramesSet(int64_t count) = 0;
  /// The time between two frames, ns; 10000000 (10 ms) for a new stream.
  /// Kept client-side: sends nothing.
  ///
  /// :return: the gap, ns
  /// :rtype: int
  virtual int64_t InterFrameGapGet() const = 0;
  /// Sets the time between two frames ("Stream.SetInterFrameGap"); kept once
  /// the server accepted it.
  ///
  /// :param duration: the gap, ns
  /// :raises ConfigError: the server refused the value; the kept one stays.
  virtual void InterFrameGapSet(int64_t duration) = 0;
  /// The delay before the first frame, ns; 0 for a new stream. Kept
  /// client-side: sends nothing.
  ///
  /// :return: the delay, ns
  /// :rtype: int
  virtual int64_t InitialTimeToWaitGet() const = 0;
  /// Sets the delay before the first frame ("Stream.SetInitialTimeToWait");
  /// kept once the server accepted it.
  ///
  /// :param duration: the delay, ns
  /// :raises ConfigError: the server refused the value; the kept one stays.
  virtual void InitialTimeToWaitSet(int64_t duration) = 0;
  /// Clears the stream's counters on the server ("Stream.ClearCounters"),
  /// and once the server did: clears the snapshot (refresh time 0, every
  /// counter unavailable until the next refresh) and empties the history's
  /// lists, where they exist (nothing is created). The frames' results stay.
  ///
  /// :raises ConfigError: the server refused; nothing is cleared.
  virtual void ResultClear() = 0;
  /// The stream's result snapshot, created and fetched on the first call
  /// ("Stream.GetCounters"); later calls return the same object.
  ///
  /// :return: the snapshot
  /// :rtype: StreamResultSnapshot
  virtual StreamResultSnapshot* ResultGet() = 0;
  /// The stream's result history, created and fetched on the first call
  /// ("Stream.GetHistoryCounters"); later calls return the same object.
  ///
  /// :return: the history
  /// :rtype: StreamResultHistory
  virtual StreamResultHistory* ResultHistoryGet() = 0;

  // May throw, as the destructors of the API objects that implement it.
  virtual ~AbstractStream() noexcept(false) = default;
};

}  // namespace API

#endif  // TRELLIMOND_API_TX_ABSTRACT_STREAM_H_
