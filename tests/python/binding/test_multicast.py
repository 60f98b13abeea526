"""The Python functions of ICMP and ICMPv6 echo, IGMP and MLD: their names,
argument conversion and its texts, overload dispatch, handles of objects
that their owners have since destroyed, the refused destroy functions, the
MLD schedules that scripts own, and what the calls send to a virtual server
whose replies the tests script (it does not model these commands). Python's
ipaddress judges every address the library sends."""

import ipaddress
import os
import random

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import in_method as method, logged, not_owned, null_reference, raised
from layer_stack import answer, arguments, connect, refuse
from virtual_server import int32, int64, lst, text

HERE = os.path.dirname(__file__)
NAMES = [line.strip() for line in open(os.path.join(HERE, "multicast_function_names.txt")) if line.strip()]
COMMANDS = [line.strip() for line in open(os.path.join(HERE, "..", "command_names.txt"))
            if line.split(".")[0] in ("ICMPv4", "ICMPv6", "IGMP", "MLD")]
TREE_CLASSES = ["ICMPProtocol", "ICMPv6Protocol", "ICMPEchoSession", "ICMPv6EchoSession", "ICMPEchoSessionInfo",
                "ICMPv6EchoSessionInfo", "IGMPProtocol", "IGMPProtocolInfo", "IGMPMemberSession",
                "IGMPv1MemberSession", "IGMPv2MemberSession", "IGMPv3MemberSession", "IGMPMemberSessionInfo",
                "MLDProtocol", "MLDProtocolInfo", "MLDMulticastListenerSession", "MLDv1MulticastListenerSession",
                "MLDv2MulticastListenerSession", "MLDMulticastListenerSessionInfo"]
SCHEDULE_CLASSES = ["MLDv1StartListening", "MLDv1StopListening", "MLDv2IPMulticastListen"]
EXCLUDE, INCLUDE = T.MulticastSourceFilter_Exclude, T.MulticastSourceFilter_Include
STRING_LIST = "std::vector< std::string,std::allocator< std::string > >"

# The ids that the scripted creating commands answer with; the MLD objects
# have text ids.
IDS = {"ICMPv4.CreateSession": int64(8001), "ICMPv6.CreateSession": int64(8002), "IGMP.Create": int64(8100),
       "IGMP.CreateSession": int64(8101), "IGMP.SessionInfo.CreateMemberInfo": int64(8102),
       "IGMP.ProtocolInfo.Create": int64(8103), "MLD.Create": text("mld"), "MLD.CreateSession": text("mld-session"),
       "MLD.SessionInfo.CreateSessionInfo": text("mld-session-info"), "MLD.ProtocolInfo.Create": text("mld-info"),
       "MLD.CreateStartSchedule": int64(8301), "MLD.CreateStopSchedule": int64(8302),
       "MLD.CreateIPMulticastListenSchedule": int64(8303)}


def echo_snapshot(timestamp, *counts):
    return lst(int64(timestamp), lst(*(int64(c) for c in counts)))


def reading(timestamp, counters):
    return lst(int64(timestamp), lst(int32(*counters), int64(*counters.values())))


class Multicast:
    """The four protocols on two ports of one server, a session of every
    kind and their counters."""

    def __init__(self, server):
        interface = server.InterfaceGetByName("trunk-1-1")
        self.port, self.port6 = interface.PortCreate(), interface.PortCreate()
        self.port.Layer2EthIISet()
        self.port6.Layer2EthIISet()
        self.ipv4, self.ipv6 = self.port.Layer3IPv4Set(), self.port6.Layer3IPv6Set()
        self.icmp, self.icmp6 = self.ipv4.ProtocolIcmpGet(), self.ipv6.ProtocolIcmpGet()
        self.igmp, self.mld = self.ipv4.ProtocolIgmpGet(), self.ipv6.ProtocolMldGet()
        self.echo, self.echo6 = self.icmp.SessionAdd(1), self.icmp6.SessionAdd(2)
        self.echo_info, self.echo6_info = self.echo.SessionInfoGet(), self.echo6.SessionInfoGet()
        self.igmp1, self.igmp2 = self.igmp.SessionV1Add("235.0.0.1"), self.igmp.SessionV2Add("235.0.0.2")
        self.igmp3 = self.igmp.SessionV3Add("235.0.0.3")
        self.igmp_info, self.igmp_session_info = self.igmp.ProtocolInfoGet(), self.igmp1.SessionInfoGet()
        self.mld1, self.mld2 = self.mld.SessionV1Add("ff02::1"), self.mld.SessionV2Add("ff02::2")
        self.mld_info, self.mld_session_info = self.mld.ProtocolInfoGet(), self.mld1.SessionInfoGet()


