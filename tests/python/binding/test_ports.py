"""Ports, their results and packet dumps, end to end against the virtual
server: the functions' contract (names, argument conversion and its texts),
what each call sends, counters predicted from the server's fixed traffic,
the history's samples, packet dumps read back as pcap, and handles of
objects that their owners have since destroyed."""

import os
import re

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import (BROADCAST_RATE, BROADCAST_SIZES, CAPTURE_RATE, CAPTURE_SIZES, RECEIVER_SET_UP, SECOND,
                          UNICAST_RATE, UNICAST_SIZES, address, frames_after, in_method as method, logged as sent,
                          null_reference)
from pcap import read_pcap
from layer_stack import PPP_ID, answer, connect
from virtual_server import Connection, int32, int64, lst, text, wait_until

SCRIPTED_ERROR = lst(text("DomainError", "ConfigError", "InvalidConfig"), text("no"))


def settle(control, command):
    """Waits for `command`, which the library sends without waiting for its
    reply, to reach the server; then forgets the requests so far."""
    assert wait_until(lambda: command in sent(control))
    control.clear_requests()


def arguments_of(control, command):
    return [arguments for _, _, name, arguments in control.requests() if name == command]


def api_message(error):
    return error.value.getMessage()


@pytest.fixture
def interface(server):
    return server.InterfaceGetByName("trunk-1-1")


@pytest.fixture
def port(interface):
    return interface.PortCreate()


@pytest.fixture
def dump(interface):
    return interface.PacketDumpCreate()


# --- The functions' contract ---------------------------------------------------

