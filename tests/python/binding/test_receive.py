"""The receive analysers through the binding: their functions' names and
argument conversion, the handles of objects that their owners destroyed or
replaced (a new latency-distribution snapshot, cleared samples and frames,
a frame's bytes), the refusals to destroy tree objects, and what the binding
passes on of the library's behaviour. The receive commands are scripted
through the control channel, so that each test decides their replies."""

import os
import re

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import in_method as method, logged as sent, not_owned, null_reference, raised
from scripted_port import DONE, REFUSED, ScriptedPort
from virtual_server import int32, int64, lst, text

SECOND = 1000000000
KINDS = ["Trigger", "SizeDistribution", "OutOfSequence", "Latency.Basic", "Latency.Tracker", "Capture"]
TAGS = ["SetTagFormat", "SetTagMetrics", "SetTagPosition", "SetDefaultTagFormat", "SetDefaultTagMetrics",
        "SetDefaultTagPosition"]
SETTERS = (["%s.%s" % (k, c) for k in KINDS for c in ("Destroy", "SetFilter")]
           + ["%s.ClearCounters" % k for k in ("Trigger", "SizeDistribution", "OutOfSequence", "Latency.Basic")]
           + ["%s.%s" % (k, c) for k in ("OutOfSequence", "Latency.Basic", "Latency.Tracker") for c in TAGS]
           + ["%s.%s" % (k, c) for k in ("Trigger", "OutOfSequence", "Latency.Basic", "Latency.Tracker")
              for c in ("SetIntervalDuration", "SetIntervalBufferLength")]
           + ["Latency.Tracker.SetRange", "Latency.Tracker.Reset", "Capture.Start", "Capture.Stop", "Capture.Clear",
              "Frame.Create", "Frame.EnableTag", "Frame.Destroy"])
OPTIONAL = re.compile(r"^(Frame\.Get(L3|L4)Auto\w+Enabled|.*/Batch)$")
CREATORS = ["Trigger.CreateBasic", "SizeDistribution.Create", "OutOfSequence.Create", "Latency.Basic.Create",
            "Latency.Tracker.Create", "Capture.Add", "Frame.Create"]


def table(*pairs):
    return lst(int32(*(p[0] for p in pairs)), int64(*(p[1] for p in pairs)))


def history(*interval, cumulative=(), time=5000):
    return lst(int64(time), lst(*interval), lst(*cumulative))


def frames(*records, time=5000):
    return lst(int64(time), lst(*(lst(int64(t), text(b)) for t, b in records)))


