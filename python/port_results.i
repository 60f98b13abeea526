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

class TrellimondPortResultHistory : public AbstractRefreshableResult {
 public:
  void Clear();
  int64_t SamplingIntervalDurationGet() const;
  void SamplingIntervalDurationSet(int64_t duration);
  int64_t SamplingBufferLengthGet() const;
  void SamplingBufferLengthSet(int64_t length);
  std::vector<API::TrellimondPortResultData*> CumulativeGet() const;
  std::vector<API::TrellimondPortResultData*> IntervalGet() const;
  API::TrellimondPortResultData* CumulativeGetByIndex(size_t index) const;
  API::TrellimondPortResultData* IntervalGetByIndex(size_t index) const;
  API::TrellimondPortResultData* CumulativeGetByTime(int64_t timestamp_ns) const;
  API::TrellimondPortResultData* IntervalGetByTime(int64_t timestamp_ns) const;
  API::TrellimondPortResultData* CumulativeLatestGet() const;
  API::TrellimondPortResultData* IntervalLatestGet() const;
  size_t CumulativeLengthGet() const;
  size_t IntervalLengthGet() const;
  int64_t RefreshTimestampGet() const;
};

}  // namespace API