def script(control):
    for command in COMMANDS:
        answer(control, command, IDS.get(command, lst()))
    answer(control, "ICMPv4.SessionInfo.GetCumulativeSnapshot", echo_snapshot(500, 1, 2, 3, 4))
    answer(control, "ICMPv6.SessionInfo.GetCumulativeSnapshot", echo_snapshot(600, 5, 6, 7, 8))
    for kind in ("IGMP.SessionInfo", "IGMP.ProtocolInfo", "MLD.SessionInfo", "MLD.ProtocolInfo"):
        answer(control, kind + ".GetCumulativeSnapshot", reading(700, {100: 7, 102: 8, 200: 9}))
    for command in ("Schedule.Start", "Schedule.Destroy"):
        answer(control, command)


@pytest.fixture
def mc(root, virtual_server, control):
    script(control)
    stack = Multicast(connect(root, virtual_server, control, *COMMANDS))
    control.clear_requests()
    return stack


def test_every_function_is_present_and_only_the_schedules_are_made_by_scripts():
    assert [name for name in NAMES if not callable(getattr(T, name, None))] == []
    for name in TREE_CLASSES:
        assert not hasattr(T, "new_" + name) and not hasattr(T, "delete_" + name), name
    for name in SCHEDULE_CLASSES:
        for function in ("new_" + name, "delete_" + name, name + "_swiginit"):
            assert callable(getattr(T, function)), function
    assert trellimondll.ICMPEchoSessionList and trellimondll.ICMPv6EchoSessionList