def contract_cases(port, interface, dump, snapshot, history):
    """(call, exception, message) of argument errors: nothing reaches the API."""
    return [
        (lambda: T.TrellimondPort_MDLSet(port, -1), OverflowError, method("TrellimondPort_MDLSet", 2, "u_int32")),
        (lambda: T.TrellimondPort_MDLSet(port, "1"), TypeError, method("TrellimondPort_MDLSet", 2, "u_int32")),
        (lambda: T.TrellimondPort_MDLSet(port, 2**32), OverflowError, method("TrellimondPort_MDLSet", 2, "u_int32")),
        (lambda: T.TrellimondPort_MDLSet(port), TypeError, "TrellimondPort_MDLSet expected 2 arguments, got 1"),
        (lambda: T.TrellimondPort_MDLSet(port, 1, 2), TypeError,
         "TrellimondPort_MDLSet expected 2 arguments, got 3"),
        (lambda: T.TrellimondPort_MDLGet(interface), TypeError,
         method("TrellimondPort_MDLGet", 1, "API::TrellimondPort const *")),
        (lambda: T.TrellimondPort_Start(interface), TypeError,
         method("TrellimondPort_Start", 1, "API::TrellimondPort *")),
        (lambda: T.TrellimondPort_CapabilityListGet(interface), TypeError,
         method("TrellimondPort_CapabilityListGet", 1, "API::TrellimondPort const *")),
        (lambda: T.TrellimondPort_CapabilityGetByName(port, None), ValueError,
         null_reference("TrellimondPort_CapabilityGetByName", 2, "std::string const &")),
        (lambda: T.TrellimondPort_CapabilityIsSupported(port, b"IPv4"), TypeError,
         method("TrellimondPort_CapabilityIsSupported", 2, "std::string const &")),
        (lambda: T.TrellimondPort_TxStreamRemove(port, None), ValueError,
         null_reference("TrellimondPort_TxStreamRemove", 2, "API::Stream &")),
        (lambda: T.TrellimondPort_Layer25VlanRemove(port, port), TypeError,
         method("TrellimondPort_Layer25VlanRemove", 2, "API::VLANTag &")),
        (lambda: T.TrellimondPort_Start(None), ValueError, null_reference("TrellimondPort_Start", 1, "API::TrellimondPort *")),
        (lambda: T.PacketDump_SnapshotLengthSet(dump, 2**31), OverflowError,
         method("PacketDump_SnapshotLengthSet", 2, "int32_t")),
        (lambda: T.PacketDump_Start(dump, b"x.pcap"), TypeError, method("PacketDump_Start", 2, "std::string const &")),
        (lambda: T.PacketDump_FilterSet(dump, None), ValueError,
         null_reference("PacketDump_FilterSet", 2, "std::string const &")),
        (lambda: T.PacketDump_FileSizeGet(port), TypeError,
         method("PacketDump_FileSizeGet", 1, "API::PacketDump const *")),
        (lambda: T.PacketDump_Stop(port), TypeError, method("PacketDump_Stop", 1, "API::PacketDump *")),
        (lambda: T.TrellimondPortResultRxData_PacketCountGet(port), TypeError,
         method("TrellimondPortResultRxData_PacketCountGet", 1, "API::TrellimondPortResultRxData const *")),
        (lambda: T.TrellimondPortResultData_RxAllGet(port), TypeError,
         method("TrellimondPortResultData_RxAllGet", 1, "API::TrellimondPortResultData *")),
        (lambda: T.TrellimondPortResultSnapshot_TimestampGet(history), TypeError,
         method("TrellimondPortResultSnapshot_TimestampGet", 1, "API::TrellimondPortResultSnapshot const *")),
        (lambda: T.TrellimondPortResultSnapshot_Clear(history), TypeError,
         method("TrellimondPortResultSnapshot_Clear", 1, "API::TrellimondPortResultSnapshot *")),
        (lambda: T.TrellimondPortResultHistory_Clear(snapshot), TypeError,
         method("TrellimondPortResultHistory_Clear", 1, "API::TrellimondPortResultHistory *")),
        (lambda: T.TrellimondPortResultHistory_CumulativeGet(snapshot), TypeError,
         method("TrellimondPortResultHistory_CumulativeGet", 1, "API::TrellimondPortResultHistory const *")),
        (lambda: T.TrellimondPortResultHistory_CumulativeGetByIndex(history, -1), OverflowError,
         method("TrellimondPortResultHistory_CumulativeGetByIndex", 2, "size_t")),
        (lambda: T.TrellimondPortResultHistory_IntervalGetByIndex(history, 2**32), OverflowError,
         method("TrellimondPortResultHistory_IntervalGetByIndex", 2, "size_t")),
        (lambda: T.TrellimondPortResultHistory_CumulativeGetByTime(history, 2**63), OverflowError,
         method("TrellimondPortResultHistory_CumulativeGetByTime", 2, "std::int64_t")),
        (lambda: T.TrellimondPortResultHistory_SamplingBufferLengthSet(history, "10"), TypeError,
         method("TrellimondPortResultHistory_SamplingBufferLengthSet", 2, "int64_t")),
        (lambda: T.TrellimondPortResultHistory_SamplingIntervalDurationSet(history, -2**63 - 1), OverflowError,
         method("TrellimondPortResultHistory_SamplingIntervalDurationSet", 2, "int64_t")),
    ]


def test_argument_errors_raise_exact_texts_and_send_nothing(port, interface, dump, control):
    snapshot, history = port.ResultGet(), port.ResultHistoryGet()
    control.clear_requests()
    for call, exception, message in contract_cases(port, interface, dump, snapshot, history):
        with pytest.raises(exception) as error:
            call()
        assert str(error.value) == message
    assert sent(control) == []


def test_the_tuple_getters_hand_out_tuples_of_borrowed_samples(port, control):
    history = port.ResultHistoryGet()
    port.Start()
    control.advance(3 * SECOND)
    history.Refresh()
    for getter in (T.TrellimondPortResultHistory_CumulativeGet, T.TrellimondPortResultHistory_IntervalGet):
        samples = getter(history)
        assert type(samples) is tuple and len(samples) > 0
        assert all(isinstance(sample, trellimondll.TrellimondPortResultData) for sample in samples)
        assert all(not sample.this.own() for sample in samples)


# --- Navigation, MDL, start and stop -------------------------------------------

def test_navigation_reaches_interface_and_server_without_traffic(port, interface, server, control):
    control.clear_requests()
    assert address(port.GetTrellimondInterface()) == address(interface)
    assert address(port.ServerGet()) == address(server)
    assert port.InterfaceNameGet() == "trunk-1-1"
    assert sent(control) == []
    assert (port.InterfaceSpeedGet(), port.InterfaceSwitchIdGet()) == (1000000000, 1)


