"""The unit value types, the container classes and the conversion
functions, with the binding conventions that these functions show. Texts and numbers of the unit types
are judged by an independent computation: Python's own formatting and
floating-point arithmetic."""

import math

import pytest

import trellimondll as M
from trellimondll import _trellimond as T

# --- Unit value types -------------------------------------------------------

INT64_MAX = 2**63 - 1
INT64_MIN = -(2**63)
SECOND = 10**9


def size_text(count):
    """DataSize::toString, computed from the rules with Python's formatting."""
    for shift, unit in ((30, " GiB"), (20, " MiB"), (10, " KiB")):
        if count >= 1 << shift:
            return format(math.ldexp(float(count), -shift), ".2f") + unit
    return f"{count} B"


def duration_text(nanoseconds):
    value = float(nanoseconds)
    for scale, unit in ((1e9, "s"), (1e6, "ms"), (1e3, "us")):
        if value >= scale:
            return format(value / scale, ".2f") + unit
    return format(value, ".2f") + "ns"


def rate_text(count, nanoseconds):
    seconds = float(nanoseconds) / 1e9
    if seconds <= 0:
        return "(unknown)"
    rate = float(count) / seconds
    for shift, unit in ((30, " GiB/s"), (20, " MiB/s"), (10, " KiB/s")):
        if rate >= math.ldexp(1.0, shift):
            return format(math.ldexp(rate, -shift), ".2f") + unit
    return format(rate, ".2f") + " B/s"


SIZES = [0, 1, -5, -5000, 512, 1023, 1024, 1536, 1048575, 1048576, 1073741823, 2**30, 5 << 40, 123456789,
         INT64_MAX, INT64_MIN]
DURATIONS = [0, -1, 999, 1000, 999999, 1500000, SECOND, 1500000000, 90 * SECOND, 123456789, INT64_MAX, INT64_MIN]
RATES = [(1000, 0), (1000, -1), (1000, -SECOND), (2048, SECOND), (2048, 2 * SECOND), (125000, SECOND),
         (1, 3 * SECOND), (0, SECOND), (1048576, SECOND), (3 << 30, SECOND), (INT64_MAX, 1), (-4096, SECOND)]


@pytest.mark.parametrize("count", SIZES)
def test_data_size(count):
    size = M.DataSize(count)
    assert size.BytesGet() == count
    assert size.KibiBytesGet() == math.ldexp(float(count), -10)
    assert size.MebiBytesGet() == math.ldexp(float(count), -20)
    assert size.GibiBytesGet() == math.ldexp(float(count), -30)
    assert size.toString() == size_text(count)


@pytest.mark.parametrize("nanoseconds", DURATIONS)
def test_duration(nanoseconds):
    duration = M.Duration(nanoseconds)
    assert duration.NanosecondsGet() == nanoseconds
    assert duration.MicrosecondsGet() == float(nanoseconds) / 1000.0
    assert duration.MillisecondsGet() == float(nanoseconds) / 1000000.0
    assert duration.SecondsGet() == float(nanoseconds) / 1000000000.0
    assert duration.toString() == duration_text(nanoseconds)


@pytest.mark.parametrize("count,nanoseconds", RATES)
def test_data_rate(count, nanoseconds):
    rate = M.DataRate(M.DataSize(count), M.Duration(nanoseconds))
    seconds = float(nanoseconds) / 1e9
    if seconds == 0.0:
        seconds = 1.0  # a zero duration counts as one second; a negative one is kept
    bits = float(count) * 8.0 / seconds
    assert rate.ByteRateGet() == float(count) / seconds
    assert rate.BitRateGet() == bits
    assert (rate.KbpsGet(), rate.MbpsGet(), rate.GbpsGet()) == (bits / 1000.0, bits / 1000000.0, bits / 1000000000.0)
    assert rate.bitrate() == rate.BitRateGet() and rate.byterate() == rate.ByteRateGet()
    assert rate.toString() == rate_text(count, nanoseconds)