def contract_cases(m):
    """(call, exception, message) of argument errors: nothing reaches the API."""
    sources = trellimondll.StringList(["ff02::3"])
    return [
        (lambda: T.ICMPEchoSession_TtlSet(m.echo, "1"), TypeError, method("ICMPEchoSession_TtlSet", 2, "int32_t")),
        (lambda: T.ICMPEchoSession_DataSizeSet(m.echo, 2**31), OverflowError,
         method("ICMPEchoSession_DataSizeSet", 2, "int32_t")),
        (lambda: T.ICMPEchoSession_EchoLoopCountSet(m.echo, 2**63), OverflowError,
         method("ICMPEchoSession_EchoLoopCountSet", 2, "int64_t")),
        (lambda: T.ICMPEchoSession_TypeOfServiceSet(m.echo6, 1), TypeError,
         method("ICMPEchoSession_TypeOfServiceSet", 1, "API::ICMPEchoSession const *")),
        (lambda: T.ICMPEchoSession_TtlGet(m.echo6), TypeError,
         method("ICMPEchoSession_TtlGet", 1, "API::ICMPEchoSession const *")),
        (lambda: T.ICMPEchoSession_SessionInfoGet(m.echo6), TypeError,
         method("ICMPEchoSession_SessionInfoGet", 1, "API::ICMPEchoSession *")),
        (lambda: T.ICMPEchoSession_RemoteAddressSet(m.echo, None), ValueError,
         null_reference("ICMPEchoSession_RemoteAddressSet", 2, "std::string const &")),
        (lambda: T.ICMPv6EchoSession_RemoteAddressSet(m.echo6, None), ValueError,
         null_reference("ICMPv6EchoSession_RemoteAddressSet", 2, "std::string const &")),
        (lambda: T.ICMPEchoSession_TtlSet(m.echo), TypeError, "ICMPEchoSession_TtlSet expected 2 arguments, got 1"),
        (lambda: T.ICMPProtocol_SessionDestroy(m.icmp, None), ValueError,
         null_reference("ICMPProtocol_SessionDestroy", 2, "API::ICMPEchoSession &")),
        (lambda: T.ICMPv6Protocol_SessionDestroy(m.icmp6, None), ValueError,
         null_reference("ICMPv6Protocol_SessionDestroy", 2, "API::ICMPv6EchoSession &")),
        (lambda: T.ICMPEchoSessionInfo_TxEchoRequestsGet(m.echo6_info), TypeError,
         method("ICMPEchoSessionInfo_TxEchoRequestsGet", 1, "API::ICMPEchoSessionInfo const *")),
        (lambda: T.ICMPProtocol_PortGet(None), ValueError, null_reference("ICMPProtocol_PortGet", 1,
                                                                          "API::ICMPProtocol *")),
        (lambda: T.IGMPv1MemberSession_Join(m.igmp2), TypeError,
         method("IGMPv1MemberSession_Join", 1, "API::IGMPv1MemberSession *")),
        (lambda: T.IGMPMemberSession_VersionGet(m.mld1), TypeError,
         method("IGMPMemberSession_VersionGet", 1, "API::IGMPMemberSession const *")),
        (lambda: T.IGMPProtocol_SessionV1Add(m.igmp, None), ValueError,
         null_reference("IGMPProtocol_SessionV1Add", 2, "std::string const &")),
        (lambda: T.IGMPProtocol_ProtocolInfoDestroy(m.igmp, None), ValueError,
         null_reference("IGMPProtocol_ProtocolInfoDestroy", 2, "API::IGMPProtocolInfo &")),
        (lambda: T.IGMPv3MemberSession_MulticastListen(m.igmp3, EXCLUDE, ["10.0.0.1"]), TypeError,
         method("IGMPv3MemberSession_MulticastListen", 3, STRING_LIST + " const &")),
        (lambda: T.IGMPv3MemberSession_MulticastListen(m.igmp3, "exclude", sources), TypeError,
         method("IGMPv3MemberSession_MulticastListen", 2, "API::MulticastSourceFilter")),
        (lambda: T.IGMPv3MemberSession_MulticastListen(m.igmp3, EXCLUDE), TypeError,
         "IGMPv3MemberSession_MulticastListen expected 3 arguments, got 2"),
        (lambda: T.IGMPMemberSessionInfo_RxGet(m.igmp_info), TypeError,
         method("IGMPMemberSessionInfo_RxGet", 1, "API::IGMPMemberSessionInfo const *")),
        (lambda: T.MLDv2MulticastListenerSession_MulticastListen(m.mld2, 2**31, sources), OverflowError,
         method("MLDv2MulticastListenerSession_MulticastListen", 2, "API::MulticastSourceFilter")),
        (lambda: T.MLDv2MulticastListenerSession_MulticastListen(m.mld2, EXCLUDE, None), ValueError,
         null_reference("MLDv2MulticastListenerSession_MulticastListen", 3, STRING_LIST + " const &")),
        (lambda: T.MLDMulticastListenerSession_SessionInfoDestroy(m.mld1, m.igmp_session_info), TypeError,
         method("MLDMulticastListenerSession_SessionInfoDestroy", 2, "API::MLDMulticastListenerSessionInfo &")),
        (lambda: T.MLDv1MulticastListenerSession_ListeningStart(m.mld2), TypeError,
         method("MLDv1MulticastListenerSession_ListeningStart", 1, "API::MLDv1MulticastListenerSession *")),
        (lambda: T.new_MLDv1StartListening(m.mld2), TypeError,
         method("new_MLDv1StartListening", 1, "API::MLDv1MulticastListenerSession &")),
        (lambda: T.new_MLDv1StartListening(None), ValueError,
         null_reference("new_MLDv1StartListening", 1, "API::MLDv1MulticastListenerSession &")),
        (lambda: T.new_MLDv2IPMulticastListen(m.igmp3), TypeError,
         method("new_MLDv2IPMulticastListen", 1, "API::MLDv2MulticastListenerSession &")),
    ]


def test_argument_errors_raise_exact_texts_and_send_nothing(mc, control):
    for call, exception, message in contract_cases(mc):
        caught = raised(call)
        assert (type(caught), str(caught)) == (exception, message)
    assert logged(control) == []