def test_speed_and_switch_id_default_when_the_server_lacks_their_commands(root, virtual_server, control):
    with Connection(virtual_server.port) as connection:
        names = [name.decode() for name in connection.call("RPC.Server.GetCommands")[1]]
    control.set_commands(*[n for n in names if n not in ("Interface.GetSpeed", "Interface.GetSwitchId")])
    port = root.ServerAdd("127.0.0.1", virtual_server.port).InterfaceGetByName("nontrunk-1").PortCreate()
    control.clear_requests()
    assert (port.InterfaceSpeedGet(), port.InterfaceSwitchIdGet()) == (1000000000, 1)
    assert sent(control) == []


def test_mdl_is_asked_every_time_and_set_as_int32_bits(port, control):
    control.clear_requests()
    assert (port.MDLGet(), port.MDLMaximumGet(), port.MDLGet()) == (1518, 9216, 1518)
    assert sent(control) == ["Port.GetMDL", "Port.GetMaximumMDL", "Port.GetMDL"]
    port.MDLSet(9000)
    assert port.MDLGet() == 9000
    control.clear_requests()
    for refused in (4294967295, 63, 9217):
        with pytest.raises(trellimondll.ConfigError):
            T.TrellimondPort_MDLSet(port, refused)
    values = [re.search(r"INT32\[(-?\d+)\]\]$", arguments).group(1)
              for arguments in arguments_of(control, "Port.SetMDL")]
    assert values == ["-1", "63", "9217"]
    assert port.MDLGet() == 9000


def test_counters_follow_the_rate_while_started(port, control):
    snapshot = port.ResultGet()
    start = snapshot.RefreshTimestampGet()
    with pytest.raises(trellimondll.DomainError) as error:
        snapshot.RxUnicastGet().TimestampFirstGet()
    assert api_message(error) == "The counter TimestampFirst is unavailable"

    control.clear_requests()
    port.Start()
    control.advance(2500 * 1000000)
    port.Stop()
    control.advance(SECOND)
    snapshot.Refresh()
    assert sent(control) == ["Port.Start", "Port.Stop", "Port.GetCounters"]
    assert snapshot.RefreshTimestampGet() == start + 3500 * 1000000

    unicast_count, unicast_bytes = frames_after(UNICAST_RATE, UNICAST_SIZES, 2500 * 1000000)
    broadcast_count, broadcast_bytes = frames_after(BROADCAST_RATE, BROADCAST_SIZES, 2500 * 1000000)
    sets = {
        "unicast": (snapshot.RxUnicastGet(), unicast_count, unicast_bytes),
        "broadcast": (snapshot.RxBroadcastGet(), broadcast_count, broadcast_bytes),
        "all": (snapshot.RxAllGet(), unicast_count + broadcast_count, unicast_bytes + broadcast_bytes),
    }
    for name, (counters, count, size) in sets.items():
        assert (counters.PacketCountGet(), counters.ByteCountGet()) == (count, size), name
        assert counters.ByteCountWithCRCGet() == size + 4 * count, name
    unicast = snapshot.RxUnicastGet()
    assert (unicast.FramesizeMinimumGet(), unicast.FramesizeMaximumGet()) == (min(UNICAST_SIZES), max(UNICAST_SIZES))
    assert unicast.TimestampFirstGet() == start + SECOND // UNICAST_RATE
    assert unicast.TimestampLastGet() == start + 2500 * 1000000
    assert snapshot.RxBroadcastGet().FramesizeMaximumGet() == max(BROADCAST_SIZES)


def test_refresh_impl_fetches_the_counters_once(port, control):
    snapshot = port.ResultGet()
    port.Start()
    control.advance(SECOND)
    control.clear_requests()
    T.TrellimondPortResultSnapshot_RefreshImpl(snapshot)
    assert sent(control) == ["Port.GetCounters"]
    assert snapshot.RxUnicastGet().PacketCountGet() == UNICAST_RATE


# --- Clearing results ----------------------------------------------------------

def started_port_with_results(port, control):
    snapshot, history = port.ResultGet(), port.ResultHistoryGet()
    port.Start()
    control.advance(3 * SECOND)
    snapshot.Refresh()
    history.Refresh()
    return snapshot, history