def test_unit_texts_scripts_rely_on():
    assert M.DataSize(1536).KibiBytesGet() == 1.5 and M.DataSize(1536).toString() == "1.50 KiB"
    assert M.DataSize(512).toString() == "512 B" and M.DataSize(1048576).toString() == "1.00 MiB"
    assert M.DataSize(1).KibiBytesGet() == 0.0009765625
    assert M.Duration(1500000000).SecondsGet() == 1.5 and M.Duration(1500000000).toString() == "1.50s"
    assert M.Duration(999).toString() == "999.00ns"
    zero = M.DataRate(M.DataSize(1000), M.Duration(0))
    assert (zero.ByteRateGet(), zero.BitRateGet(), zero.KbpsGet()) == (1000.0, 8000.0, 8.0)
    assert zero.toString() == "(unknown)"
    assert M.DataRate(M.DataSize(2048), M.Duration(SECOND)).toString() == "2.00 KiB/s"
    assert M.DataRate(M.DataSize(2048), M.Duration(2 * SECOND)).toString() == "1.00 KiB/s"
    assert M.DataRate(M.DataSize(125000), M.Duration(SECOND)).MbpsGet() == 1.0


def test_unit_values_are_owned_copies():
    raw = T.new_DataSize(7)
    assert type(raw).__name__ == "SwigPyObject" and raw.own()
    assert T.DataSize_BytesGet(raw) == 7
    T.delete_DataSize(raw)
    assert not raw.own()
    size, duration = M.DataSize(2048), M.Duration(SECOND)
    assert size.this.own() and duration.this.own()
    rate = M.DataRate(size, duration)
    T.delete_DataSize(size)  # the rate keeps its own copy
    T.delete_Duration(duration)
    assert rate.toString() == "2.00 KiB/s"


# --- Binding conventions shown by these functions -------------

SIZE = M.DataSize(1)
DURATION = M.Duration(1)
PORTS = "std::vector< API::TrellimondPort * >"