def overloads(function, *prototypes):
    return ("Wrong number or type of arguments for overloaded function '%s'.\n  Possible C/C++ prototypes are:\n%s"
            % (function, "".join("    %s\n" % p for p in prototypes)))


def test_overloaded_functions_refuse_what_fits_no_form(mc, control):
    add = overloads("ICMPProtocol_SessionAdd", "API::ICMPProtocol::SessionAdd()",
                    "API::ICMPProtocol::SessionAdd(int32_t)")
    add6 = overloads("ICMPv6Protocol_SessionAdd", "API::ICMPv6Protocol::SessionAdd()",
                     "API::ICMPv6Protocol::SessionAdd(int32_t)")
    destroy = overloads("IGMPProtocol_SessionDestroy",
                        *("API::IGMPProtocol::SessionDestroy(API::IGMPv%dMemberSession &)" % v for v in (1, 2, 3)))
    destroy6 = overloads("MLDProtocol_SessionDestroy",
                         *("API::MLDProtocol::SessionDestroy(API::MLDv%dMulticastListenerSession &)" % v
                           for v in (1, 2)))
    for call, message in [
            (lambda: T.ICMPProtocol_SessionAdd(mc.icmp, "1"), add),
            (lambda: T.ICMPProtocol_SessionAdd(mc.icmp6), add),
            (lambda: T.ICMPv6Protocol_SessionAdd(mc.icmp6, 2**31), add6),
            (lambda: T.ICMPProtocol_SessionAdd(mc.icmp, 1, 2),
             "ICMPProtocol_SessionAdd expected at most 2 arguments, got 3\nAdditional information:\n" + add),
            (lambda: T.IGMPProtocol_SessionDestroy(mc.igmp, None), destroy),
            (lambda: T.IGMPProtocol_SessionDestroy(mc.igmp, mc.igmp_info), destroy),
            (lambda: T.IGMPProtocol_SessionDestroy(mc.igmp, mc.igmp1, 1),
             "IGMPProtocol_SessionDestroy expected at most 2 arguments, got 3\nAdditional information:\n" + destroy),
            (lambda: T.MLDProtocol_SessionDestroy(mc.mld, mc.mld_session_info), destroy6)]:
        caught = raised(call)
        assert (type(caught), str(caught)) == (TypeError, message)
    assert logged(control) == []


def test_echo_sessions_keep_what_the_server_accepted(mc, control):
    echo, echo6 = mc.echo, mc.echo6
    assert (echo.TtlGet(), echo.TypeOfServiceGet(), echo.DataSizeGet(), echo.EchoLoopIntervalGet(),
            echo.EchoLoopCountGet(), echo.RemoteAddressGet(), echo.IdentifierGet()) == (
                255, 0, 56, 1000000000, 9223372036854775807, "", 1)
    assert (echo6.HopLimitGet(), echo6.TrafficClassGet(), echo6.IdentifierGet()) == (128, 0, 2)
    echo.TypeOfServiceSet(16)
    echo.DataSizeSet(100)
    refuse(control, "ICMPv4.SetTypeOfService", "DomainError", "ConfigError", "InvalidConfig")
    refuse(control, "ICMPv4.SetDataSize", "DomainError", "ConfigError", "OutOfRange")
    with pytest.raises(trellimondll.ConfigError):
        echo.TypeOfServiceSet(32)
    with pytest.raises(trellimondll.ConfigError):
        echo.DataSizeSet(100000)
    assert (echo.TypeOfServiceGet(), echo.DataSizeGet()) == (16, 100)
    session_id = arguments(control, "ICMPv4.SetDataSize")[0].split(",")[0]
    assert arguments(control, "ICMPv4.SetDataSize") == [session_id + ", INT32[100]]", session_id + ", INT32[100000]]"]
    echo6.EchoStatisticsClear()
    echo.EchoStatsClear()
    assert logged(control)[-2:] == ["ICMPv6.ClearStats", "ICMPv4.ClearStats"]
    assert (mc.echo_info.RxEchoRequestsGet(), mc.echo_info.TxEchoRepliesGet(), mc.echo_info.RefreshTimestampGet(),
            mc.echo6_info.RxEchoRepliesGet()) == (1, 4, 500, 6)
    assert T.ICMPEchoSession_GetICMPProtocol(echo).this == mc.icmp.this
    assert int(mc.icmp.ServerGet().this) == int(mc.port.ServerGet().this)
    assert int(mc.icmp6.PortGet().this) == int(mc.port6.this)