def test_result_clear_resets_the_server_then_the_kept_results(port, control):
    snapshot, history = started_port_with_results(port, control)
    assert history.CumulativeLengthGet() > 0 and history.IntervalLengthGet() > 0
    control.clear_requests()
    port.ResultClear()
    assert sent(control) == ["Port.ResetCounters"]
    assert (history.CumulativeLengthGet(), history.IntervalLengthGet(), snapshot.RefreshTimestampGet()) == (0, 0, 0)
    with pytest.raises(trellimondll.DomainError):
        snapshot.RxAllGet().PacketCountGet()
    control.advance(SECOND)
    snapshot.Refresh()
    assert snapshot.RxUnicastGet().PacketCountGet() == UNICAST_RATE


def test_a_failed_counter_reset_keeps_the_kept_results(port, control):
    snapshot, history = started_port_with_results(port, control)
    kept = (snapshot.RefreshTimestampGet(), snapshot.RxUnicastGet().PacketCountGet(),
            history.CumulativeLengthGet(), history.IntervalLengthGet())
    sample = history.CumulativeLatestGet()
    control.script("Port.ResetCounters", "error", SCRIPTED_ERROR)
    with pytest.raises(trellimondll.ConfigError):
        port.ResultClear()
    assert (snapshot.RefreshTimestampGet(), snapshot.RxUnicastGet().PacketCountGet(),
            history.CumulativeLengthGet(), history.IntervalLengthGet()) == kept
    assert sample.RxUnicastGet().PacketCountGet() == 3 * UNICAST_RATE


def test_result_clear_on_a_new_port_creates_no_results(port, control):
    control.clear_requests()
    port.ResultClear()
    assert sent(control) == ["Port.ResetCounters"]
    snapshot, history = port.ResultGet(), port.ResultHistoryGet()
    assert address(port.ResultGet()) == address(snapshot) and address(port.ResultHistoryGet()) == address(history)


def test_snapshot_clear_empties_the_counters_locally(port, control):
    snapshot, _ = started_port_with_results(port, control)
    control.clear_requests()
    snapshot.Clear()
    assert sent(control) == []
    assert snapshot.RefreshTimestampGet() == 0
    getters = ("PacketCountGet", "ByteCountGet", "ByteCountWithCRCGet", "TimestampGet", "TimestampFirstGet",
               "TimestampLastGet", "FramesizeMinimumGet", "FramesizeMaximumGet", "IntervalDurationGet")
    for counters in (snapshot.RxUnicastGet(), snapshot.RxBroadcastGet(), snapshot.RxAllGet()):
        for getter in getters:
            with pytest.raises(trellimondll.DomainError) as error:
                getattr(counters, getter)()
            assert api_message(error).startswith("The counter ")
    snapshot.Refresh()
    assert snapshot.RxUnicastGet().PacketCountGet() == 3 * UNICAST_RATE


# --- The history ---------------------------------------------------------------

