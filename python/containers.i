// The container classes through which collections cross the binding: lists
// of borrowed API objects, lists and maps of values, and the pair Int64Pair.
// The value containers are SWIG's standard templates; what is ours is their
// names and KeyError for a missing map key. The lists of API objects keep
// the functions and texts of SWIG's lists but are ours (object_list.h): they
// record each element's instance id, and which parameters take only the
// wrapped list is ours too.
//
// Included after bases.i and before every class part, so that each part's
// declarations find the Python class of every container they name. A list
// whose element class is not in the C++ API yet is left out; it is added
// here, in the table below, together with its class.

%{
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Complete element types, for the liveness checks of handles.
#include "api/base/abstract_object.h"
#include "api/base/abstract_refreshable_result.h"
#include "api/base/capability.h"
#include "api/layers/chap_protocol.h"
#include "api/layers/ipv4cp_protocol.h"
#include "api/layers/ipv6cp_protocol.h"
#include "api/layers/pap_protocol.h"
#include "api/layers/pppoe_client.h"
#include "api/layers/vlan_tag.h"
#include "api/multicast/icmp_echo_session.h"
#include "api/multicast/icmpv6_echo_session.h"
#include "api/mobile/assemblarium.h"
#include "api/mobile/wandernode.h"
#include "api/rx/capture_raw_packet.h"
#include "api/rx/captured_frame.h"
#include "api/rx/latency_basic.h"
#include "api/rx/latency_basic_result_data.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/latency_distribution_result_data.h"
#include "api/rx/out_of_sequence.h"
#include "api/rx/out_of_sequence_result_data.h"
#include "api/rx/trigger_basic.h"
#include "api/rx/trigger_basic_result_data.h"
#include "api/rx/trigger_size_distribution.h"
#include "api/schedule/schedule.h"
#include "api/schedule/schedule_group.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_port.h"
#include "api/server/trellimond_port_result_data.h"
#include "api/server/trellimond_server.h"
#include "api/server/user.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_multi_client.h"
#include "api/tcp/http_multi_server.h"
#include "api/tcp/http_server.h"
#include "api/tcp/tcp_tunnel.h"
#include "api/tcp/telnet_client.h"
#include "api/trellimond.h"
#include "api/tx/frame.h"
#include "api/tx/frame_field_modifier_incremental.h"
#include "api/tx/frame_field_modifier_random.h"
#include "api/tx/frame_result_data.h"
#include "api/tx/frame_result_snapshot.h"
#include "api/tx/stream.h"
#include "api/tx/stream_result_data.h"
%}

%fragment("TrellimondObjectList", "header", fragment="SwigPySequence_Base", fragment="SwigPyIterator_T",
          fragment="StdVectorTraits") %{
#include "python/object_list.h"
%}

// One list of borrowed objects of class API::Element, as the Python class
// ListName: SWIG's std::vector class with its functions, names and texts,
// whose C++ object is a trellimond::ObjectList (object_list.h) that records
// each element's instance id as the element enters the list: from the API's
// result (the list is a copy made at the call), or from the handle given to
// append, insert and the others. Every function that hands out an element
// (indexing, iteration, pop, front, back) checks first that the element's
// object is the very one recorded and raises ReferenceError otherwise, so
// a list kept while its objects were destroyed never reads them nor passes
// a newer object at the same address for one of them. Slices copy the ids.
//
// The list's own functions take any sequence of such objects (or None); an
// API function that takes the list by reference takes only the wrapped list
// (no Python list or tuple, None as a null reference), and every element in
// it must be alive. (A handle given to the list's own functions one at a time
// is checked by the SWIGTYPE * typemap of trellimond.i.)
//
// The functions are declared in the order of SWIG's std_vector.i and
// pycontainer.swg, so that the module's function table and the texts of
// overload errors are those of SWIG's own lists.
%define TRELLIMOND_OBJECT_LIST(ListName, Element)
%fragment("TrellimondObjectList");
TRELLIMOND_LIST_DOCS(%arg(std::vector<API::Element *, std::allocator<API::Element *> >), Element,
  "A list of Element objects, borrowed from the tree: a copy made when the list was handed out, or a list built in Python. Reading an element whose object has been destroyed since raises ReferenceError.")