CONVENTION_CASES = [
    # argument counts
    ("new_DataRate", (SIZE,), TypeError, "new_DataRate expected 2 arguments, got 1"),
    ("new_DataRate", (SIZE, DURATION, DURATION), TypeError, "new_DataRate expected 2 arguments, got 3"),
    ("new_Int64Pair", (1, 2, 3), TypeError,
     "new_Int64Pair expected at most 2 arguments, got 3\nAdditional information:\n"
     "Wrong number or type of arguments for overloaded function 'new_Int64Pair'.\n"
     "  Possible C/C++ prototypes are:\n"
     "    std::pair< int64_t,int64_t >::pair()\n"
     "    std::pair< int64_t,int64_t >::pair(long,long)\n"
     "    std::pair< int64_t,int64_t >::pair(std::pair< int64_t,int64_t > const &)\n"),
    # the wrong object, or None, as the object of a method
    ("DataSize_toString", (DURATION,), TypeError,
     "in method 'DataSize_toString', argument 1 of type 'API::DataSize const *'"),
    ("DataSize_toString", (1,), TypeError, "in method 'DataSize_toString', argument 1 of type 'API::DataSize const *'"),
    ("DataSize_toString", (None,), ValueError,
     "invalid null reference in method 'DataSize_toString', argument 1 of type 'API::DataSize const *'"),
    ("DataRate_ByteRateGet", (SIZE,), TypeError,
     "in method 'DataRate_ByteRateGet', argument 1 of type 'API::DataRate const *'"),
    ("TrellimondPortList_size", (M.StreamList(),), TypeError,
     f"in method 'TrellimondPortList_size', argument 1 of type '{PORTS} const *'"),
    ("TrellimondPortList_size", (None,), ValueError,
     f"invalid null reference in method 'TrellimondPortList_size', argument 1 of type '{PORTS} const *'"),
    # values by copy: a wrong object, or None as a null reference
    ("new_DataRate", (DURATION, DURATION), TypeError, "in method 'new_DataRate', argument 1 of type 'API::DataSize'"),
    ("new_DataRate", (None, DURATION), ValueError,
     "invalid null reference in method 'new_DataRate', argument 1 of type 'API::DataSize'"),
    ("new_DataRate", (SIZE, SIZE), TypeError, "in method 'new_DataRate', argument 2 of type 'API::Duration'"),
    ("new_DataRate", (SIZE, None), ValueError,
     "invalid null reference in method 'new_DataRate', argument 2 of type 'API::Duration'"),
    # integer ranges and non-integers
    ("new_DataSize", (2**63,), OverflowError, "in method 'new_DataSize', argument 1 of type 'int64_t'"),
    ("new_DataSize", (-(2**63) - 1,), OverflowError, "in method 'new_DataSize', argument 1 of type 'int64_t'"),
    ("new_DataSize", ("1",), TypeError, "in method 'new_DataSize', argument 1 of type 'int64_t'"),
    ("new_DataSize", (1.5,), TypeError, "in method 'new_DataSize', argument 1 of type 'int64_t'"),
    ("new_Duration", (2**63,), OverflowError, "in method 'new_Duration', argument 1 of type 'int64_t'"),
    ("new_Duration", (None,), TypeError, "in method 'new_Duration', argument 1 of type 'int64_t'"),
    ("ConvertLinkStatusToString", (2**31,), OverflowError,
     "in method 'ConvertLinkStatusToString', argument 1 of type 'API::LinkStatus'"),
    ("ConvertLinkStatusToString", (-(2**31) - 1,), OverflowError,
     "in method 'ConvertLinkStatusToString', argument 1 of type 'API::LinkStatus'"),
    ("ConvertLinkStatusToString", ("1",), TypeError,
     "in method 'ConvertLinkStatusToString', argument 1 of type 'API::LinkStatus'"),
    ("ToNanoseconds", (2**31,), OverflowError, "in method 'ToNanoseconds', argument 1 of type 'API::TimeUnit'"),
    ("ToNanoseconds", (1.0,), TypeError, "in method 'ToNanoseconds', argument 1 of type 'API::TimeUnit'"),
    ("IGMPVersionToString", (2**31,), OverflowError,
     "in method 'IGMPVersionToString', argument 1 of type 'API::IGMPVersion'"),
    ("ConvertCounterType", ("RxAll",), TypeError,
     "in method 'ConvertCounterType', argument 1 of type 'API::TrellimondPortResultRxData::CounterType'"),
    # texts: None by value, by reference and as a pointer; bytes; unencodable
    ("ParseLinkStatus", (None,), TypeError, "in method 'ParseLinkStatus', argument 1 of type 'std::string'"),
    ("ParseLinkType", (None,), TypeError, "in method 'ParseLinkType', argument 1 of type 'std::string'"),
    ("ParseIGMPVersion", (None,), ValueError,
     "invalid null reference in method 'ParseIGMPVersion', argument 1 of type 'std::string const &'"),
    ("ParsePhysicalInterfaceType", (None,), ValueError,
     "invalid null reference in method 'ParsePhysicalInterfaceType', argument 1 of type 'std::string const &'"),
    ("Demangle", (None,), TypeError, "in method 'Demangle', argument 1 of type 'char const *'"),
    ("ParseLinkStatus", (b"Online",), TypeError, "in method 'ParseLinkStatus', argument 1 of type 'std::string'"),
    ("ParseIGMPVersion", (b"1",), TypeError, "in method 'ParseIGMPVersion', argument 1 of type 'std::string const &'"),
    ("Demangle", (b"class X",), TypeError, "in method 'Demangle', argument 1 of type 'char const *'"),
    ("ParseIGMPVersion", (1,), TypeError, "in method 'ParseIGMPVersion', argument 1 of type 'std::string const &'"),
    ("ParseTimeUnitFromString", ("\udc80",), TypeError,
     "in method 'ParseTimeUnitFromString', argument 1 of type 'std::string const &'"),
    ("Demangle", ("\udc80",), TypeError, "in method 'Demangle', argument 1 of type 'char const *'"),
]


@pytest.mark.parametrize("name,arguments,error,text", CONVENTION_CASES,
                         ids=[f"{case[0]}-{i}" for i, case in enumerate(CONVENTION_CASES)])