def test_history_samples_add_up_and_are_found_by_index_and_time(port, control):
    history = port.ResultHistoryGet()
    control.clear_requests()
    history.SamplingIntervalDurationSet(5 * SECOND)
    history.SamplingBufferLengthSet(20)
    assert arguments_of(control, "Port.SetIntervalDuration")[0].endswith("INT64[5000000000]]")
    assert arguments_of(control, "Port.SetIntervalCount")[0].endswith("INT64[20]]")
    assert (history.SamplingIntervalDurationGet(), history.SamplingBufferLengthGet()) == (5 * SECOND, 20)

    port.Start()
    control.advance(12500 * 1000000)
    history.Refresh()
    port.ResultGet().Refresh()
    intervals, totals = history.IntervalGet(), history.CumulativeGet()
    assert len(intervals) == len(totals) == history.IntervalLengthGet() == history.CumulativeLengthGet() == 3
    unicast_total = port.ResultGet().RxUnicastGet().PacketCountGet()
    assert unicast_total == frames_after(UNICAST_RATE, UNICAST_SIZES, 12500 * 1000000)[0]
    assert sum(sample.RxUnicastGet().PacketCountGet() for sample in intervals) == unicast_total
    running = 0
    for interval, total in zip(intervals, totals):
        running += interval.RxAllGet().PacketCountGet()
        assert total.RxAllGet().PacketCountGet() == running
    start = intervals[0].TimestampGet()
    assert [sample.TimestampGet() - start for sample in intervals] == [0, 5 * SECOND, 10 * SECOND]
    for sample in intervals:
        assert sample.IntervalDurationGet() == sample.RxUnicastGet().IntervalDurationGet() == 5 * SECOND

    assert address(history.IntervalLatestGet()) == address(intervals[1])
    assert address(history.CumulativeLatestGet()) == address(totals[2])
    for i, sample in enumerate(intervals):
        assert address(history.IntervalGetByIndex(i)) == address(sample)
        assert address(history.IntervalGetByTime(sample.TimestampGet())) == address(sample)
    assert address(history.CumulativeGetByTime(totals[0].TimestampGet())) == address(totals[0])
    for call in (lambda: history.CumulativeGetByIndex(3), lambda: history.IntervalGetByIndex(3),
                 lambda: history.CumulativeGetByTime(start + 1), lambda: history.IntervalGetByTime(start - 1)):
        with pytest.raises(trellimondll.ConfigError) as error:
            call()
        assert api_message(error).startswith("Value outside of allowed range")


def test_history_lists_are_copies_and_setters_keep_or_drop_samples(port, control):
    history = port.ResultHistoryGet()
    port.Start()
    control.advance(3 * SECOND)
    history.Refresh()
    before = history.IntervalGet()
    lengths = (history.CumulativeLengthGet(), history.IntervalLengthGet())
    control.advance(2 * SECOND)
    history.Refresh()
    assert len(before) == lengths[1] < history.IntervalLengthGet()
    lengths = (history.CumulativeLengthGet(), history.IntervalLengthGet())

    history.SamplingBufferLengthSet(10)
    assert (history.CumulativeLengthGet(), history.IntervalLengthGet()) == lengths
    for refused in (lambda: history.SamplingIntervalDurationSet(1),
                    lambda: (control.script("Port.SetIntervalDuration", "error", SCRIPTED_ERROR),
                             history.SamplingIntervalDurationSet(2 * SECOND))):
        with pytest.raises(trellimondll.ConfigError):
            refused()
        assert (history.CumulativeLengthGet(), history.IntervalLengthGet()) == lengths
    history.SamplingIntervalDurationSet(2 * SECOND)
    assert (history.CumulativeLengthGet(), history.IntervalLengthGet()) == (0, 0)


def test_history_clear_drops_the_samples_locally(port, control):
    history = port.ResultHistoryGet()
    port.Start()
    control.advance(3 * SECOND)
    history.Refresh()
    refreshed = history.RefreshTimestampGet()
    control.clear_requests()
    history.Clear()
    assert sent(control) == []
    assert (history.CumulativeLengthGet(), history.IntervalLengthGet()) == (0, 0)
    assert history.RefreshTimestampGet() == refreshed
    for latest in (history.CumulativeLatestGet, history.IntervalLatestGet):
        with pytest.raises(trellimondll.ConfigError):
            latest()
    assert history.CumulativeGet() == () and history.IntervalGet() == ()


# --- Handles of destroyed objects ----------------------------------------------

def test_handles_of_a_destroyed_port_and_its_children_raise(port, interface, control):
    stream, snapshot = port.TxStreamAdd(), port.ResultGet()
    counters = snapshot.RxUnicastGet()
    other = interface.PortCreate()
    interface.PortDestroy(port)
    settle(control, "Port.Destroy")
    calls = [lambda: port.MDLGet(), lambda: T.TrellimondPort_Start(port), lambda: port.TxStreamGet(),
             lambda: snapshot.RefreshTimestampGet(), lambda: counters.PacketCountGet(),
             lambda: other.TxStreamRemove(stream)]
    for call in calls:
        with pytest.raises(ReferenceError):
            call()
    assert sent(control) == []
    assert other.MDLGet() == 1518


