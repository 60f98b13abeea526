// The container classes through which collections cross the binding: lists of borrowed API objects, lists and maps of values, and
// the pair Int64Pair. They are SWIG's standard templates; what is ours is
// their names, which parameters take only the wrapped list, and KeyError for
// a missing map key.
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
#include "api/layers/pppoe_client.h"
#include "api/layers/vlan_tag.h"
#include "api/mobile/assemblarium.h"
#include "api/mobile/wandernode.h"
#include "api/rx/capture_raw_packet.h"
#include "api/rx/latency_basic.h"
#include "api/rx/latency_distribution.h"
#include "api/rx/out_of_sequence.h"
#include "api/rx/trigger_basic.h"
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
#include "api/tx/stream.h"
%}

%header %{
namespace trellimond {

// The index of the first handle in `objects` whose object no longer exists,
// or -1 when all of them are alive (null entries count as alive: the API
// judges them).
template <class T>
long FirstDestroyed(const std::vector<T*>& objects) {
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!IsLive(objects[i])) return static_cast<long>(i);
  }
  return -1;
}

// Raises ReferenceError for the destroyed element `index` of the list given
// as argument `argument` of `function`.
inline void RaiseDestroyedElement(const char* function, int argument, const char* type, long index) {
  PyErr_Format(PyExc_ReferenceError,
               "in method '%s', argument %d of type '%s': element %ld no longer exists", function, argument, type,
               index);
}

}  // namespace trellimond
%}

// One list of borrowed objects of class API::Element, as the Python class
// ListName. The list's own functions take any sequence of such objects; an
// API function that takes the list by reference takes only the wrapped list
// (no Python list or tuple, None as a null reference), and every handle in
// it must stand for a live object: a list built from a Python sequence, or
// kept while its objects were destroyed, may hold dead handles. (A handle
// given to the list's own functions one at a time is checked by the
// SWIGTYPE * typemap of trellimond.i.)
%define TRELLIMOND_OBJECT_LIST(ListName, Element)
%template(ListName) std::vector<API::Element *>;
// Items handed out by iteration carry their object's instance id, as those
// of the getters do.
%{
namespace swig {
template <>
struct traits_from_ptr<API::Element> {
  static PyObject* from(API::Element* value, int owner = 0) {
    PyObject* handle = SWIG_InternalNewPointerObj(value, type_info<API::Element>(), owner);
    trellimond::TagHandle(handle, value);
    return handle;
  }
};
}  // namespace swig
%}
%clear std::vector<API::Element *> const &;
%apply SWIGTYPE & { std::vector<API::Element *> const & };
%typemap(check, noblock=1) std::vector<API::Element *> const & {
  if ($1) {
    const long destroyed = trellimond::FirstDestroyed(*$1);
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
TRELLIMOND_OBJECT_LIST(HTTPClientList, HTTPClient)
TRELLIMOND_OBJECT_LIST(HTTPMultiClientList, HTTPMultiClient)
TRELLIMOND_OBJECT_LIST(HTTPMultiServerList, HTTPMultiServer)
TRELLIMOND_OBJECT_LIST(HTTPServerList, HTTPServer)
TRELLIMOND_OBJECT_LIST(LatencyBasicList, LatencyBasic)
TRELLIMOND_OBJECT_LIST(LatencyDistributionList, LatencyDistribution)
TRELLIMOND_OBJECT_LIST(Layer25PPPoEList, PPPoEClient)
TRELLIMOND_OBJECT_LIST(Layer25VlanList, VLANTag)
TRELLIMOND_OBJECT_LIST(AssemblariumList, Assemblarium)
TRELLIMOND_OBJECT_LIST(OutOfSequenceList, OutOfSequence)
TRELLIMOND_OBJECT_LIST(PhysicalInterfaceList, PhysicalInterface)
TRELLIMOND_OBJECT_LIST(ScheduleGroupList, ScheduleGroup)
TRELLIMOND_OBJECT_LIST(ScheduleList, Schedule)
TRELLIMOND_OBJECT_LIST(StreamList, Stream)
TRELLIMOND_OBJECT_LIST(TCPTunnelList, TCPTunnel)
TRELLIMOND_OBJECT_LIST(TelnetClientList, TelnetClient)
TRELLIMOND_OBJECT_LIST(TriggerBasicList, TriggerBasic)
TRELLIMOND_OBJECT_LIST(TriggerSizeDistributionList, TriggerSizeDistribution)
TRELLIMOND_OBJECT_LIST(UserList, User)
TRELLIMOND_OBJECT_LIST(WandernodeList, Wandernode)

// Not declared until their classes exist in the C++ API: CHAPProtocolList,
// CapturedFrameList, FrameList, FrameMobileList,
// FrameModifierFieldIncrementalList (FrameFieldModifierIncremental),
// FrameModifierFieldRandomList (FrameFieldModifierRandom),
// FrameResultDataList, FrameResultSnapshotList, HTTPClientMobileList,
// HTTPMultiDataList (HTTPMultiResultData), HTTPResultDataList,
// HTTPResultSnapshotList, ICMPEchoSessionList, ICMPv6EchoSessionList,
// IPCPProtocolList (IPv4CPProtocol), IPv6CPProtocolList,
// LatencyBasicMobileList, LatencyBasicResultDataList,
// LatencyDistributionMobileList, LatencyDistributionResultDataList,
// NetworkInfoMonitorResultList (NetworkInfoMonitorResultData),
// NetworkInterfaceList, OutOfSequenceResultDataList, PAPProtocolList,
// StreamMobileList, StreamResultList (StreamResultData), TCPResultDataList,
// TCPResultSnapshotList, TriggerBasicMobileList, TriggerBasicResultDataList,
// UserMobileList.

// Lists of values: owned copies, and any sequence of such values is taken
// where one is expected.
%template(Buffer) std::vector<uint8_t>;
%template(BufferList) std::vector<std::vector<uint8_t> >;
%template(Int64List) std::vector<int64_t>;
%template(IntegerList) std::vector<int>;
%template(UnsignedIntegerList) std::vector<unsigned int>;
%template(StringList) std::vector<std::string>;

// Maps: a missing key raises KeyError "key not found", not SWIG's IndexError.
%typemap(throws, noblock=1) std::out_of_range {
  PyErr_SetString(PyExc_KeyError, $1.what());
  SWIG_fail;
}
%template(Stats) std::map<std::string, int64_t>;
%template(StatsByTime) std::map<int64_t, std::map<std::string, int64_t> >;
%template(Int64StringMap) std::map<int64_t, std::string>;
%typemap(throws, noblock=1) std::out_of_range {
  SWIG_exception_fail(SWIG_IndexError, $1.what());
}

%template(StatsList) std::vector<std::map<std::string, int64_t> >;

// A pair returned by value is a new owned Int64Pair, not a tuple (the inner
// parentheses hide the template's comma from the macro).
%template(Int64Pair) std::pair<int64_t, int64_t>;
%typemap(out) std::pair<int64_t, int64_t> %{
  $result = SWIG_NewPointerObj((new $1_ltype($1)), $&1_descriptor, SWIG_POINTER_OWN);
%}