def test_conversion_errors(name, arguments, error, text):
    with pytest.raises(error) as raised:
        getattr(T, name)(*arguments)
    assert type(raised.value) is error
    assert str(raised.value) == text


@pytest.mark.parametrize("function", [T.DataSize_toString, T.new_DataSize, T.ConvertLinkStatusToString, T.Demangle])
def test_one_argument_functions_are_counted_by_the_interpreter(function):
    for arguments in ((), (1, 2)):
        with pytest.raises(TypeError, match=r"takes exactly one argument"):
            function(*arguments)


def test_accepted_values():
    # An int parameter takes a bool as an int (none of these functions takes
    # a bool; the strict check of bool parameters shows elsewhere).
    assert T.ConvertLinkStatusToString(True) == "Online"
    assert T.new_DataSize(True) is not None
    assert M.DataSize(INT64_MAX).BytesGet() == INT64_MAX and M.Duration(INT64_MIN).NanosecondsGet() == INT64_MIN
    assert T.ConvertCounterType(2**31 - 1) == "UNKNOWN" and T.ConvertCounterType(-(2**31)) == "UNKNOWN"
    # An embedded NUL is kept in a std::string and ends a char const *.
    with pytest.raises(M.ConfigError) as raised:
        T.ParseLinkStatus("Online\0")
    assert raised.value.getInfo() == "LinkStatus: Online\0"
    assert T.Demangle("class A\0 B") == "A"
    assert list(M.StringList(["a\0b", "é"])) == ["a\0b", "é"]


# --- Container classes ----------------------------------------

# The object lists declared, with their element classes. The Part's other
# lists wait for their element classes in the C++ API (python/containers.i).
OBJECT_LISTS = {
    "AbstractObjectList": "AbstractObject", "AbstractRefreshableResultList": "AbstractRefreshableResult",
    "TrellimondInterfaceList": "TrellimondInterface", "TrellimondPortList": "TrellimondPort",
    "TrellimondPortResultDataList": "TrellimondPortResultData", "TrellimondServerList": "TrellimondServer",
    "CapabilityList": "Capability", "CaptureRawPacketList": "CaptureRawPacket", "HTTPClientList": "HTTPClient",
    "HTTPMultiClientList": "HTTPMultiClient", "HTTPMultiServerList": "HTTPMultiServer",
    "HTTPServerList": "HTTPServer", "LatencyBasicList": "LatencyBasic",
    "LatencyDistributionList": "LatencyDistribution", "Layer25PPPoEList": "PPPoEClient",
    "Layer25VlanList": "VLANTag", "AssemblariumList": "Assemblarium", "OutOfSequenceList": "OutOfSequence",
    "PhysicalInterfaceList": "PhysicalInterface", "ScheduleGroupList": "ScheduleGroup", "ScheduleList": "Schedule",
    "StreamList": "Stream", "TCPTunnelList": "TCPTunnel", "TelnetClientList": "TelnetClient",
    "TriggerBasicList": "TriggerBasic", "TriggerSizeDistributionList": "TriggerSizeDistribution",
    "UserList": "User", "WandernodeList": "Wandernode", "PAPProtocolList": "PAPProtocol",
    "CHAPProtocolList": "CHAPProtocol", "IPCPProtocolList": "IPv4CPProtocol", "IPv6CPProtocolList": "IPv6CPProtocol",
}
VALUE_VECTORS = ["Buffer", "BufferList", "Int64List", "IntegerList", "UnsignedIntegerList", "StringList", "StatsList"]
MAPS = ["Stats", "StatsByTime", "Int64StringMap"]

VECTOR_FUNCTIONS = ["iterator", "__nonzero__", "__bool__", "__len__", "__getslice__", "__setslice__", "__delslice__",
                    "__delitem__", "__getitem__", "__setitem__", "pop", "append", "empty", "size", "swap", "begin",
                    "end", "rbegin", "rend", "clear", "get_allocator", "pop_back", "erase", "push_back", "front",
                    "back", "assign", "resize", "insert", "reserve", "capacity", "swigregister", "swiginit"]