def test_handles_of_cleared_history_samples_raise(port, control):
    history = port.ResultHistoryGet()
    port.Start()
    control.advance(3 * SECOND)
    history.Refresh()
    sample = history.IntervalGetByIndex(0)
    counters = sample.RxAllGet()
    listed = history.IntervalGet() + history.CumulativeGet()
    history.Clear()
    # The refresh builds new samples, likely at the addresses just freed: the
    # old handles must not pass for them.
    control.advance(3 * SECOND)
    history.Refresh()
    old = [sample.TimestampGet, sample.RxUnicastGet, counters.PacketCountGet]
    old += [item.TimestampGet for item in listed]
    for call in old:
        with pytest.raises(ReferenceError):
            call()


def test_handles_of_samples_dropped_by_a_new_interval_duration_raise(port, control):
    history = port.ResultHistoryGet()
    port.Start()
    control.advance(3 * SECOND)
    history.Refresh()
    sample = history.CumulativeLatestGet()
    history.SamplingIntervalDurationSet(2 * SECOND)
    with pytest.raises(ReferenceError):
        sample.IntervalDurationGet()


def test_handles_of_cleared_snapshot_counters_raise(port, control):
    snapshot = port.ResultGet()
    old = [snapshot.RxUnicastGet(), snapshot.RxBroadcastGet(), snapshot.RxAllGet()]
    snapshot.Clear()
    for counters in old:
        with pytest.raises(ReferenceError):
            counters.PacketCountGet()


def test_the_handle_of_a_destroyed_port_does_not_reach_a_newer_port(port, interface):
    interface.PortDestroy(port)
    newer = interface.PortCreate()
    newer.MDLSet(2000)
    with pytest.raises(ReferenceError):
        port.MDLSet(1000)
    assert newer.MDLGet() == 2000


# --- Capabilities --------------------------------------------------------------

def test_capabilities_are_built_once(port, control):
    control.clear_requests()
    first = port.CapabilityListGet()
    built = sent(control)
    assert "Port.CapabilitiesGet" in built
    second = port.CapabilityListGet()
    assert isinstance(second, trellimondll.CapabilityList) and second.this.own()
    assert [address(c) for c in first] == [address(c) for c in second] and len(first) > 0
    assert sent(control) == built
    assert port.CapabilityIsSupported("IPv4") is True
    assert port.CapabilityIsSupported("No.Such.Capability") is False
    with pytest.raises(trellimondll.ConfigError) as error:
        port.CapabilityGetByName("No.Such.Capability")
    assert api_message(error) == "Unsupported config: Capability No.Such.Capability is not available!"
    assert address(port.CapabilityGetByName("IPv4")) in [address(c) for c in first]
    assert sent(control) == built


# --- Layers and child families -------------------------------------------------

def test_layer_slots(port, interface):
    for call in (port.Layer25VlanAdd, port.Layer25PPPoEAdd, port.Layer3IPv4Set, port.Layer3IPv6Set,
                 port.Layer2EthIIGet):
        with pytest.raises(trellimondll.ConfigError) as error:
            call()
        assert api_message(error) == "Layer 2 not set"
    assert len(port.Layer25VlanGet()) == len(port.Layer25PPPoEGet()) == 0
    ethernet = port.Layer2EthIISet()
    with pytest.raises(trellimondll.ConfigError) as error:
        port.Layer2EthIISet()
    assert api_message(error) == "Layer 2 already set"
    assert address(port.Layer2EthIIGet()) == address(ethernet)
    for get in (port.Layer3IPv4Get, port.Layer3IPv6Get):
        with pytest.raises(trellimondll.ConfigError) as error:
            get()
        assert api_message(error) == "Layer 3 not set"
    ipv4 = port.Layer3IPv4Set()
    assert isinstance(ipv4, trellimondll.IPv4Configuration)
    assert address(port.Layer3IPv4Get()) == address(ipv4) and port.Layer3IPv6Get() is None
    with pytest.raises(trellimondll.ConfigError) as error:
        port.Layer3IPv6Set()
    assert api_message(error) == "Layer 3 already set"
    assert isinstance(port.Layer25VlanAdd(), trellimondll.VLANTag)

    other = interface.PortCreate()
    other.Layer2EthIISet()
    ipv6 = other.Layer3IPv6Set()
    assert address(other.Layer3IPv6Get()) == address(ipv6) and other.Layer3IPv4Get() is None


