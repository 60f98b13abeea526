// The port's results: the snapshot of its receive counters, the history of
// samples, each sample, and the three counter sets (unicast, broadcast, all)
// of a snapshot or a sample.

%{
#include <climits>

#include "api/server/trellimond_port_result_data.h"
#include "api/server/trellimond_port_result_history.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "api/server/trellimond_port_result_snapshot.h"
%}

// The by-time getters' argument is an int64_t that error texts spell
// "std::int64_t". (A typedef in namespace std would make SWIG instantiate
// the containers of int64_t a second time.)
%typemap(in, noblock=1, fragment=SWIG_AsVal_frag(long)) int64_t timestamp_ns (long value, int ecode = 0) {
  ecode = SWIG_AsVal(long)($input, &value);
  if (!SWIG_IsOK(ecode)) {
    %argument_fail(ecode, "std::int64_t", $symname, $argnum);
  }
  $1 = ($1_ltype)value;
}

%nodefaultctor API::TrellimondPortResultRxData;
%nodefaultdtor API::TrellimondPortResultRxData;
%nodefaultctor API::TrellimondPortResultData;
%nodefaultdtor API::TrellimondPortResultData;
%nodefaultctor API::TrellimondPortResultSnapshot;
%nodefaultdtor API::TrellimondPortResultSnapshot;
%nodefaultctor API::TrellimondPortResultHistory;
%nodefaultdtor API::TrellimondPortResultHistory;

// The history's two lists reach Python as tuples of borrowed samples.
%typemap(out, noblock=1) std::vector<API::TrellimondPortResultData*> CumulativeGet,
                         std::vector<API::TrellimondPortResultData*> IntervalGet {
  {
    const std::vector<API::TrellimondPortResultData*>& items = $1;
    if (items.size() > (size_t)INT_MAX) {
      PyErr_SetString(PyExc_OverflowError, "sequence size not valid in python");
      SWIG_fail;
    }
    $result = PyTuple_New((Py_ssize_t)items.size());
    if (!$result) SWIG_fail;
    for (size_t i = 0; i < items.size(); ++i) {
      PyObject* item = SWIG_NewPointerObj(SWIG_as_voidptr(items[i]), $descriptor(API::TrellimondPortResultData*), 0);
      trellimond::TagHandle(item, items[i]);
      PyTuple_SetItem($result, (Py_ssize_t)i, item);
    }
  }
}

