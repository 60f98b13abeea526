"""ICMP echo, IGMP and MLD end to end, through the package alone, against
the virtual server's own model on the manual clock: pings answered by the
port that holds the address and lost where none does, group members that
join, leave and listen with sources under the switch's querier, and MLD
schedules that fire at their times. Python's ipaddress judges every
address text sent and every one the library hands back."""

import ipaddress
import re

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import raised
from layer_stack import arguments

MS = 1000000
SECOND = 1000 * MS
LINK_DELAY = 1000  # ns from one port to another over the switch
REPLY_TIMEOUT = SECOND  # after which an unanswered request counts as lost
QUERY_INTERVAL = 125 * SECOND  # of the switch's querier, whose queries arrive LINK_DELAY later
EXCLUDE, INCLUDE = T.MulticastSourceFilter_Exclude, T.MulticastSourceFilter_Include


def sent_texts(control, command):
    """The STRING texts of every logged `command`, in order."""
    return [re.findall(r'STRING\["([^"]*)"\]', args) for args in arguments(control, command)]


class Bench:
    """Ports on the first test interfaces: IPv4 10.0.0.2, 10.0.0.3, ... on
    a /24, or IPv6 configurations."""

    def __init__(self, server, control):
        self.server, self.control = server, control
        self.names = list(server.InterfaceNamesGet())
        self.used = 0

    def port(self):
        port = self.server.InterfaceGetByName(self.names[self.used]).PortCreate()
        self.used += 1
        port.Layer2EthIISet()
        return port

    def ipv4(self):
        configuration = self.port().Layer3IPv4Set()
        configuration.IpSet(str(ipaddress.IPv4Address("10.0.0.1") + self.used))
        configuration.NetmaskSet("255.255.255.0")
        return configuration

    def ipv6(self):
        return self.port().Layer3IPv6Set()

    def advance(self, nanoseconds):
        return self.control.advance(nanoseconds)

    def now(self):
        return self.server.TimestampGet()


@pytest.fixture
def bench(root, server, control):
    return Bench(server, control)


def echo_counts(info):
    info.Refresh()
    return (info.TxEchoRequestsGet(), info.RxEchoRepliesGet(), info.RxEchoRequestsGet(), info.TxEchoRepliesGet())


@pytest.mark.parametrize("held", [True, False], ids=["held", "nobody"])
def test_a_ping_is_answered_by_the_port_that_holds_the_address_and_lost_otherwise(bench, control, held):
    sender, receiver = bench.ipv4(), bench.ipv4()
    target = ipaddress.IPv4Address(receiver.IpGet()) if held else ipaddress.IPv4Address("10.0.0.99")
    # A text with leading zeros reaches the server in canonical form and
    # stays as given for the script.
    given = ".".join("%03d" % octet for octet in target.packed)
    session = sender.ProtocolIcmpGet().SessionAdd()
    session.RemoteAddressSet(given)
    assert session.RemoteAddressGet() == given
    assert sent_texts(control, "ICMPv4.SetDestinationIP") == [[str(target)]]
    session.EchoLoopIntervalSet(10 * MS)
    session.EchoLoopCountSet(5)
    info = session.SessionInfoGet()
    start = bench.now()
    session.EchoLoopStart()
    assert echo_counts(info) == (1, 0, 0, 0)

    bench.advance(2 * LINK_DELAY)
    assert echo_counts(info) == (1, 1 if held else 0, 0, 0)
    bench.advance(45 * MS)
    assert echo_counts(info) == (5, 5 if held else 0, 0, 0)
    assert info.RefreshTimestampGet() == start + 2 * LINK_DELAY + 45 * MS

    # Stopped and cleared, a single request counts alone.
    session.EchoLoopStop()
    session.EchoStatsClear()
    session.EchoRequestSend()
    bench.advance(REPLY_TIMEOUT)
    assert echo_counts(info) == (1, 1 if held else 0, 0, 0)


