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

// A number of bytes. The getters in binary units convert the count to a
// double and multiply by the exact power of two.
class DataSize {
 public:
  explicit DataSize(int64_t bytes = 0) : bytes_(bytes) {}
  int64_t BytesGet() const { return bytes_; }
  // bytes x 2^-10, 2^-20 and 2^-30.
  double KibiBytesGet() const;
  double MebiBytesGet() const;
  double GibiBytesGet() const;
  // DataSizeToString of the byte count.
  std::string toString() const { return DataSizeToString(bytes_); }

 private:
  int64_t bytes_;
};

// A number of nanoseconds.
class Duration {
 public:
  explicit Duration(int64_t nanoseconds = 0) : nanoseconds_(nanoseconds) {}
  int64_t NanosecondsGet() const { return nanoseconds_; }
  // nanoseconds / 1000.0, / 1000000.0 and / 1000000000.0.
  double MicrosecondsGet() const;
  double MillisecondsGet() const;
  double SecondsGet() const;
  // DurationToString of the nanosecond count.
  std::string toString() const { return DurationToString(nanoseconds_); }

 private:
  int64_t nanoseconds_;
};

// A number of bytes transferred in a time. The rate getters divide by the
// duration in seconds, a zero duration counting as one second (so they never
// divide by zero) and a negative one used as it is; the text form instead
// reads "(unknown)" for any duration of 0 or less.
class DataRate {
 public:
  DataRate(DataSize size, Duration duration) : size_(size), duration_(duration) {}
  // Bytes and bits (bytes x 8.0) per second.
  double ByteRateGet() const;
  double BitRateGet() const;
  // The bit rate / 1000.0, / 1000000.0 and / 1000000000.0.
  double KbpsGet() const;
  double MbpsGet() const;
  double GbpsGet() const;
  // Deprecated spellings of BitRateGet and ByteRateGet, kept for scripts.
  double bitrate() const { return BitRateGet(); }
  double byterate() const { return ByteRateGet(); }
  // DataRateToString of the size over the duration.
  std::string toString() const { return DataRateToString(size_.BytesGet(), duration_.NanosecondsGet()); }

 private:
  DataSize size_;
  Duration duration_;
};

}  // namespace API

#endif  // TRELLIMOND_API_BASE_UNITS_H_