// The constructors are the list's own (%extend); results are plain values.
%feature("novaluewrapper") std::vector<API::Element *, std::allocator<API::Element *> >;
namespace std {
template <>
class vector<API::Element *, std::allocator<API::Element *> > {
 public:
  typedef size_t size_type;
  typedef ptrdiff_t difference_type;
  typedef API::Element * value_type;
  typedef value_type* pointer;
  typedef const value_type* const_pointer;
  typedef value_type& reference;
  typedef const value_type& const_reference;
  typedef std::allocator<API::Element *> allocator_type;
  class iterator;
  class reverse_iterator;

  %traits_swigtype(API::Element);
  %fragment(SWIG_Traits_frag(API::Element));

  // A sequence where the list's own functions take a list.
  %typemap(in, noblock=1) std::vector<API::Element *, std::allocator<API::Element *> > const &
      (trellimond::ObjectList<API::Element>* list = 0, int res = SWIG_OLDOBJ) {
    res = trellimond::ObjectListFromPython($input, $1_descriptor, $descriptor(API::Element *), &list);
    if (!SWIG_IsOK(res)) {
      %argument_fail(res, "$type", $symname, $argnum);
    }
    if (!list) {
      %argument_nullref("$type", $symname, $argnum);
    }
    $1 = list;
  }
  %typemap(freearg, noblock=1) std::vector<API::Element *, std::allocator<API::Element *> > const & {
    if (SWIG_IsNewObj(res$argnum)) delete list$argnum;
  }
  %typemap(typecheck, noblock=1, precedence=SWIG_TYPECHECK_VECTOR)
      std::vector<API::Element *, std::allocator<API::Element *> > const & {
    $1 = SWIG_IsOK(trellimond::ObjectListFromPython<API::Element>($input, $1_descriptor,
                                                                  $descriptor(API::Element *), 0));
  }