def test_an_ipv6_ping_reaches_a_link_local_address_and_the_services_host(bench, control):
    sender, receiver = bench.ipv6(), bench.ipv6()
    link_local = ipaddress.IPv6Address(receiver.IpLinkLocalGet())
    assert link_local.is_link_local
    session = sender.ProtocolIcmpGet().SessionAdd(7)
    info = session.SessionInfoGet()
    services = ipaddress.IPv6Address("2001:db8::1")
    for target, round_trip in ((link_local, 2 * LINK_DELAY), (services, MS)):
        session.RemoteAddressSet(target.compressed.upper())
        session.EchoRequestSend()
        bench.advance(round_trip - 1)
        before = echo_counts(info)
        bench.advance(1)
        assert echo_counts(info)[1] == before[1] + 1
    assert sent_texts(control, "ICMPv6.SetDestinationIP") == [[link_local.exploded], [services.exploded]]
    assert echo_counts(info) == (2, 2, 0, 0)


def test_the_server_refuses_a_ping_without_destination_or_own_address(bench):
    configured = bench.ipv4().ProtocolIcmpGet().SessionAdd()
    caught = raised(configured.EchoRequestSend)
    assert isinstance(caught, trellimondll.ConfigError)
    bare = bench.port().Layer3IPv4Set().ProtocolIcmpGet().SessionAdd()
    bare.RemoteAddressSet("10.0.0.1")
    assert isinstance(raised(bare.EchoLoopStart), trellimondll.ConfigError)
    assert isinstance(raised(configured.TtlSet, 256), trellimondll.ConfigError)
    assert configured.TtlGet() == 255


def igmp_counts(info):
    info.Refresh()
    return dict(rx=info.RxGet(), queries=info.RxQueriesGet(), tx=info.TxGet(), v1=info.TxVersion1ReportsGet(),
                v2=info.TxVersion2ReportsGet(), leaves=info.TxVersion2LeavesGet(), v3=info.TxVersion3ReportsGet())


def test_igmp_members_of_every_version_join_leave_and_answer_the_querier(bench, control):
    igmp = bench.ipv4().ProtocolIgmpGet()
    given = ["239.001.002.003", "239.1.2.4", "232.0.0.5"]
    v1, v2, v3 = igmp.SessionV1Add(given[0]), igmp.SessionV2Add(given[1]), igmp.SessionV3Add(given[2])
    groups = [ipaddress.IPv4Address(g.MulticastAddressGet()) for g in (v1, v2, v3)]
    assert groups == [ipaddress.IPv4Address(".".join(str(int(p)) for p in g.split("."))) for g in given]
    assert all(group.is_multicast for group in groups)
    assert [texts[0] for texts in sent_texts(control, "IGMP.CreateSession")] == [str(g) for g in groups]
    infos = [session.SessionInfoGet() for session in (v1, v2, v3)]
    protocol = igmp.ProtocolInfoGet()

    v1.Join()
    v2.Join()
    sources = ["10.0.0.7", "010.000.000.008"]
    v3.MulticastListen(EXCLUDE, trellimondll.StringList(sources))
    assert list(v3.SourceListGet()) == sources and v3.SourceFilterModeGet() == EXCLUDE
    assert sent_texts(control, "IGMP.IPMulticastListen") == [
        [str(ipaddress.IPv4Address(".".join(str(int(p)) for p in s.split(".")))) for s in sources]]
    bench.advance(QUERY_INTERVAL + LINK_DELAY)
    assert [igmp_counts(i) for i in infos] == [
        dict(rx=1, queries=1, tx=2, v1=2, v2=0, leaves=0, v3=0),
        dict(rx=1, queries=1, tx=2, v1=0, v2=2, leaves=0, v3=0),
        dict(rx=1, queries=1, tx=2, v1=0, v2=0, leaves=0, v3=2)]

    # Version 1 leaves silently, version 2 with a leave, version 3 by
    # including no source; no one answers the next query.
    v1.Leave()
    v2.Leave()
    v3.MulticastListen(INCLUDE, trellimondll.StringList())
    bench.advance(QUERY_INTERVAL)
    assert [igmp_counts(i)["tx"] for i in infos] == [2, 3, 3]
    assert igmp_counts(infos[1])["leaves"] == 1
    protocol.Refresh()
    assert (protocol.RxQueriesGet(), protocol.RxVersion3QueriesGet(), protocol.TxReportsGet(),
            protocol.TxVersion2LeavesGet(), protocol.TxGet()) == (2, 2, 7, 1, 8)
    assert protocol.RefreshTimestampGet() == bench.now()


