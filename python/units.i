// The unit value types DataSize, Duration and DataRate: plain
// values, returned by copy and owned by their Python objects, which scripts
// may also create. Their arithmetic, text forms and docstrings are the API's
// (api/base/units.h).

%{
#include "api/base/units.h"
%}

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
