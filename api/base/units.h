#ifndef TRELLIMOND_API_BASE_UNITS_H_
#define TRELLIMOND_API_BASE_UNITS_H_

// Sizes, durations and rates with their fixed human-readable text forms, as
// descriptions, result printers and scripts show them. The three value types
// share one header: they share one number format, and a rate is made of the
// other two.
//
// Number format: fixed notation with exactly two decimals ("1.50"). Sizes
// and rates use binary units (KiB = 1024 bytes), durations decimal ones;
// every threshold is inclusive and chosen on the exact value, before
// rounding (1048575 bytes print as "1024.00 KiB").
//
// Thread-safety: plain values; the functions keep no state.

#include <cstdint>
#include <string>

namespace API {

// `bytes` as "<n> B" below 1024 and for every negative count, otherwise in
// KiB, MiB or GiB with two decimals: "1023 B", "1.50 KiB", "-5 B".
std::string DataSizeToString(int64_t bytes);

// `nanoseconds` in s, ms, us or ns with two decimals and no blank before the
// unit: "1.50ms", "999.00ns"; negative values in ns ("-1.00ns").
std::string DurationToString(int64_t nanoseconds);

// `bytes` over `nanoseconds` per second, in B/s, KiB/s, MiB/s or GiB/s with
// two decimals ("1.00 KiB/s"); "(unknown)" for a duration of 0 or less.
std::string DataRateToString(int64_t bytes, int64_t nanoseconds);

/// A number of bytes: a plain value, owned by whoever holds it (scripts may
/// create their own). The text form uses binary units (1 KiB = 1024 bytes).
class DataSize {
 public:
  /// A size of `bytes` bytes.
  ///
  /// :param bytes: the number of bytes (may be negative)
  /// :return: the new size, owned by the caller
  /// :rtype: DataSize
  explicit DataSize(int64_t bytes = 0) : bytes_(bytes) {}
  /// The size in bytes.
  ///
  /// :return: the number of bytes
  /// :rtype: int
  int64_t BytesGet() const { return bytes_; }
  /// The size in KiB.
  ///
  /// :return: the number of bytes divided by 1024
  /// :rtype: float
  double KibiBytesGet() const;
  /// The size in MiB.
  ///
  /// :return: the number of bytes divided by 1048576 (2**20)
  /// :rtype: float
  double MebiBytesGet() const;
  /// The size in GiB.
  ///
  /// :return: the number of bytes divided by 1073741824 (2**30)
  /// :rtype: float
  double GibiBytesGet() const;
  /// The size as text: below 1024 bytes, and for any negative size, the
  /// whole number of bytes ("1023 B", "-5 B"); otherwise in KiB, MiB or GiB
  /// with two decimals ("1.50 KiB"). The unit is chosen on the exact count,
  /// so 1048575 bytes read "1024.00 KiB".
  ///
  /// :return: the size with its unit
  /// :rtype: str
  std::string toString() const { return DataSizeToString(bytes_); }

 private:
  int64_t bytes_;
};

/// A number of nanoseconds: a plain value, owned by whoever holds it
/// (scripts may create their own).
class Duration {
 public:
  /// A duration of `nanoseconds` nanoseconds.
  ///
  /// :param nanoseconds: the number of nanoseconds (may be negative)
  /// :return: the new duration, owned by the caller
  /// :rtype: Duration
  explicit Duration(int64_t nanoseconds = 0) : nanoseconds_(nanoseconds) {}
  /// The duration in nanoseconds.
  ///
  /// :return: the number of nanoseconds
  /// :rtype: int
  int64_t NanosecondsGet() const { return nanoseconds_; }
  /// The duration in microseconds.
  ///
  /// :return: the nanoseconds divided by 1000
  /// :rtype: float
  double MicrosecondsGet() const;
  /// The duration in milliseconds.
  ///
  /// :return: the nanoseconds divided by 1000000
  /// :rtype: float
  double MillisecondsGet() const;
  /// The duration in seconds.
  ///
  /// :return: the nanoseconds divided by 1000000000
  /// :rtype: float
  double SecondsGet() const;
  /// The duration as text in s, ms, us or ns with two decimals and no blank
  /// before the unit: "1.50s", "2.00ms", "999.00ns"; a negative duration
  /// reads in ns ("-1.00ns").
  ///
  /// :return: the duration with its unit
  /// :rtype: str
  std::string toString() const { return DurationToString(nanoseconds_); }

 private:
  int64_t nanoseconds_;
};

/// A number of bytes transferred in a time: a plain value, owned by whoever
/// holds it (scripts may create their own). The rate getters divide by the
/// duration in seconds, a zero duration counting as one second (they never
/// divide by zero) and a negative one used as it is; the text form instead
/// reads "(unknown)" for any duration of 0 or less.
class DataRate {
 public:
  /// The rate of `size` over `duration`; both are copied.
  ///
  /// :param size: the bytes transferred
  /// :param duration: the time they took
  /// :return: the new rate, owned by the caller
  /// :rtype: DataRate
  DataRate(DataSize size, Duration duration) : size_(size), duration_(duration) {}
  /// The rate in bytes per second.
  ///
  /// :return: the bytes divided by the seconds
  /// :rtype: float
  double ByteRateGet() const;
  /// The rate in bits per second.
  ///
  /// :return: 8 times the bytes, divided by the seconds
  /// :rtype: float
  double BitRateGet() const;
  /// The rate in kilobits per second.
  ///
  /// :return: the bit rate divided by 1000
  /// :rtype: float
  double KbpsGet() const;
  /// The rate in megabits per second.
  ///
  /// :return: the bit rate divided by 1000000
  /// :rtype: float
  double MbpsGet() const;
  /// The rate in gigabits per second.
  ///
  /// :return: the bit rate divided by 1000000000
  /// :rtype: float
  double GbpsGet() const;
  /// Deprecated: use BitRateGet.
  ///
  /// :return: the rate in bits per second
  /// :rtype: float
  double bitrate() const { return BitRateGet(); }
  /// Deprecated: use ByteRateGet.
  ///
  /// :return: the rate in bytes per second
  /// :rtype: float
  double byterate() const { return ByteRateGet(); }
  /// The rate as text in B/s, KiB/s, MiB/s or GiB/s with two decimals
  /// ("1.00 KiB/s", "512.00 B/s"), or "(unknown)" for a duration of 0 or
  /// less.
  ///
  /// :return: the rate with its unit
  /// :rtype: str
  std::string toString() const { return DataRateToString(size_.BytesGet(), duration_.NanosecondsGet()); }

 private:
  DataSize size_;
  Duration duration_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_UNITS_H_