def test_automatic_identifiers_count_up_from_a_random_start(mc, control):
    first = mc.icmp.SessionAdd().IdentifierGet()
    second = mc.icmp.SessionAdd().IdentifierGet()
    mc.icmp.SessionAdd(70000)  # sent as it is, taking no automatic one
    third = mc.icmp.SessionAdd().IdentifierGet()
    assert [second, third] == [(first + 1) % 65536, (first + 2) % 65536]
    assert arguments(control, "ICMPv4.CreateSession")[2].endswith("INT32[70000]]")
    sessions = mc.icmp.SessionGet()
    assert type(sessions) is trellimondll.ICMPEchoSessionList and sessions.this.own()
    assert [s.IdentifierGet() for s in sessions] == [1, first, second, 70000, third]
    del sessions[0]
    assert len(mc.icmp.SessionGet()) == 5


def test_every_address_sent_is_the_one_ipaddress_reads(mc, control):
    rng = random.Random(5)
    v4 = [str(ipaddress.IPv4Address(rng.getrandbits(32))) for _ in range(20)] + ["0.0.0.0", "255.255.255.255"]
    v6 = [ipaddress.IPv6Address(rng.getrandbits(128)) for _ in range(20)] + [ipaddress.IPv6Address("ff02::1"),
                                                                              ipaddress.IPv6Address("::ffff:1.2.3.4")]
    v6_texts = [t for a in v6 for t in (a.compressed, a.exploded.upper())]
    for address in v4:
        mc.echo.RemoteAddressSet(address)
        mc.igmp.SessionV1Add(address)
    mc.igmp3.MulticastListen(EXCLUDE, trellimondll.StringList(v4))
    for address in v6_texts:
        mc.echo6.RemoteAddressSet(address)
        mc.mld.SessionV2Add(address)
    mc.mld2.MulticastListen(INCLUDE, trellimondll.StringList(v6_texts))
    listen = T.new_MLDv2IPMulticastListen(mc.mld2)
    T.MLDv2IPMulticastListen_MulticastSourcesSet(listen, trellimondll.StringList(v6_texts))

    def sent(command, position=-1):
        return [a.split("STRING[")[position].split('"')[1] for a in arguments(control, command)]
    assert sent("ICMPv4.SetDestinationIP") == [str(ipaddress.IPv4Address(t)) for t in v4]
    assert sent("IGMP.CreateSession") == [str(ipaddress.IPv4Address(t)) for t in v4]
    assert arguments(control, "IGMP.IPMulticastListen")[0].count("STRING[") == len(v4)
    assert sent("ICMPv6.SetDestinationIP") == [ipaddress.IPv6Address(t).exploded for t in v6_texts]
    assert sent("MLD.CreateSession") == [ipaddress.IPv6Address(t).exploded for t in v6_texts]
    for command in ("MLD.IPv6MulticastListen", "MLD.Schedule.SetSourceList"):
        listed = arguments(control, command)[0].split("LIST[")[-1].split('STRING["')[1:]
        assert [s.split('"')[0] for s in listed] == [ipaddress.IPv6Address(t).exploded for t in v6_texts]
    assert mc.echo6.RemoteAddressGet() == v6_texts[-1]  # kept as given
    assert list(mc.mld2.SourceListGet()) == v6_texts

    # Texts ipaddress refuses are refused too, before anything is sent;
    # leading zeros are the one lenient IPv4 form, read as decimal.
    control.clear_requests()
    for bad in ["10.0.0.256", "10.0.0", "10.0.0.1x", "a.b.c.d", ""]:
        with pytest.raises(ValueError):
            ipaddress.IPv4Address(bad)
        assert isinstance(raised(mc.echo.RemoteAddressSet, bad), trellimondll.ConfigError)
        assert str(raised(mc.igmp.SessionV2Add, bad)) == (
            "Quorvane::IPv4Address::ParseError: IPv4Address.ParseError")
    for bad in ["", "1.2.3.4", "ff02::1::2", "12345::", "gg::1"]:
        with pytest.raises(ValueError):
            ipaddress.IPv6Address(bad)
        assert isinstance(raised(mc.echo6.RemoteAddressSet, bad), trellimondll.ConfigError)
        assert str(raised(mc.mld.SessionV1Add, bad)) == "Quorvane::IPv6Address::ParseError: IPv6Address.ParseError"
    assert logged(control) == []
    mc.echo.RemoteAddressSet("010.000.0.1")
    assert sent("ICMPv4.SetDestinationIP") == [str(ipaddress.IPv4Address("10.0.0.1"))]
    assert mc.echo.RemoteAddressGet() == "010.000.0.1"
    T.delete_MLDv2IPMulticastListen(listen)