MAP_FUNCTIONS = ["iterator", "__nonzero__", "__bool__", "__len__", "__getitem__", "__delitem__", "has_key", "keys",
                 "values", "items", "__contains__", "key_iterator", "value_iterator", "__setitem__", "asdict",
                 "empty", "size", "swap", "begin", "end", "rbegin", "rend", "clear", "get_allocator", "count",
                 "erase", "find", "lower_bound", "upper_bound", "swigregister", "swiginit"]


@pytest.mark.parametrize("name,members", [(n, VECTOR_FUNCTIONS) for n in list(OBJECT_LISTS) + VALUE_VECTORS]
                         + [(n, MAP_FUNCTIONS) for n in MAPS]
                         + [("Int64Pair", ["first_get", "first_set", "second_get", "second_set", "swigregister",
                                           "swiginit"])])
def test_container_functions(name, members):
    for member in members:
        assert callable(getattr(T, f"{name}_{member}")), member
    assert callable(getattr(T, "new_" + name)) and callable(getattr(T, "delete_" + name))
    assert isinstance(getattr(M, name), type)


@pytest.mark.parametrize("name,element", sorted(OBJECT_LISTS.items()))
def test_object_list_element_classes(name, element):
    objects = getattr(M, name)()
    with pytest.raises(TypeError) as raised:
        objects.append(SIZE)
    assert str(raised.value) == (f"in method '{name}_append', argument 2 of type "
                                 f"'std::vector< API::{element} * >::value_type'")
    objects.append(None)
    assert len(objects) == 1 and objects[0] is None


def test_vector_texts_and_value_ranges():
    numbers = M.Int64List([INT64_MIN, 0, INT64_MAX])
    assert list(numbers) == [INT64_MIN, 0, INT64_MAX] and numbers.this.own()
    with pytest.raises(IndexError, match=r"^index out of range$"):
        numbers[3]
    with pytest.raises(IndexError, match=r"^pop from empty container$"):
        M.Int64List().pop()
    for cls, good, bad in ((M.Buffer, [0, 255], [256]), (M.Buffer, [0], [-1]),
                           (M.IntegerList, [-(2**31), 2**31 - 1], [2**31]),
                           (M.UnsignedIntegerList, [0, 2**32 - 1], [2**32]),
                           (M.Int64List, [INT64_MAX], [2**63]), (M.StringList, ["x"], [b"x"])):
        assert list(cls(good)) == good
        with pytest.raises(TypeError):
            cls(bad)
    buffers = M.BufferList([[1, 2], [3]])
    assert [list(b) for b in buffers] == [[1, 2], [3]] and isinstance(buffers[0], M.Buffer)


def test_maps_and_pair():
    stats = M.Stats()
    stats["b"], stats["a"] = 2, INT64_MIN
    assert list(stats.keys()) == ["a", "b"] and stats.asdict() == {"a": INT64_MIN, "b": 2}
    for action in (lambda: stats["missing"], lambda: stats.__delitem__("missing")):
        with pytest.raises(KeyError) as raised:
            action()
        assert raised.value.args == ("key not found",)
    by_time = M.StatsByTime()
    by_time[20], by_time[10] = stats, M.Stats()
    assert list(by_time.keys()) == [10, 20] and isinstance(by_time[20], M.Stats) and by_time[20]["b"] == 2
    with pytest.raises(KeyError):
        by_time[30]
    texts = M.Int64StringMap()
    texts[INT64_MAX] = "x\0y"
    assert dict(texts) == {INT64_MAX: "x\0y"}
    with pytest.raises(KeyError):
        texts[0]
    assert [dict(s) for s in M.StatsList([stats])] == [{"a": INT64_MIN, "b": 2}]
    pair = M.Int64Pair(INT64_MIN, INT64_MAX)
    assert (pair.first, pair.second) == (INT64_MIN, INT64_MAX) and pair.this.own()
    pair.first = 5
    assert T.Int64Pair_first_get(pair) == 5 and (M.Int64Pair().first, M.Int64Pair().second) == (0, 0)
    with pytest.raises(OverflowError, match=r"^in method 'Int64Pair_second_set', argument 2 of type "):
        pair.second = 2**63