def mld_counts(info):
    info.Refresh()
    return dict(queries=info.RxListenerQueriesGet(), tx=info.TxGet(), v1=info.TxVersion1ListenerReportsGet(),
                dones=info.TxVersion1ListenerDonesGet(), v2=info.TxVersion2ListenerReportsGet())


def test_mld_listeners_start_stop_and_listen_with_sources(bench, control):
    mld = bench.ipv6().ProtocolMldGet()
    v1, v2 = mld.SessionV1Add("FF0E:0::1:2"), mld.SessionV2Add("ff05::abcd")
    for session, given in ((v1, "FF0E:0::1:2"), (v2, "ff05::abcd")):
        assert ipaddress.IPv6Address(session.MulticastAddressGet()) == ipaddress.IPv6Address(given)
    assert [texts[0] for texts in sent_texts(control, "MLD.CreateSession")] == [
        ipaddress.IPv6Address(g).exploded for g in ("ff0e::1:2", "ff05::abcd")]
    first, second = v1.SessionInfoGet(), v2.SessionInfoGet()
    v1.ListeningStart()
    v2.MulticastListen(INCLUDE, trellimondll.StringList(["2001:DB8::7"]))
    assert sent_texts(control, "MLD.IPv6MulticastListen") == [[ipaddress.IPv6Address("2001:db8::7").exploded]]
    bench.advance(QUERY_INTERVAL + LINK_DELAY)
    v1.ListeningStop()
    assert mld_counts(first) == dict(queries=1, tx=3, v1=2, dones=1, v2=0)
    assert mld_counts(second) == dict(queries=1, tx=2, v1=0, dones=0, v2=2)


def test_mld_schedules_start_and_stop_listening_at_their_times(bench, control):
    mld = bench.ipv6().ProtocolMldGet()
    v1, v2 = mld.SessionV1Add("ff0e::1"), mld.SessionV2Add("ff0e::2")
    start, stop = trellimondll.MLDv1StartListening(v1), trellimondll.MLDv1StopListening(v1)
    listen = trellimondll.MLDv2IPMulticastListen(v2)
    listen.SourceFilterSet(INCLUDE)
    listen.MulticastSourcesSet(trellimondll.StringList(["2001:db8::9", "2001:db8::a"]))
    assert sent_texts(control, "MLD.Schedule.SetSourceList") == [
        [ipaddress.IPv6Address(s).exploded for s in ("2001:db8::9", "2001:db8::a")]]
    for schedule, wait in ((start, 5 * SECOND), (stop, 10 * SECOND), (listen, 7 * SECOND)):
        schedule.InitialTimeToWaitSet(wait)
        schedule.Start()
    first, second = v1.SessionInfoGet(), v2.SessionInfoGet()

    bench.advance(5 * SECOND - 1)
    assert mld_counts(first)["tx"] == 0
    bench.advance(1)
    assert mld_counts(first) == dict(queries=0, tx=1, v1=1, dones=0, v2=0)
    bench.advance(2 * SECOND)
    assert mld_counts(second)["v2"] == 1
    bench.advance(3 * SECOND)
    assert mld_counts(first) == dict(queries=0, tx=2, v1=1, dones=1, v2=0)
    # Only the listener answers the first query.
    bench.advance(QUERY_INTERVAL)
    assert (mld_counts(first)["tx"], mld_counts(second)["v2"]) == (2, 2)
    del start, stop, listen