def test_igmp_sessions_listen_and_count(mc, control):
    m = mc
    assert [T.IGMPMemberSession_VersionGet(s) for s in (m.igmp1, m.igmp2, m.igmp3)] == [1, 2, 3]
    assert m.igmp.SessionV1Add("235.000.0.1").MulticastAddressGet() == "235.0.0.1"
    assert (m.igmp3.SourceFilterModeGet(), list(m.igmp3.SourceListGet())) == (INCLUDE, [])
    m.igmp3.MulticastListen(EXCLUDE, trellimondll.StringList(["10.0.0.1"]))
    control.clear_requests()
    assert isinstance(raised(m.igmp3.MulticastListen, 2, trellimondll.StringList(["bad"])), trellimondll.ConfigError)
    refuse(control, "IGMP.IPMulticastListen", "DomainError", "ConfigError", "InvalidConfig")
    assert isinstance(raised(m.igmp3.MulticastListen, INCLUDE, trellimondll.StringList()), trellimondll.ConfigError)
    assert (m.igmp3.SourceFilterModeGet(), list(m.igmp3.SourceListGet())) == (EXCLUDE, ["10.0.0.1"])
    m.igmp1.Join()
    m.igmp2.Leave()
    assert logged(control) == ["IGMP.IPMulticastListen", "IGMP.Join", "IGMP.Leave"]

    assert (m.igmp_info.RxGet(), m.igmp_info.RxReportsGet(), m.igmp_info.TxGet(),
            m.igmp_session_info.RxVersion1ReportsGet(), m.igmp_session_info.RefreshTimestampGet()) == (7, 8, 9, 8, 700)
    missing = raised(m.igmp_info.RxVersion3ReportsGet)
    assert type(missing) is RuntimeError and str(missing).endswith("Key not found in stats: 109")
    other = m.port.GetTrellimondInterface().PortCreate()
    other.Layer2EthIISet()
    other_igmp = other.Layer3IPv4Set().ProtocolIgmpGet()
    unset = raised(other_igmp.ProtocolInfoDestroy, m.igmp_info)
    assert type(unset) is RuntimeError and str(unset).endswith(": value not set.")
    other_igmp.ProtocolInfoGet()
    foreign = raised(other_igmp.ProtocolInfoDestroy, m.igmp_info)
    assert str(foreign).endswith("IGMPProtocol: IGMPProtocolInfo not registered.")
    control.clear_requests()
    m.igmp.ProtocolInfoDestroy(m.igmp_info)
    assert m.igmp.ProtocolInfoGet().RxGet() == 7
    assert logged(control) == ["IGMP.ProtocolInfo.Destroy", "IGMP.ProtocolInfo.Create",
                               "IGMP.ProtocolInfo.GetCumulativeSnapshot"]