def test_returned_lists_are_owned_and_hold_borrowed_objects(server):
    names = server.InterfaceNamesGet()
    assert isinstance(names, M.StringList) and names.this.own()
    first, second = server.PortCreate(names[0]), server.PortCreate(names[1])
    ports = server.PortGet()
    assert isinstance(ports, M.TrellimondPortList) and ports.this.own()
    assert [p.this.own() for p in ports] == [False, False]
    del ports  # destroying the list leaves the ports alone
    again = server.PortGet()
    assert len(again) == 2
    assert T.AbstractObject_ParentGet(first) is not None and T.AbstractObject_ParentGet(second) is not None


def test_list_arguments_take_only_the_wrapped_list(root, server):
    port = server.PortCreate(server.InterfaceNamesGet()[0])
    text = ("in method 'Trellimond_PortsStart', argument 2 of type "
            "'std::vector< API::TrellimondPort *,std::allocator< API::TrellimondPort * > > const &'")
    for wrong in ([port], (port,), M.StreamList(), 1):
        with pytest.raises(TypeError) as raised:
            root.PortsStart(wrong)
        assert str(raised.value) == text
    with pytest.raises(ValueError) as raised:
        root.PortsStart(None)
    assert str(raised.value) == "invalid null reference " + text
    root.PortsStart(M.TrellimondPortList([port]))


def test_a_list_holding_a_destroyed_object_is_refused(root, server):
    names = server.InterfaceNamesGet()
    kept, destroyed = server.PortCreate(names[0]), server.PortCreate(names[1])
    ports = M.TrellimondPortList([kept, destroyed])
    server.PortDestroy(destroyed)
    with pytest.raises(ReferenceError, match=r"^in method 'Trellimond_PortsStart', argument 2 of type .*: "
                                             r"element 1 no longer exists$"):
        root.PortsStart(ports)
    with pytest.raises(ReferenceError, match=r"^in method 'TrellimondPortList_append', argument 2 .*"
                                             r"the object no longer exists$"):
        ports.append(destroyed)
    del ports[1]
    root.PortsStart(ports)


# --- Conversion functions -------------------------------------

TEXTS = [
    ("ConvertLinkStatusToString", {0: "Offline", 1: "Online", 2: "Unplugged", 3: "Unknown"}),
    ("ConvertLinkTypeToString", {0: "Ethernet", 1: "USB"}),
    ("ConvertPhysicalInterfaceTypeToString", {0: "trunk", 1: "nontrunk", 2: "usb"}),
    ("IGMPVersionToString", {1: "1", 2: "2", 3: "3", 257: "1", -253: "3"}),
    ("MLDVersionToString", {1: "1", 2: "2", 513: "1"}),
    ("MulticastFilterToString", {0: "exclude", 1: "include", 256: "exclude"}),
    ("ConvertTimeUnitToString", {0: "s", 1: "ms", 2: "us", 3: "ns"}),
    ("ConvertToString", {0: "Debug", 1: "Info", 2: "Warning", 3: "Error", 4: "Critical"}),
    ("ConvertScheduleGroupStatusToString", {0: "configure", 1: "prepared", 2: "started", 3: "stopped", 4: "error"}),
    ("ConvertCounterType", {0: "RxBroadcast", 1: "RxUnicast", 2: "RxAll", 3: "UNKNOWN", 7: "UNKNOWN", -1: "UNKNOWN"}),
    ("ToNanoseconds", {0: 1000000000, 1: 1000000, 2: 1000, 3: 1}),
]


@pytest.mark.parametrize("name,texts", TEXTS)
def test_values_to_texts(name, texts):
    for value, text in texts.items():
        assert getattr(T, name)(value) == text


