// The unit value types DataSize, Duration and DataRate: plain
// values, returned by copy and owned by their Python objects, which scripts
// may also create. Their arithmetic and text forms are the API's
// (api/base/units.h).

%{
#include "api/base/units.h"
%}

%feature("docstring") API::DataSize "A number of bytes.";
%feature("docstring") API::DataSize::DataSize ":param bytes: the number of bytes (may be negative)";
%feature("docstring") API::DataSize::BytesGet ":return: the number of bytes\n:rtype: int";
%feature("docstring") API::DataSize::KibiBytesGet ":return: the size in KiB (1024 bytes)\n:rtype: float";
%feature("docstring") API::DataSize::MebiBytesGet ":return: the size in MiB (1048576 bytes)\n:rtype: float";
%feature("docstring") API::DataSize::GibiBytesGet ":return: the size in GiB (1073741824 bytes)\n:rtype: float";
%feature("docstring") API::DataSize::toString
":return: the size in B, KiB, MiB or GiB with two decimals, for example \"1.50 KiB\"\n:rtype: str";

%feature("docstring") API::Duration "A number of nanoseconds.";
%feature("docstring") API::Duration::Duration ":param nanoseconds: the number of nanoseconds (may be negative)";
%feature("docstring") API::Duration::NanosecondsGet ":return: the number of nanoseconds\n:rtype: int";
%feature("docstring") API::Duration::MicrosecondsGet ":return: the duration in microseconds\n:rtype: float";
%feature("docstring") API::Duration::MillisecondsGet ":return: the duration in milliseconds\n:rtype: float";
%feature("docstring") API::Duration::SecondsGet ":return: the duration in seconds\n:rtype: float";
%feature("docstring") API::Duration::toString
":return: the duration in s, ms, us or ns with two decimals, for example \"1.50s\"\n:rtype: str";

%feature("docstring") API::DataRate
"A number of bytes transferred in a time. The rates count a zero duration as one second.";
%feature("docstring") API::DataRate::DataRate
":param size: the bytes transferred (copied)\n:param duration: the time it took (copied)";
%feature("docstring") API::DataRate::toString
":return: the rate in B/s, KiB/s, MiB/s or GiB/s with two decimals, \"(unknown)\" for a duration of "
"0 or less\n:rtype: str";
%feature("docstring") API::DataRate::ByteRateGet ":return: bytes per second\n:rtype: float";
%feature("docstring") API::DataRate::BitRateGet ":return: bits per second\n:rtype: float";
%feature("docstring") API::DataRate::KbpsGet ":return: kilobits (1000 bits) per second\n:rtype: float";
%feature("docstring") API::DataRate::MbpsGet ":return: megabits (1000000 bits) per second\n:rtype: float";
%feature("docstring") API::DataRate::GbpsGet ":return: gigabits (1000000000 bits) per second\n:rtype: float";
%feature("docstring") API::DataRate::bitrate
"Deprecated: use BitRateGet.\n\n:return: bits per second\n:rtype: float";
%feature("docstring") API::DataRate::byterate
"Deprecated: use ByteRateGet.\n\n:return: bytes per second\n:rtype: float";

namespace API {

class DataSize {
 public:
  DataSize(int64_t bytes);
  int64_t BytesGet() const;
  double KibiBytesGet() const;
  double MebiBytesGet() const;
  double GibiBytesGet() const;
  std::string toString() const;
};

class Duration {
 public:
  Duration(int64_t nanoseconds);
  int64_t NanosecondsGet() const;
  double MicrosecondsGet() const;
  double MillisecondsGet() const;
  double SecondsGet() const;
  std::string toString() const;
};

class DataRate {
 public:
  DataRate(DataSize size, Duration duration);
  std::string toString() const;
  double ByteRateGet() const;
  double BitRateGet() const;
  double KbpsGet() const;
  double MbpsGet() const;
  double GbpsGet() const;
  double bitrate() const;
  double byterate() const;
};

}  // namespace API
