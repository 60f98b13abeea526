#ifndef TRELLIMOND_API_RX_RESULT_OUT_OF_SEQUENCE_H_
#define TRELLIMOND_API_RX_RESULT_OUT_OF_SEQUENCE_H_

// The counters of an out-of-sequence result: the frame counters, the frames
// out of sequence (170), with an invalid tag (180), missing (200), and the
// biggest gap between sequence numbers (210).
//
// Thread-safety: an interface; implementations state their own.

#include <cstdint>

#include "api/rx/result_validated.h"

namespace API {

class ResultOutOfSequence : public ResultValidated {
 public:
  /// The number of frames received out of sequence (counter 170). Sends
  /// nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter OutOfSequenceCount is
  ///     unavailable").
  virtual int64_t PacketCountOutOfSequenceGet() const = 0;
  /// The number of frames missing from the sequence (counter 200). Sends
  /// nothing.
  ///
  /// :return: the frame count
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter MissingPacketCount is
  ///     unavailable").
  virtual int64_t PacketCountMissingGet() const = 0;
  /// The biggest gap seen between the sequence numbers of two successive
  /// frames (counter 210). Sends nothing.
  ///
  /// :return: the gap, in sequence numbers
  /// :rtype: int
  /// :raises DomainError: the server did not send the counter
  ///     (CounterUnavailable, "The counter BiggestSequenceGap is
  ///     unavailable").
  virtual int64_t BiggestSequenceNumberGapGet() const = 0;
};

}  // namespace API

#endif  // TRELLIMOND_API_RX_RESULT_OUT_OF_SEQUENCE_H_