  // Iterators: the list's own (ObjectListIterator), open, holding the list's
  // Python object (arg1 and swig_obj[0] are the wrapper's list and its
  // object; these typemaps serve the list's own functions only).
  %typemap(out, noblock=1) iterator, reverse_iterator {
    $result = SWIG_NewPointerObj(trellimond::NewOpenIterator(arg1, $1, swig_obj[0], "$symname",
                                                             "std::vector< API::" #Element " * > *"),
                                 swig::SwigPyIterator::descriptor(), SWIG_POINTER_OWN);
  }
  %typemap(in, noblock=1) iterator (swig::SwigPyIterator* iter = 0, int res) {
    res = SWIG_ConvertPtr($input, %as_voidptrptr(&iter), swig::SwigPyIterator::descriptor(), 0);
    if (!SWIG_IsOK(res) || !trellimond::IteratorPosition(iter, arg1, &$1)) {
      %argument_fail(SWIG_TypeError, "$type", $symname, $argnum);
    }
  }
  %typecheck(%checkcode(ITERATOR), noblock=1) iterator {
    swig::SwigPyIterator* iter = 0;
    int res = SWIG_ConvertPtr($input, %as_voidptrptr(&iter), swig::SwigPyIterator::descriptor(), 0);
    $1 = SWIG_IsOK(res) && dynamic_cast<swig::SwigPyIterator_T<$1_ltype>*>(iter) != 0;
  }

  %typemap(in) PySliceObject* {
    if (!PySlice_Check($input)) {
      %argument_fail(SWIG_TypeError, "$type", $symname, $argnum);
    }
    $1 = (PySliceObject *) $input;
  }
  %typemap(typecheck,precedence=SWIG_TYPECHECK_POINTER) PySliceObject* {
    $1 = PySlice_Check($input);
  }

  // An element whose object no longer exists, named by its index in the list.
  %typemap(throws, noblock=1) trellimond::DestroyedElement {
    trellimond::RaiseDestroyedElement("$symname", 1, "std::vector< API::" #Element " * > *", $1.index);
    SWIG_fail;
  }

  %newobject iterator(PyObject **PYTHON_SELF);
  %newobject __getslice__;
  %newobject __getitem__(PySliceObject *slice);
  %extend {
    swig::SwigPyIterator* iterator(PyObject **PYTHON_SELF) {
      return new trellimond::ObjectListIterator<API::Element, std::vector<API::Element *>::iterator>(
          &trellimond::ObjectList<API::Element>::Of($self), 0, true, *PYTHON_SELF, #ListName "_iterator",
          "std::vector< API::" #Element " * > *");
    }
    %pythoncode %{def __iter__(self):
    return self.iterator()%}

    bool __nonzero__() const { return !$self->empty(); }
    bool __bool__() const { return !$self->empty(); }
    size_type __len__() const { return $self->size(); }

    std::vector<API::Element *, std::allocator<API::Element *> >* __getslice__(difference_type i, difference_type j)
        throw (std::out_of_range, std::invalid_argument) {
      return trellimond::ObjectList<API::Element>::Of($self).GetSlice(i, j, 1);
    }
    void __setslice__(difference_type i, difference_type j) throw (std::out_of_range, std::invalid_argument) {
      trellimond::ObjectList<API::Element>::Of($self).SetSlice(i, j, 1, trellimond::ObjectList<API::Element>());
    }
    void __setslice__(difference_type i, difference_type j,
                      const std::vector<API::Element *, std::allocator<API::Element *> >& v)
        throw (std::out_of_range, std::invalid_argument) {
      trellimond::ObjectList<API::Element>::Of($self).SetSlice(i, j, 1, trellimond::ObjectList<API::Element>::Of(&v));
    }
    void __delslice__(difference_type i, difference_type j) throw (std::out_of_range, std::invalid_argument) {
      trellimond::ObjectList<API::Element>::Of($self).DelSlice(i, j, 1);
    }
    void __delitem__(difference_type i) throw (std::out_of_range, std::invalid_argument) {
      trellimond::ObjectList<API::Element>& list = trellimond::ObjectList<API::Element>::Of($self);
      const size_t position = list.Position(i);
      list.Erase(position, position + 1);
    }
    std::vector<API::Element *, std::allocator<API::Element *> >* __getitem__(PySliceObject *slice)
        throw (std::out_of_range, std::invalid_argument) {
      Py_ssize_t i, j, step;
      PySlice_GetIndices(SWIGPY_SLICE_ARG(slice), (Py_ssize_t)$self->size(), &i, &j, &step);
      return trellimond::ObjectList<API::Element>::Of($self).GetSlice(i, j, step);
    }
    void __setitem__(PySliceObject *slice, const std::vector<API::Element *, std::allocator<API::Element *> >& v)
        throw (std::out_of_range, std::invalid_argument) {
      Py_ssize_t i, j, step;
      PySlice_GetIndices(SWIGPY_SLICE_ARG(slice), (Py_ssize_t)$self->size(), &i, &j, &step);
      trellimond::ObjectList<API::Element>::Of($self).SetSlice(i, j, step, trellimond::ObjectList<API::Element>::Of(&v));
    }
    void __setitem__(PySliceObject *slice) throw (std::out_of_range, std::invalid_argument) {
      Py_ssize_t i, j, step;
      PySlice_GetIndices(SWIGPY_SLICE_ARG(slice), (Py_ssize_t)$self->size(), &i, &j, &step);
      trellimond::ObjectList<API::Element>::Of($self).DelSlice(i, j, step);
    }
    void __delitem__(PySliceObject *slice) throw (std::out_of_range, std::invalid_argument) {
      Py_ssize_t i, j, step;
      PySlice_GetIndices(SWIGPY_SLICE_ARG(slice), (Py_ssize_t)$self->size(), &i, &j, &step);
      trellimond::ObjectList<API::Element>::Of($self).DelSlice(i, j, step);
    }
    value_type __getitem__(difference_type i) throw (std::out_of_range, trellimond::DestroyedElement) {
      return trellimond::ObjectList<API::Element>::Of($self).Get(i);
    }
    void __setitem__(difference_type i, value_type x) throw (std::out_of_range) {
      trellimond::ObjectList<API::Element>::Of($self).Set(i, x, trellimond::InstanceIdOf(x));
    }
    value_type pop() throw (std::out_of_range, trellimond::DestroyedElement) {
      return trellimond::ObjectList<API::Element>::Of($self).Pop();
    }
    void append(value_type x) {
      trellimond::ObjectList<API::Element>::Of($self).PushBack(x, trellimond::InstanceIdOf(x));
    }

    vector() { return new trellimond::ObjectList<API::Element>(); }
    vector(const vector& other) {
      return new trellimond::ObjectList<API::Element>(trellimond::ObjectList<API::Element>::Of(&other));
    }
  }
  bool empty() const;
  size_type size() const;
  %extend {
    void swap(vector& v) {
      trellimond::ObjectList<API::Element>::Of($self).Swap(trellimond::ObjectList<API::Element>::Of(&v));
    }
  }
  iterator begin();
  iterator end();
  reverse_iterator rbegin();
  reverse_iterator rend();
  %extend {
    void clear() { trellimond::ObjectList<API::Element>::Of($self).Clear(); }
  }
  allocator_type get_allocator() const;
  %extend {
    vector(size_type size) { return new trellimond::ObjectList<API::Element>(size, nullptr, 0); }
    void pop_back() throw (std::out_of_range) { trellimond::ObjectList<API::Element>::Of($self).PopBack(); }
    void resize(size_type new_size) {
      trellimond::ObjectList<API::Element>::Of($self).Resize(new_size, nullptr, 0);
    }
    iterator erase(iterator pos) throw (std::invalid_argument) {
      trellimond::ObjectList<API::Element>& list = trellimond::ObjectList<API::Element>::Of($self);
      const size_t position = list.PositionOf(pos);
      if (position == list.size()) throw std::invalid_argument("iterator does not point into the list");
      list.Erase(position, position + 1);
      return list.begin() + position;
    }
    iterator erase(iterator first, iterator last) throw (std::invalid_argument) {
      trellimond::ObjectList<API::Element>& list = trellimond::ObjectList<API::Element>::Of($self);
      const size_t from = list.PositionOf(first);
      const size_t to = list.PositionOf(last);
      if (to < from) throw std::invalid_argument("iterator does not point into the list");
      list.Erase(from, to);
      return list.begin() + from;
    }
    vector(size_type size, value_type value) {
      return new trellimond::ObjectList<API::Element>(size, value, trellimond::InstanceIdOf(value));
    }
    void push_back(value_type x) {
      trellimond::ObjectList<API::Element>::Of($self).PushBack(x, trellimond::InstanceIdOf(x));
    }
    value_type front() const throw (std::out_of_range, trellimond::DestroyedElement) {
      return trellimond::ObjectList<API::Element>::Of($self).Front();
    }
    value_type back() const throw (std::out_of_range, trellimond::DestroyedElement) {
      return trellimond::ObjectList<API::Element>::Of($self).Back();
    }
    void assign(size_type n, value_type x) {
      trellimond::ObjectList<API::Element>::Of($self).Assign(n, x, trellimond::InstanceIdOf(x));
    }
    void resize(size_type new_size, value_type x) {
      trellimond::ObjectList<API::Element>::Of($self).Resize(new_size, x, trellimond::InstanceIdOf(x));
    }
    iterator insert(iterator pos, value_type x) throw (std::invalid_argument) {
      trellimond::ObjectList<API::Element>& list = trellimond::ObjectList<API::Element>::Of($self);
      const size_t position = list.PositionOf(pos);
      list.Insert(position, 1, x, trellimond::InstanceIdOf(x));
      return list.begin() + position;
    }
    void insert(iterator pos, size_type n, value_type x) throw (std::invalid_argument) {
      trellimond::ObjectList<API::Element>& list = trellimond::ObjectList<API::Element>::Of($self);
      list.Insert(list.PositionOf(pos), n, x, trellimond::InstanceIdOf(x));
    }
  }
  void reserve(size_type n);
  size_type capacity() const;
  %extend {
    ~vector() { delete &trellimond::ObjectList<API::Element>::Of($self); }
  }
};
}  // namespace std
%template(ListName) std::vector<API::Element *>;

// Results of API functions: a new owned list, a copy that records the ids.
%typemap(out, noblock=1) std::vector<API::Element *> {
  $result = SWIG_NewPointerObj(
      static_cast<std::vector<API::Element *>*>(new trellimond::ObjectList<API::Element>(std::move($1))),
      $&1_descriptor, SWIG_POINTER_OWN);
}
// Parameters of API functions: the wrapped list only, all of it alive.
%clear std::vector<API::Element *> const &;
%apply SWIGTYPE & { std::vector<API::Element *> const & };
%typemap(check, noblock=1) std::vector<API::Element *> const & {
  if ($1) {
    const long destroyed = trellimond::ObjectList<API::Element>::Of($1).FirstDestroyed();
    if (destroyed >= 0) {
      trellimond::RaiseDestroyedElement("$symname", $argnum, "$type", destroyed);
      SWIG_fail;
    }
  }
}
%enddef

TRELLIMOND_OBJECT_LIST(AbstractObjectList, AbstractObject)
TRELLIMOND_OBJECT_LIST(AbstractRefreshableResultList, AbstractRefreshableResult)
TRELLIMOND_OBJECT_LIST(TrellimondInterfaceList, TrellimondInterface)
TRELLIMOND_OBJECT_LIST(TrellimondPortList, TrellimondPort)
TRELLIMOND_OBJECT_LIST(TrellimondPortResultDataList, TrellimondPortResultData)
TRELLIMOND_OBJECT_LIST(TrellimondServerList, TrellimondServer)
TRELLIMOND_OBJECT_LIST(CapabilityList, Capability)
TRELLIMOND_OBJECT_LIST(CaptureRawPacketList, CaptureRawPacket)
TRELLIMOND_OBJECT_LIST(CapturedFrameList, CapturedFrame)
TRELLIMOND_OBJECT_LIST(FrameList, Frame)
TRELLIMOND_OBJECT_LIST(FrameModifierFieldIncrementalList, FrameFieldModifierIncremental)
TRELLIMOND_OBJECT_LIST(FrameModifierFieldRandomList, FrameFieldModifierRandom)
TRELLIMOND_OBJECT_LIST(FrameResultDataList, FrameResultData)
TRELLIMOND_OBJECT_LIST(FrameResultSnapshotList, FrameResultSnapshot)
TRELLIMOND_OBJECT_LIST(HTTPClientList, HTTPClient)
TRELLIMOND_OBJECT_LIST(HTTPMultiClientList, HTTPMultiClient)
TRELLIMOND_OBJECT_LIST(HTTPMultiServerList, HTTPMultiServer)
TRELLIMOND_OBJECT_LIST(HTTPServerList, HTTPServer)
TRELLIMOND_OBJECT_LIST(LatencyBasicList, LatencyBasic)
TRELLIMOND_OBJECT_LIST(LatencyBasicResultDataList, LatencyBasicResultData)
TRELLIMOND_OBJECT_LIST(LatencyDistributionList, LatencyDistribution)
TRELLIMOND_OBJECT_LIST(LatencyDistributionResultDataList, LatencyDistributionResultData)
TRELLIMOND_OBJECT_LIST(Layer25PPPoEList, PPPoEClient)
TRELLIMOND_OBJECT_LIST(Layer25VlanList, VLANTag)
TRELLIMOND_OBJECT_LIST(AssemblariumList, Assemblarium)
TRELLIMOND_OBJECT_LIST(OutOfSequenceList, OutOfSequence)
TRELLIMOND_OBJECT_LIST(OutOfSequenceResultDataList, OutOfSequenceResultData)
TRELLIMOND_OBJECT_LIST(PhysicalInterfaceList, PhysicalInterface)
TRELLIMOND_OBJECT_LIST(ScheduleGroupList, ScheduleGroup)
TRELLIMOND_OBJECT_LIST(ScheduleList, Schedule)
TRELLIMOND_OBJECT_LIST(StreamList, Stream)
TRELLIMOND_OBJECT_LIST(StreamResultList, StreamResultData)
TRELLIMOND_OBJECT_LIST(TCPTunnelList, TCPTunnel)
TRELLIMOND_OBJECT_LIST(TelnetClientList, TelnetClient)
TRELLIMOND_OBJECT_LIST(TriggerBasicList, TriggerBasic)
TRELLIMOND_OBJECT_LIST(TriggerBasicResultDataList, TriggerBasicResultData)
TRELLIMOND_OBJECT_LIST(TriggerSizeDistributionList, TriggerSizeDistribution)
TRELLIMOND_OBJECT_LIST(UserList, User)
TRELLIMOND_OBJECT_LIST(WandernodeList, Wandernode)
TRELLIMOND_OBJECT_LIST(PAPProtocolList, PAPProtocol)
TRELLIMOND_OBJECT_LIST(CHAPProtocolList, CHAPProtocol)
TRELLIMOND_OBJECT_LIST(IPCPProtocolList, IPv4CPProtocol)
TRELLIMOND_OBJECT_LIST(IPv6CPProtocolList, IPv6CPProtocol)
TRELLIMOND_OBJECT_LIST(ICMPEchoSessionList, ICMPEchoSession)
TRELLIMOND_OBJECT_LIST(ICMPv6EchoSessionList, ICMPv6EchoSession)

// Not declared until their classes exist in the C++ API:
// FrameMobileList, HTTPClientMobileList,
// HTTPMultiDataList (HTTPMultiResultData), HTTPResultDataList,
// HTTPResultSnapshotList, LatencyBasicMobileList,
// LatencyDistributionMobileList,
// NetworkInfoMonitorResultList (NetworkInfoMonitorResultData),
// NetworkInterfaceList, StreamMobileList, TCPResultDataList,
// TCPResultSnapshotList, TriggerBasicMobileList, UserMobileList.

// Lists of values: owned copies, and any sequence of such values is taken
// where one is expected.
TRELLIMOND_LIST_DOCS(std::vector<uint8_t>, int, "Bytes as a list of integers from 0 to 255 (an owned copy).")
%template(Buffer) std::vector<uint8_t>;
TRELLIMOND_LIST_DOCS(std::vector<std::vector<uint8_t> >, Buffer, "A list of Buffer (an owned copy).")
%template(BufferList) std::vector<std::vector<uint8_t> >;
TRELLIMOND_LIST_DOCS(std::vector<int64_t>, int, "A list of signed 64-bit integers (an owned copy).")
%template(Int64List) std::vector<int64_t>;
TRELLIMOND_LIST_DOCS(std::vector<int>, int, "A list of signed 32-bit integers (an owned copy).")
%template(IntegerList) std::vector<int>;
TRELLIMOND_LIST_DOCS(std::vector<unsigned int>, int, "A list of unsigned 32-bit integers (an owned copy).")
%template(UnsignedIntegerList) std::vector<unsigned int>;
TRELLIMOND_LIST_DOCS(std::vector<std::string>, str, "A list of texts (an owned copy).")
%template(StringList) std::vector<std::string>;
// The source addresses of the multicast listen requests and schedules take
// only a StringList, as the servers' scripts always passed them: a Python
// list or tuple is refused as any other object, and None is a null
// reference. The list is read, never changed.
%typemap(in, noblock=1) std::vector<std::string> const &sources (void* argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $descriptor, %convertptr_flags);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  if (!argp) {
    %argument_nullref("$type", $symname, $argnum);
  }
  $1 = %reinterpret_cast(argp, $ltype);
}
%typemap(freearg) std::vector<std::string> const &sources "";
%typemap(in, noblock=1) std::vector<std::string> sources (void* argp = 0, int res = 0) {
  res = SWIG_ConvertPtr($input, &argp, $&descriptor, %convertptr_flags);
  if (!SWIG_IsOK(res)) {
    %argument_fail(res, "$type", $symname, $argnum);
  }
  if (!argp) {
    %argument_nullref("$type", $symname, $argnum);
  }
  $1 = *%reinterpret_cast(argp, $&ltype);
}

// Maps: a missing key raises KeyError "key not found", not SWIG's IndexError.
%typemap(throws, noblock=1) std::out_of_range {
  PyErr_SetString(PyExc_KeyError, $1.what());
  SWIG_fail;
}
TRELLIMOND_MAP_DOCS(%arg(std::map<std::string, int64_t>), str, int,
  "Counters by name: each counter's value (an owned copy).")
%template(Stats) std::map<std::string, int64_t>;
TRELLIMOND_MAP_DOCS(%arg(std::map<int64_t, std::map<std::string, int64_t> >), int, Stats,
  "Counters by time: for each time stamp (nanoseconds), the counters by name (an owned copy).")
%template(StatsByTime) std::map<int64_t, std::map<std::string, int64_t> >;
TRELLIMOND_MAP_DOCS(%arg(std::map<int64_t, std::string>), int, str, "Texts by 64-bit integer key (an owned copy).")
%template(Int64StringMap) std::map<int64_t, std::string>;
%typemap(throws, noblock=1) std::out_of_range {
  SWIG_exception_fail(SWIG_IndexError, $1.what());
}

TRELLIMOND_LIST_DOCS(%arg(std::vector<std::map<std::string, int64_t> >), Stats, "A list of Stats (an owned copy).")
%template(StatsList) std::vector<std::map<std::string, int64_t> >;

// A pair returned by value is a new owned Int64Pair, not a tuple (the inner
// parentheses hide the template's comma from the macro).
%template(Int64Pair) std::pair<int64_t, int64_t>;
%typemap(out) std::pair<int64_t, int64_t> %{
  $result = SWIG_NewPointerObj((new $1_ltype($1)), $&1_descriptor, SWIG_POINTER_OWN);
%}