FAMILIES = [
    # (name in the port's functions, element class, list class, command that creates it on the server)
    ("Layer25Vlan", "VLANTag", "Layer25VlanList", None),
    ("Layer25PPPoE", "PPPoEClient", "Layer25PPPoEList", "PPPoE.Client.Create"),
    ("ProtocolHttpServer", "HTTPServer", "HTTPServerList", "HTTP.Server.Create"),
    ("ProtocolHttpClient", "HTTPClient", "HTTPClientList", "HTTP.Client.Create"),
    ("ProtocolHttpMultiServer", "HTTPMultiServer", "HTTPMultiServerList", "HTTP.MultiServer.Create"),
    ("ProtocolHttpMultiClient", "HTTPMultiClient", "HTTPMultiClientList", "HTTP.MultiClient.Create"),
    ("ProtocolTelnetClient", "TelnetClient", "TelnetClientList", "Telnet.Client.Create"),
    ("TunnelTcp", "TCPTunnel", "TCPTunnelList", None),
    ("TxStream", "Stream", "StreamList", "Stream.Create"),
    ("RxTriggerBasic", "TriggerBasic", "TriggerBasicList", "Trigger.CreateBasic"),
    ("RxTriggerSizeDistribution", "TriggerSizeDistribution", "TriggerSizeDistributionList",
     "SizeDistribution.Create"),
    ("RxLatencyBasic", "LatencyBasic", "LatencyBasicList", "Latency.Basic.Create"),
    ("RxLatencyDistribution", "LatencyDistribution", "LatencyDistributionList", "Latency.Tracker.Create"),
    ("RxOutOfSequenceBasic", "OutOfSequence", "OutOfSequenceList", "OutOfSequence.Create"),
    ("RxCaptureBasic", "CaptureRawPacket", "CaptureRawPacketList", "Capture.Add"),
]


@pytest.mark.parametrize("family,element,listing,create", FAMILIES, ids=[f[0] for f in FAMILIES])
def test_child_family_add_get_remove(root, virtual_server, control, family, element, listing, create):
    # A PPPoE client creates its PPP object, which the virtual server does
    # not model: that command is scripted.
    answer(control, "PPP.CreateOnTopOfPPPoE", int64(PPP_ID))
    # Receivers set their filter up as they are made, which is scripted too.
    for command in RECEIVER_SET_UP:
        answer(control, command, int32())
    interface = connect(root, virtual_server, control, "PPP.CreateOnTopOfPPPoE",
                        *RECEIVER_SET_UP).InterfaceGetByName("trunk-1-1")
    port = interface.PortCreate()
    add, get, remove = (getattr(port, family + verb) for verb in ("Add", "Get", "Remove"))
    if family.startswith("Layer25"):
        port.Layer2EthIISet()
    before = get()
    control.clear_requests()
    first = add()
    if create is not None:
        assert create in sent(control)
    assert isinstance(first, getattr(trellimondll, element))
    second = add()
    assert isinstance(before, getattr(trellimondll, listing)) and before.this.own()
    assert len(before) == 0
    assert [address(child) for child in get()] == [address(first), address(second)]

    other = interface.PortCreate()
    if family.startswith("Layer25"):
        other.Layer2EthIISet()
    stranger = getattr(other, family + "Add")()
    assert remove(stranger) is None
    assert [address(child) for child in get()] == [address(first), address(second)]
    assert [address(child) for child in getattr(other, family + "Get")()] == [address(stranger)]

    remove(first)
    assert [address(child) for child in get()] == [address(second)]
    try:
        remove(first)  # a removed child: nothing else may go with it
    except ReferenceError:
        pass
    assert [address(child) for child in get()] == [address(second)]


# --- Packet dumps --------------------------------------------------------------