READERS = dict(
    [("%s.GetTagFormat" % k, lst(int32(t), int32(2))) for k, t in
     (("OutOfSequence", 1), ("Latency.Basic", 0), ("Latency.Tracker", 0), ("Frame", 0))]
    + [("%s.GetTagMetrics" % k, lst(int32(8), int32(1))) for k in ("OutOfSequence", "Latency.Basic",
                                                                   "Latency.Tracker", "Frame")]
    + [("%s.GetTagPosition" % k, int32(12)) for k in ("OutOfSequence", "Latency.Basic", "Latency.Tracker", "Frame")]
    + [("%s.GetIntervalDuration" % k, int64(SECOND)) for k in ("Trigger", "OutOfSequence", "Latency.Basic",
                                                                "Latency.Tracker")]
    + [("%s.GetIntervalBufferLength" % k, int64(60)) for k in ("Trigger", "OutOfSequence", "Latency.Basic",
                                                                "Latency.Tracker")]
    + [("%s.GetHistoryCounters" % k, history()) for k in ("Trigger", "OutOfSequence", "Latency.Basic")]
    + [("%s.GetCounters" % k, lst(int64(5000), table((100, 4), (170, 1), (190, 1), (220, 1))))
       for k in ("Trigger", "OutOfSequence", "Latency.Basic")]
    + [("Latency.Tracker.GetRange", lst(int64(0), int64(SECOND))),
       ("Latency.Tracker.GetBucketCount", int32(10)),
       ("Latency.Tracker.GetBucketWidth", int64(SECOND // 10)),
       ("Latency.Tracker.GetCounters", lst(int64(5000), table((100, 4)), int64(1, 3))),
       ("Latency.Tracker.GetHistoryCounters", lst(int64(5000), lst(), lst(), lst(), lst())),
       ("SizeDistribution.GetCounters", lst(int64(5000), table((100, 4)), lst(int32(64), int64(4)))),
       ("Capture.GetStatus", table((100, 2), (140, 3))),
       ("Capture.GetFrames", frames((1500000001, b"\x00\xab"), (7, b"")))])


class Rx(ScriptedPort):
    """A port of the virtual server whose receive commands are scripted."""

    SETTERS, READERS, CREATORS, OPTIONAL = SETTERS, READERS, CREATORS, OPTIONAL

    def add(self, family):
        """A new receiver of `family` ("RxTriggerBasic", ...)."""
        receiver = getattr(self.port, family + "Add")()
        for command in CREATORS:
            self.ids(command)
        return receiver


@pytest.fixture
def rx(root, virtual_server, control):
    return Rx(root, virtual_server, control)


# --- Names and argument conversion ---------------------------------------------------

def test_every_function_of_the_receive_classes_is_there():
    names = [line.strip() for line in open(os.path.join(os.path.dirname(__file__), "receive_function_names.txt"))]
    assert [name for name in names if not callable(getattr(T, name, None))] == []
    for name in ("Rx", "TaggedRx", "Trigger", "TriggerBasic", "Latency", "LatencyDistribution",
                 "LatencyDistributionResultSnapshot", "OutOfSequenceResultData", "CaptureRawPacket",
                 "CaptureResultSnapshot", "FrameTagRx"):
        assert not hasattr(T, "new_" + name) and not hasattr(T, "delete_" + name), name
    for name in ("CapturedFrameList", "LatencyBasicResultDataList", "LatencyDistributionResultDataList",
                 "OutOfSequenceResultDataList", "TriggerBasicResultDataList"):
        assert isinstance(getattr(trellimondll, name)(), getattr(trellimondll, name))


@pytest.mark.parametrize("function, arguments", [
    ("TriggerBasic_FilterSet", ["bpfString"]),
    ("TriggerSizeDistribution_FilterSet", ["bpfstring"]),
    ("LatencyBasic_FilterSet", ["bpfString"]),
    ("LatencyDistribution_FilterSet", ["bpfString"]),
    ("CaptureRawPacket_FilterSet", ["bpfString"]),
    ("OutOfSequence_FilterSet", ["filter"]),
    ("Rx_FilterSet", ["filter"]),
    ("LatencyDistribution_FrameTagSet", ["transmittedFrameTag"]),
    ("TaggedRx_FrameTagSet", ["tag"]),
    ("CaptureResultSnapshot_PcapSave", ["fileName"]),
    ("CaptureResultSnapshot_PcapNanoSave", ["fileName"]),
    ("TriggerSizeDistributionResultSnapshot_PacketCountGet", ["size"]),
])
def test_arguments_have_their_documented_names(function, arguments):
    signatures = [line for line in getattr(T, function).__doc__.split("\n") if line.startswith(function + "(")]
    names = [[part.split()[-1].lstrip("*&") for part in line[len(function) + 1:].split(")")[0].split(",")][1:]
             for line in signatures]
    assert arguments in names, signatures
    assert ":param %s:" % arguments[0] in getattr(T, function).__doc__


def test_argument_errors_raise_exact_texts_and_send_nothing(rx):
    trigger = rx.add("RxTriggerBasic")
    latency = rx.add("RxLatencyDistribution")
    capture = rx.add("RxCaptureBasic")
    result = capture.ResultGet()
    size = rx.add("RxTriggerSizeDistribution").ResultGet()
    tag = latency.FrameTagGet()
    trigger_history = trigger.ResultHistoryGet()
    cases = [
        (lambda: T.TriggerBasicResultHistory_IntervalGetByIndex(trigger_history, -1), OverflowError,
         method("TriggerBasicResultHistory_IntervalGetByIndex", 2, "std::size_t")),
        (lambda: T.CaptureResultSnapshot_FramesGetByIndex(result, 2**32), OverflowError,
         method("CaptureResultSnapshot_FramesGetByIndex", 2, "size_t")),
        (lambda: T.CaptureResultSnapshot_PcapSave(result, None), TypeError,
         method("CaptureResultSnapshot_PcapSave", 2, "std::string")),
        (lambda: T.Rx_FilterSet(trigger, None), ValueError, null_reference("Rx_FilterSet", 2, "std::string const &")),
        (lambda: T.TriggerBasic_FilterSet(latency, ""), TypeError,
         method("TriggerBasic_FilterSet", 1, "API::TriggerBasic *")),
        (lambda: T.LatencyDistribution_RangeSet(latency, "0", 1), TypeError,
         method("LatencyDistribution_RangeSet", 2, "int64_t")),
        (lambda: T.LatencyDistribution_FrameTagSet(latency, None), ValueError,
         null_reference("LatencyDistribution_FrameTagSet", 2, "API::FrameTagTx &")),
        (lambda: T.TaggedRx_FrameTagSet(latency, tag), TypeError,
         method("TaggedRx_FrameTagSet", 2, "API::FrameTagTx &")),
        (lambda: T.FrameTagRx_PositionSet(tag, -1), OverflowError,
         method("FrameTagRx_PositionSet", 2, "API::FrameTag::frame_position_type")),
        (lambda: T.FrameTagRx_FormatSet(tag, None), ValueError,
         null_reference("FrameTagRx_FormatSet", 2, "API::FrameTagFormat const &")),
        (lambda: T.FrameTagRx_MetricsSet(tag, tag), TypeError,
         method("FrameTagRx_MetricsSet", 2, "API::FrameTagMetrics const &")),
        (lambda: T.new_CapturedFrame(result, 0, b"\x00"), TypeError,
         method("new_CapturedFrame", 3, "std::vector< uint8_t,std::allocator< uint8_t > >")),
        (lambda: T.new_CapturedFrame(None, 0, T.new_Buffer()), ValueError,
         null_reference("new_CapturedFrame", 1, "API::AbstractObject &")),
        (lambda: T.new_CapturedFrame(result, 2**63, T.new_Buffer()), OverflowError,
         method("new_CapturedFrame", 2, "int64_t")),
        (lambda: T.Capture_Start(None), ValueError, null_reference("Capture_Start", 1, "API::Capture *")),
    ]
    rx.control.clear_requests()
    for call, exception, message in cases:
        with pytest.raises(exception) as error:
            call()
        assert str(error.value) == message
    assert sent(rx.control) == []
    message = str(raised(T.TriggerSizeDistributionResultSnapshot_PacketCountGet, size, "64"))
    assert "API::TriggerSizeDistributionResultSnapshot::PacketCountGet(int32_t) const" in message
    assert (size.PacketCountGet(64), size.PacketCountGet(65), size.PacketCountGet()) == (4, 0, 4)


# --- Handles of destroyed and replaced objects ---------------------------------------

def test_a_replaced_distribution_snapshot_and_cleared_samples_raise(rx):
    latency = rx.add("RxLatencyDistribution")
    first = latency.ResultGet()
    buckets = first.PacketCountBucketsGet()
    second = latency.ResultGet()
    assert second.PacketCountGet() == 4 and list(buckets) == [1, 3]
    assert type(raised(first.PacketCountGet)) is ReferenceError
    assert type(raised(T.AbstractObject_Refresh, first)) is ReferenceError
    assert list(buckets) == [1, 3], "a returned list is a copy"

    sample = lambda t: table((120, t), (100, 1))  # noqa: E731
    rx.answer("Latency.Basic.GetHistoryCounters", history(sample(1000), sample(2000)))
    basic = rx.add("RxLatencyBasic")
    samples = basic.ResultHistoryGet().IntervalGet()
    assert type(samples) is tuple and samples[0].IntervalDurationGet() == SECOND
    basic.ResultClear()
    assert all(type(raised(item.PacketCountGet)) is ReferenceError for item in samples)
    rx.port.RxLatencyBasicRemove(basic)
    assert type(raised(basic.FilterGet)) is ReferenceError


def test_frames_and_their_bytes_raise_once_their_result_dropped_them(rx):
    capture = rx.add("RxCaptureBasic")
    result = capture.ResultGet()
    listed = result.FramesGet()
    assert type(listed) is trellimondll.CapturedFrameList and len(listed) == 2
    frame = result.FramesGetByIndex(0)
    assert (frame.BytesGet(), frame.LengthGet(), frame.TimestampGet()) == ("00ab", 2, 1500000001)
    view = frame.BufferGet()
    view[1] = 0xcd
    assert frame.BytesGet() == "00cd", "the Buffer is the frame's own bytes"
    capture.Start()
    for call in (frame.BytesGet, lambda: listed[0], lambda: view[0], lambda: view.size()):
        assert type(raised(call)) is ReferenceError
    assert len(result.FramesGet()) == 0


def test_tree_objects_refuse_to_be_destroyed_and_script_frames_are_freed(rx):
    result = rx.add("RxCaptureBasic").ResultGet()
    frame = result.FramesGetByIndex(0)
    message = str(raised(T.delete_CapturedFrame, frame))
    assert message == not_owned("delete_CapturedFrame", "API::CapturedFrame *")
    frame.this.acquire()
    assert type(raised(T.delete_CapturedFrame, frame)) is RuntimeError, "taking ownership makes no frame the script's"
    assert frame.BytesGet() == "00ab"
    assert type(raised(T.delete_AbstractRefreshableResult, result)) is RuntimeError

    made = trellimondll.CapturedFrame(result, -5, trellimondll.Buffer([1, 2, 3]))
    assert (made.BytesGet(), made.TimestampGet(), made.ParentGet().this == result.this) == ("010203", -5, True)
    assert result.DescriptionGet().count("CapturedFrame: {") == 3
    T.delete_CapturedFrame(made)
    assert result.DescriptionGet().count("CapturedFrame: {") == 2


# --- What the binding passes on --------------------------------------------------------

def test_pcap_saves_report_files_they_cannot_write(rx, tmp_path):
    result = rx.add("RxCaptureBasic").ResultGet()
    path = str(tmp_path / "missing" / "x.pcap")
    error = raised(result.PcapNanoSave, path)
    assert isinstance(error, trellimondll.ConfigError) and str(error) == "Invalid argument: Could not open " + path
    assert result.PcapLastFileNameGet() == ""
    good = str(tmp_path / "x.pcap")
    result.PcapSave(good)
    assert result.PcapLastFileNameGet() == good and os.path.getsize(good) == 24 + 2 * 16 + 2


def test_receivers_send_their_commands_and_keep_what_the_server_accepted(rx):
    latency = rx.add("RxLatencyDistribution")
    span = latency.RangeGet()
    assert isinstance(span, trellimondll.Int64Pair) and (span.first, span.second) == (0, SECOND)
    rx.refuse("Latency.Tracker.SetRange")
    assert isinstance(raised(latency.RangeSet, 5, 1), trellimondll.ConfigError)
    assert (latency.RangeMinimumGet(), latency.RangeMaximumGet()) == (0, SECOND)
    rx.accept("Latency.Tracker.SetRange")
    latency.RangeSet(10, 20)
    assert (latency.RangeMinimumGet(), latency.RangeMaximumGet(), latency.BucketCountGet()) == (10, 20, 10)

    frame = rx.port.TxStreamAdd().FrameAdd()
    detector = rx.add("RxOutOfSequenceBasic")
    assert isinstance(raised(detector.FrameTagSet, frame.FrameTagTimeGet()), trellimondll.ConfigError)
    rx.control.clear_requests()
    T.TaggedRx_FrameTagDefaultSet(detector)
    assert sent(rx.control) == ["OutOfSequence.SetDefaultTagFormat", "OutOfSequence.SetDefaultTagMetrics",
                                "OutOfSequence.SetDefaultTagPosition"]
    latency.FrameTagSet(frame.FrameTagTimeGet())

    trigger = rx.add("RxTriggerBasic")
    T.Rx_FilterSet(trigger, "udp")
    assert (T.Rx_FilterGet(trigger), trigger.FilterGet()) == ("udp", "udp")
    snapshot = trigger.ResultGet()
    assert trigger.ResultGet().this == snapshot.this
    trigger.ResultClear()
    assert snapshot.RefreshTimestampGet() == 0
    assert isinstance(raised(snapshot.PacketCountGet), trellimondll.DomainError)
    assert [s.TypeGet() for s in trigger.ResultHistoryGet().IntervalGet()] == []