def test_handles_of_destroyed_objects_raise_and_tree_objects_refuse_their_destroy(mc, control):
    m = mc
    sessions = m.icmp.SessionGet()
    m.icmp.SessionDestroy(m.echo)
    m.igmp.SessionDestroy(m.igmp1)
    m.mld.SessionDestroy(m.mld1)
    for call, argument in [(T.ICMPEchoSession_TtlGet, m.echo), (T.ICMPEchoSessionInfo_RxEchoRepliesGet, m.echo_info),
                           (T.IGMPv1MemberSession_Join, m.igmp1), (T.IGMPMemberSessionInfo_RxGet, m.igmp_session_info),
                           (T.MLDv1MulticastListenerSession_ListeningStart, m.mld1),
                           (T.MLDMulticastListenerSessionInfo_TxGet, m.mld_session_info)]:
        with pytest.raises(ReferenceError):
            call(argument)
    with pytest.raises(ReferenceError):
        sessions[0]
    for function, handle, type_name in [
            (T.delete_AbstractRefreshableResult, m.echo6_info, "API::AbstractRefreshableResult *"),
            (T.delete_AbstractRefreshableResult, m.mld_info, "API::AbstractRefreshableResult *"),
            (T.delete_SchedulableObject, m.igmp3, "API::SchedulableObject *"),
            (T.delete_SchedulableObject, m.mld2, "API::SchedulableObject *")]:
        caught = raised(function, handle)
        assert (type(caught), str(caught)) == (RuntimeError, not_owned(function.__name__, type_name))
    assert m.mld2.SourceFilterModeGet() == INCLUDE and m.echo6_info.TxEchoRepliesGet() == 8


def mld_sent(mc, control):
    """The MLD and schedule commands logged so far, once the ones sent
    without waiting have arrived: a later call on the same connection has
    been answered."""
    mc.port.ServerGet().TimestampGet()
    return [c for c in logged(control) if c.startswith(("MLD.", "Schedule."))]


def test_a_script_owns_its_mld_schedules_until_their_session_goes(mc, control):
    start = trellimondll.MLDv1StartListening(mc.mld1)
    stop = trellimondll.MLDv1StopListening(mc.mld1)
    listen = trellimondll.MLDv2IPMulticastListen(mc.mld2)
    assert start.this.own() and listen.SourceFilterGet() == EXCLUDE and list(listen.MulticastSourcesGet()) == []
    assert logged(control) == ["MLD.CreateStartSchedule", "MLD.CreateStopSchedule",
                               "MLD.CreateIPMulticastListenSchedule", "MLD.Schedule.SetFilterMode"]
    assert arguments(control, "MLD.Schedule.SetFilterMode") == ["LIST[INT64[8303], INT32[0]]"]
    listen.SourceFilterSet(INCLUDE)
    refuse(control, "MLD.Schedule.SetFilterMode", "DomainError", "ConfigError", "InvalidConfig")
    assert isinstance(raised(listen.SourceFilterSet, EXCLUDE), trellimondll.ConfigError)
    assert isinstance(raised(listen.SourceFilterSet, 5), trellimondll.ConfigError)
    assert listen.SourceFilterGet() == INCLUDE
    start.Start()  # a Schedule too
    assert list(mc.mld1.ScheduleGet()) == []

    # Deleted while its session lives: removed from the server.
    control.clear_requests()
    del start
    assert mld_sent(mc, control) == ["Schedule.Destroy"]
    assert arguments(control, "Schedule.Destroy") == ["LIST[INT64[8301]]"]
    # A handle the script does not own is refused.
    stop.this.disown()
    caught = raised(T.delete_MLDv1StopListening, stop)
    assert (type(caught), str(caught)) == (RuntimeError, not_owned("delete_MLDv1StopListening",
                                                                   "API::MLDv1StopListening *"))
    stop.this.acquire()

    # The session goes first: its schedules leave the server with it and
    # raise from then on; deleting them sends nothing more.
    control.clear_requests()
    mc.mld.SessionDestroy(mc.mld2)
    assert mld_sent(mc, control) == ["MLD.DestroySession", "Schedule.Destroy"]
    for call in (lambda: listen.SourceFilterSet(EXCLUDE), listen.MulticastSourcesGet, listen.Start):
        caught = raised(call)
        assert type(caught) is trellimondll.ConfigError and "no longer exists" in str(caught)
    control.clear_requests()
    del listen
    assert mld_sent(mc, control) == []
    mc.port6.GetTrellimondInterface().PortDestroy(mc.port6)
    assert "Schedule.Destroy" in mld_sent(mc, control)
    assert isinstance(raised(stop.Start), trellimondll.ConfigError)
    del stop
