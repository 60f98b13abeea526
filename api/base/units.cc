#include "api/base/units.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace API {

namespace {

constexpr double kKibi = 1024.0;
constexpr double kMebi = 1048576.0;
constexpr double kGibi = 1073741824.0;
constexpr double kNanosPerSecond = 1e9;
constexpr double kNanosPerMilli = 1e6;
constexpr double kNanosPerMicro = 1e3;
constexpr double kBitsPerByte = 8.0;
constexpr double kBitsPerKilobit = 1e3;
constexpr double kBitsPerMegabit = 1e6;
constexpr double kBitsPerGigabit = 1e9;

// `value` in fixed notation with two decimals, then `unit`; independent of
// the process's locale, so the decimal point is always a point.
std::string TwoDecimals(double value, const char* unit) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(2) << value << unit;
  return text.str();
}

// The duration of a rate in seconds for its getters: 0 counts as one second.
double RateSeconds(const Duration& duration) {
  const double seconds = static_cast<double>(duration.NanosecondsGet()) / kNanosPerSecond;
  return seconds == 0.0 ? 1.0 : seconds;
}

}  // namespace

// Divisions by the powers of two are exact, so the results equal the
// multiplications by 2^-10, 2^-20 and 2^-30.
double DataSize::KibiBytesGet() const { return static_cast<double>(bytes_) / kKibi; }
double DataSize::MebiBytesGet() const { return static_cast<double>(bytes_) / kMebi; }
double DataSize::GibiBytesGet() const { return static_cast<double>(bytes_) / kGibi; }

double Duration::MicrosecondsGet() const { return static_cast<double>(nanoseconds_) / kNanosPerMicro; }
double Duration::MillisecondsGet() const { return static_cast<double>(nanoseconds_) / kNanosPerMilli; }
double Duration::SecondsGet() const { return static_cast<double>(nanoseconds_) / kNanosPerSecond; }

double DataRate::ByteRateGet() const { return static_cast<double>(size_.BytesGet()) / RateSeconds(duration_); }
double DataRate::BitRateGet() const {
  return static_cast<double>(size_.BytesGet()) * kBitsPerByte / RateSeconds(duration_);
}
double DataRate::KbpsGet() const { return BitRateGet() / kBitsPerKilobit; }
double DataRate::MbpsGet() const { return BitRateGet() / kBitsPerMegabit; }
double DataRate::GbpsGet() const { return BitRateGet() / kBitsPerGigabit; }

std::string DataSizeToString(int64_t bytes) {
  // The unit is chosen on the exact count, before it becomes a double.
  if (bytes >= static_cast<int64_t>(kGibi)) return TwoDecimals(static_cast<double>(bytes) / kGibi, " GiB");
  if (bytes >= static_cast<int64_t>(kMebi)) return TwoDecimals(static_cast<double>(bytes) / kMebi, " MiB");
  if (bytes >= static_cast<int64_t>(kKibi)) return TwoDecimals(static_cast<double>(bytes) / kKibi, " KiB");
  return std::to_string(bytes) + " B";
}

std::string DurationToString(int64_t nanoseconds) {
  const double n = static_cast<double>(nanoseconds);
  if (n >= kNanosPerSecond) return TwoDecimals(n / kNanosPerSecond, "s");
  if (n >= kNanosPerMilli) return TwoDecimals(n / kNanosPerMilli, "ms");
  if (n >= kNanosPerMicro) return TwoDecimals(n / kNanosPerMicro, "us");
  return TwoDecimals(n, "ns");
}

std::string DataRateToString(int64_t bytes, int64_t nanoseconds) {
  const double seconds = static_cast<double>(nanoseconds) / kNanosPerSecond;
  if (seconds <= 0) return "(unknown)";
  const double rate = static_cast<double>(bytes) / seconds;
  if (rate >= kGibi) return TwoDecimals(rate / kGibi, " GiB/s");
  if (rate >= kMebi) return TwoDecimals(rate / kMebi, " MiB/s");
  if (rate >= kKibi) return TwoDecimals(rate / kKibi, " KiB/s");
  return TwoDecimals(rate, " B/s");
}

}  // namespace API