def test_packet_dump_downloads_a_pcap_file(dump, server, control, tmp_path):
    assert address(dump.ServerGet()) == address(server)
    assert (dump.FileNameGet(), dump.FileSizeGet(), dump.SnapshotLengthGet()) == ("", 0, 65535)
    dump.FilterSet("tcp port 80")
    dump.SnapshotLengthSet(128)
    assert (dump.FilterGet(), dump.SnapshotLengthGet()) == ("tcp port 80", 128)

    path, other = tmp_path / "capture.pcap", tmp_path / "other.pcap"
    control.clear_requests()
    dump.Start(str(path))
    assert dump.FileNameGet() == str(path)
    assert sent(control)[0] == "PacketDump.Start"
    control.clear_requests()
    dump.Start(str(other))
    assert "PacketDump.Start" not in sent(control)
    assert not other.exists() and dump.FileNameGet() == str(path)

    control.advance(SECOND)
    frames = [CAPTURE_SIZES[i % len(CAPTURE_SIZES)] for i in range(CAPTURE_RATE)]
    expected = 24 + sum(16 + min(size, 128) for size in frames)
    assert wait_until(lambda: dump.FileSizeGet() == expected, wait=10)
    dump.Stop()
    settle(control, "PacketDump.Stop")
    assert dump.FileSizeGet() == expected and os.path.getsize(path) == expected

    snaplen, linktype, records = read_pcap(path.read_bytes())
    assert (snaplen, linktype) == (128, 1)
    assert [(captured, original) for _, _, captured, original, _ in records] == [(min(s, 128), s) for s in frames]
    times = [seconds * 1000000 + micros for seconds, micros, _, _, _ in records]
    assert [b - a for a, b in zip(times, times[1:])] == [SECOND // CAPTURE_RATE // 1000] * (len(times) - 1)

    path.write_bytes(b"changed")
    dump.Stop()
    assert sent(control) == [] and dump.FileSizeGet() == expected and dump.FileNameGet() == str(path)


def test_packet_dump_refusals_keep_its_state(dump, control, tmp_path):
    control.clear_requests()
    dump.Stop()
    assert sent(control) == []
    missing = str(tmp_path / "no-such-directory" / "capture.pcap")
    with pytest.raises(trellimondll.ConfigError) as error:
        dump.Start(missing)
    assert api_message(error) == "Invalid argument: Could not open " + missing
    assert sent(control) == [] and (dump.FileNameGet(), dump.FileSizeGet()) == ("", 0)

    filter_before, length_before = dump.FilterGet(), dump.SnapshotLengthGet()
    with pytest.raises(trellimondll.TrellimondAPIException):
        dump.FilterSet("(unbalanced")
    with pytest.raises(trellimondll.ConfigError):
        dump.SnapshotLengthSet(0)
    assert (dump.FilterGet(), dump.SnapshotLengthGet()) == (filter_before, length_before)

    control.script("PacketDump.Start", "error", SCRIPTED_ERROR)
    path = tmp_path / "refused.pcap"
    with pytest.raises(trellimondll.ConfigError):
        dump.Start(str(path))
    assert path.exists() and path.read_bytes() == b"" and dump.FileNameGet() == ""


def test_a_failed_download_ends_in_order(dump, control, tmp_path):
    control.script("PacketDump.DownloadPart", "error", SCRIPTED_ERROR, times=0)
    dump.Start(str(tmp_path / "capture.pcap"))
    control.advance(SECOND)

    def failed():
        try:
            dump.FileSizeGet()
        except trellimondll.ConfigError:
            return True
        return False
    assert wait_until(failed, wait=10)
    try:
        dump.Stop()
    except trellimondll.ConfigError:
        pass
    settle(control, "PacketDump.Stop")
    dump.Stop()
    assert sent(control) == []
    control.script("PacketDump.DownloadPart", "normal")
    dump.Start(str(tmp_path / "again.pcap"))
    control.advance(SECOND)
    assert wait_until(lambda: dump.FileSizeGet() > 24, wait=10)
    dump.Stop()


def test_the_handle_of_a_destroyed_packet_dump_raises(dump, interface, control, tmp_path):
    dump.Start(str(tmp_path / "capture.pcap"))
    interface.PacketDumpDestroy(dump)
    settle(control, "PacketDump.Destroy")
    for call in (dump.FileSizeGet, dump.Stop, lambda: dump.FilterSet("udp")):
        with pytest.raises(ReferenceError):
            call()
    assert sent(control) == []