namespace API {

class TrellimondPortResultRxData : public AbstractObject {
 public:
  int64_t TimestampFirstGet() const;
  int64_t TimestampLastGet() const;
  int64_t TimestampGet() const;
  int64_t PacketCountGet() const;
  int64_t ByteCountGet() const;
  int64_t ByteCountWithCRCGet() const;
  int32_t FramesizeMinimumGet() const;
  int32_t FramesizeMaximumGet() const;
  int64_t IntervalDurationGet() const;
};

class TrellimondPortResultData : public AbstractObject {
 public:
  API::TrellimondPortResultRxData* RxUnicastGet();
  API::TrellimondPortResultRxData* RxBroadcastGet();
  API::TrellimondPortResultRxData* RxAllGet();
  int64_t TimestampGet() const;
  int64_t IntervalDurationGet() const;
};

class TrellimondPortResultSnapshot : public AbstractRefreshableResult {
 public:
  void Clear();
  API::TrellimondPortResultRxData* RxUnicastGet();
  API::TrellimondPortResultRxData* RxBroadcastGet();
  API::TrellimondPortResultRxData* RxAllGet();
  int64_t TimestampGet() const;
  int64_t IntervalDurationGet() const;
  int64_t RefreshTimestampGet() const;
  void RefreshImpl();
};

// The history's list functions come from a template base in the API, so
// their doc comments stand here, on the declarations the binding makes.
class TrellimondPortResultHistory : public AbstractRefreshableResult {
 public:
  /// Empties both lists locally, the interval list first; handles of the
  /// samples then raise ReferenceError. Sends nothing: the refresh timestamp
  /// and the server's buffer stay, and the next refresh brings back what
  /// the server still buffers.
  void Clear();
  int64_t SamplingIntervalDurationGet() const;
  void SamplingIntervalDurationSet(int64_t duration_ns);
  int64_t SamplingBufferLengthGet() const;
  void SamplingBufferLengthSet(int64_t length);
  /// The cumulative samples (running totals at the end of each interval),
  /// oldest first. Sends nothing.
  ///
  /// :return: a tuple of the samples (each borrowed: owned by the history)
  /// :rtype: tuple of TrellimondPortResultData
  std::vector<API::TrellimondPortResultData*> CumulativeGet() const;
  /// The interval samples (the counters of each sampling interval), oldest
  /// first; the newest one's interval may still be running on the server.
  /// Sends nothing.
  ///
  /// :return: a tuple of the samples (each borrowed: owned by the history)
  /// :rtype: tuple of TrellimondPortResultData
  std::vector<API::TrellimondPortResultData*> IntervalGet() const;
  /// One cumulative sample by its place in the list. Sends nothing.
  ///
  /// :param index: 0 for the oldest sample, up to CumulativeLengthGet() - 1
  /// :return: the sample (borrowed: owned by the history)
  /// :rtype: TrellimondPortResultData
  /// :raises ConfigError: "Value outside of allowed range" at or past the
  ///     end of the list
  API::TrellimondPortResultData* CumulativeGetByIndex(size_t index) const;
  /// One interval sample by its place in the list. Sends nothing.
  ///
  /// :param index: 0 for the oldest sample, up to IntervalLengthGet() - 1
  /// :return: the sample (borrowed: owned by the history)
  /// :rtype: TrellimondPortResultData
  /// :raises ConfigError: "Value outside of allowed range" at or past the
  ///     end of the list
  API::TrellimondPortResultData* IntervalGetByIndex(size_t index) const;
  /// The cumulative sample taken at a time (its TimestampGet()). Sends
  /// nothing.
  ///
  /// :param timestamp_ns: the sample's timestamp, in nanoseconds on the
  ///     server's clock (exact)
  /// :return: the sample (borrowed: owned by the history)
  /// :rtype: TrellimondPortResultData
  /// :raises ConfigError: "Value outside of allowed range" when no sample
  ///     has that timestamp
  API::TrellimondPortResultData* CumulativeGetByTime(int64_t timestamp_ns) const;
  /// The interval sample taken at a time (its TimestampGet()). Sends
  /// nothing.
  ///
  /// :param timestamp_ns: the sample's timestamp, in nanoseconds on the
  ///     server's clock (exact)
  /// :return: the sample (borrowed: owned by the history)
  /// :rtype: TrellimondPortResultData
  /// :raises ConfigError: "Value outside of allowed range" when no sample
  ///     has that timestamp
  API::TrellimondPortResultData* IntervalGetByTime(int64_t timestamp_ns) const;
  /// The newest cumulative sample. Sends nothing.
  ///
  /// :return: the sample (borrowed: owned by the history)
  /// :rtype: TrellimondPortResultData
  /// :raises ConfigError: "Value outside of allowed range" when the list is
  ///     empty
  API::TrellimondPortResultData* CumulativeLatestGet() const;
  /// The newest closed interval: the second newest interval sample, as the
  /// newest interval is still running on the server (the only sample of a
  /// list of one). Sends nothing.
  ///
  /// :return: the sample (borrowed: owned by the history)
  /// :rtype: TrellimondPortResultData
  /// :raises ConfigError: "Value outside of allowed range" when the list is
  ///     empty
  API::TrellimondPortResultData* IntervalLatestGet() const;
  /// The number of cumulative samples kept. Sends nothing.
  ///
  /// :return: the number of samples (at most 10000)
  /// :rtype: int
  size_t CumulativeLengthGet() const;
  /// The number of interval samples kept. Sends nothing.
  ///
  /// :return: the number of samples (at most 10000)
  /// :rtype: int
  size_t IntervalLengthGet() const;
  /// When the last refresh was answered, as the server reported it; Clear()
  /// keeps it. Sends nothing.
  ///
  /// :return: nanoseconds on the server's clock
  /// :rtype: int
  int64_t RefreshTimestampGet() const;
};

}  // namespace API