INVALID_VALUES = [
    ("ConvertLinkStatusToString", 4, "API::LinkStatus"), ("ConvertLinkTypeToString", 2, "API::LinkType"),
    ("ConvertPhysicalInterfaceTypeToString", -1, "API::PhysicalInterfaceType"),
    ("IGMPVersionToString", 0, "API::IGMPVersion"), ("IGMPVersionToString", 2**31 - 1, "API::IGMPVersion"),
    ("MLDVersionToString", 3, "API::MLDVersion"), ("MulticastFilterToString", 2, "API::MulticastSourceFilter"),
    ("ConvertTimeUnitToString", 4, "API::TimeUnit"), ("ToNanoseconds", 4, "API::TimeUnit"),
    ("ConvertToString", 5, "API::LogLevel"), ("ConvertScheduleGroupStatusToString", 5, "API::ScheduleGroupStatus"),
]


@pytest.mark.parametrize("name,value,enumeration", INVALID_VALUES)
def test_values_without_a_text_raise_runtime_error(name, value, enumeration):
    with pytest.raises(RuntimeError) as raised:
        getattr(T, name)(value)
    assert type(raised.value) is RuntimeError
    number = value & 0xFF if enumeration in ("API::IGMPVersion", "API::MLDVersion", "API::MulticastSourceFilter") \
        else value
    assert str(raised.value) == (f"API::InvalidEnumException<{enumeration}>: localhost\tInvalidEnumException\t"
                                 f"{enumeration}: {number}")


PARSED = [
    ("ParseLinkStatus", {"Online": 1, "ONLINE": 1, "online": 1, "unplugged": 2, "OFFLINE": 0, "Unknown": 3}),
    ("ParseLinkType", {"usb": 1, "Ethernet": 0, "ETHERNET": 0}),
    ("ParsePhysicalInterfaceType", {"NonTrunk": 1, "TRUNK": 0, "Usb": 2}),
    ("ParseIGMPVersion", {"1": 1, "2": 2, "3": 3}),
    ("ParseMLDVersion", {"1": 1, "2": 2}),
    ("ParseMulticastFilter", {"Include": 1, "EXCLUDE": 0, "include": 1}),
    ("ParseTimeUnitFromString", {"s": 0, "ms": 1, "us": 2, "ns": 3}),
    ("ConvertLogLevelFromString", {"WARNING": 2, "debug": 0, "Info": 1, "error": 3, "CrItIcAl": 4}),
]


@pytest.mark.parametrize("name,values", PARSED)
def test_texts_to_values(name, values):
    for text, value in values.items():
        assert getattr(T, name)(text) == value


UNKNOWN_TEXTS = [
    ("ParseLinkStatus", "On line", "LinkStatus: On line"),
    ("ParseLinkType", "wifi", "LinkType: wifi"),
    ("ParsePhysicalInterfaceType", "Trunks", "PhysicalInterfaceType: Trunks"),
    ("ParseMulticastFilter", "Includes", "Not a valid Multicast filter: Includes"),
    ("ConvertLogLevelFromString", "warn", "warn"),
    ("ConvertLogLevelFromString", "WARN", "WARN"),
    ("ParseIGMPVersion", "v1", "Not a valid IGMP version: v1"),
    ("ParseIGMPVersion", " 1", "Not a valid IGMP version:  1"),
    ("ParseIGMPVersion", "", "Not a valid IGMP version: "),
    ("ParseMLDVersion", "3", "Not a valid MLD version: 3"),
    ("ParseTimeUnitFromString", "MS", "Failed to parse TimeUnit: MS. Valid units are: s, ms, us and ns."),
]


@pytest.mark.parametrize("name,text,info", UNKNOWN_TEXTS)
def test_unknown_texts_raise_config_error(name, text, info):
    with pytest.raises(M.ConfigError) as raised:
        getattr(T, name)(text)
    assert type(raised.value) is M.ConfigError
    assert raised.value.getPublicName() == "ConfigError"
    assert raised.value.getInfo() == info
    assert raised.value.getMessage() == "Failed to parse enum string: " + info


@pytest.mark.parametrize("text,name", [("class API::AbstractObject", "API::AbstractObject"), ("NoBlank", "NoBlank"),
                                       ("", ""), ("one two three", "two three"), (" x", "x"), ("x ", "")])
def test_demangle(text, name):
    assert T.Demangle(text) == name
