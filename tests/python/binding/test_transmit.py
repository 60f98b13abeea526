"""Streams, frames, their tags, modifiers and results through the binding:
the functions' names and argument conversion, the handles of objects that
their owners destroyed or replaced, the refusals to destroy tree objects,
and what the binding passes on of the library's behaviour. The virtual
server serves streams; what it does not serve, the control channel reports
and answers with scripted replies."""

import os
import re

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import in_method as method, logged as sent, not_owned, null_reference, raised
from scripted_port import DONE, REFUSED, ScriptedPort
from virtual_server import int32, int64, lst, text

SECOND = 1000000000
REFRESH_TIME = 5000

SETTERS = [
    "Stream.SetNumberOfFrames", "Stream.SetInterFrameGap", "Stream.SetInitialTimeToWait", "Stream.Start",
    "Stream.Stop", "Stream.ClearCounters", "Stream.SetIntervalDuration", "Stream.SetIntervalBufferLength",
    "Stream.SetMultipleBurstModifier", "Stream.SetNormalDistributionModifier", "Frame.Destroy", "Frame.SetBytes",
    "Frame.SetL3AutoChecksumEnabled", "Frame.SetL3AutoLengthEnabled", "Frame.SetL4AutoChecksumEnabled",
    "Frame.SetL4AutoLengthEnabled", "Frame.ClearCounters", "Frame.EnableTag", "Frame.SetTagPosition",
    "Frame.SetAutomaticTagPosition", "Frame.SetIntervalDuration", "Frame.SetIntervalBufferLength",
    "Frame.SetGrowingSizeModifier", "Frame.SetRandomSizeModifier", "FrameModifier.DestroyFieldModifier",
    "FrameModifier.SetFieldModifierOffset", "FrameModifier.SetFieldModifierLength",
    "FrameModifier.SetFieldModifierInitialValue", "FrameModifier.SetFieldModifierMinimumValue",
    "FrameModifier.SetFieldModifierMaximumValue", "FrameModifier.SetFieldModifierValueStep",
]


def table(*pairs):
    return lst(int32(*(p[0] for p in pairs)), int64(*(p[1] for p in pairs)))


def history(*interval, cumulative=(), time=REFRESH_TIME):
    return lst(int64(time), lst(*interval), lst(*cumulative))


READERS = {
    "Frame.GetTagPosition": int32(12),
    "Frame.GetTagFormat": lst(int32(0), int32(2)),
    "Frame.GetTagMetrics": lst(int32(8), int32(1)),
    "FrameModifier.GetFieldModifierOffset": int32(56),
    "FrameModifier.GetFieldModifierLength": int32(2),
    "FrameModifier.GetFieldModifierInitialValue": int64(0),
    "FrameModifier.GetFieldModifierMinimumValue": int64(0),
    "FrameModifier.GetFieldModifierMaximumValue": int64(65535),
    "FrameModifier.GetFieldModifierValueStep": int64(1),
    "Stream.GetIntervalDuration": int64(SECOND),
    "Frame.GetIntervalDuration": int64(SECOND),
    "Stream.GetIntervalBufferLength": int64(60),
    "Frame.GetIntervalBufferLength": int64(60),
    "Stream.GetCounters": lst(int64(REFRESH_TIME), table((100, 4), (170, SECOND))),
    "Frame.GetCumulativeSnapshot": lst(int64(REFRESH_TIME), table((100, 4), (170, SECOND))),
    "Stream.GetHistoryCounters": history(),
    "Frame.GetHistoryCounters": history(),
    "Frame.GetFrameSizeModifierResult": lst(int64(REFRESH_TIME), table((100, 3)), lst(int32(60), int64(3))),
    "Stream.GetRuntimeStatus": lst(int64(REFRESH_TIME), lst(int32(1), int32(2))),
}
OPTIONAL = re.compile(r"^(Frame\.Get(L3|L4)Auto\w+Enabled|(Stream|Frame)\.\w+/Batch)$")
CREATORS = ["Frame.Create", "FrameModifier.AddIncrementalFieldModifier", "FrameModifier.AddRandomFieldModifier"]


class Tx(ScriptedPort):
    """A port of the virtual server whose transmit commands are scripted."""

    SETTERS, READERS, CREATORS, OPTIONAL = SETTERS, READERS, CREATORS, OPTIONAL

    def frame(self, stream):
        frame = stream.FrameAdd()
        self.ids("Frame.Create")
        return frame

    def field_modifier(self, frame, kind):
        modifier = getattr(frame, "ModifierField%sAdd" % kind)()
        self.ids("FrameModifier.Add%sFieldModifier" % kind)
        return modifier


@pytest.fixture
def tx(root, virtual_server, control):
    return Tx(root, virtual_server, control)


@pytest.fixture
def stream(tx):
    return tx.port.TxStreamAdd()


@pytest.fixture
def frame(tx, stream):
    return tx.frame(stream)


# --- Names and argument conversion ---------------------------------------------------

def test_every_function_of_the_transmit_classes_is_there():
    names = [line.strip() for line in open(os.path.join(os.path.dirname(__file__), "transmit_function_names.txt"))]
    assert [name for name in names if not callable(getattr(T, name, None))] == []
    assert not any(hasattr(T, "delete_" + name) for name in ("Stream", "Frame", "FrameTagTx", "AbstractModifier",
                                                             "StreamResultData", "FrameSizeModifier"))


def conversion_cases(tx, stream, frame):
    history = stream.ResultHistoryGet()
    tag = frame.FrameTagTimeGet()
    field = tx.field_modifier(frame, "Incremental")
    growing = frame.ModifierSizeGrowingSet()
    stream_size = stream.GrowingSizeModifierAdd()
    return [
        (lambda: T.Stream_NumberOfFramesSet(stream, 2**63), OverflowError,
         method("Stream_NumberOfFramesSet", 2, "int64")),
        (lambda: T.Stream_InterFrameGapSet(stream, 1.5), TypeError, method("Stream_InterFrameGapSet", 2, "int64")),
        (lambda: T.Stream_NumberOfFramesSet(stream), TypeError, "Stream_NumberOfFramesSet expected 2 arguments, got 1"),
        (lambda: T.Stream_NumberOfFramesGet(frame), TypeError,
         method("Stream_NumberOfFramesGet", 1, "API::Stream const *")),
        (lambda: T.Stream_Start(None), ValueError, null_reference("Stream_Start", 1, "API::Stream *")),
        (lambda: T.Stream_FrameDestroy(stream, None), ValueError,
         null_reference("Stream_FrameDestroy", 2, "API::Frame &")),
        (lambda: T.Stream_FrameDestroy(stream, stream), TypeError, method("Stream_FrameDestroy", 2, "API::Frame &")),
        (lambda: T.Frame_BytesSet(frame, None), ValueError, null_reference("Frame_BytesSet", 2, "std::string const &")),
        (lambda: T.Frame_BytesSet(frame, b"00"), TypeError, method("Frame_BytesSet", 2, "std::string const &")),
        (lambda: T.Frame_L3AutoChecksumEnable(frame, 1), TypeError, method("Frame_L3AutoChecksumEnable", 2, "bool")),
        (lambda: T.Frame_ModifierSizeRandomDestroy(frame, None), ValueError,
         null_reference("Frame_ModifierSizeRandomDestroy", 2, "API::FrameSizeModifierRandom &")),
        (lambda: T.Frame_ModifierFieldRandomDestroy(frame, field), TypeError,
         method("Frame_ModifierFieldRandomDestroy", 2, "API::FrameFieldModifierRandom &")),
        (lambda: T.FrameTag_PositionSet(tag, -1), OverflowError,
         method("FrameTag_PositionSet", 2, "API::FrameTag::frame_position_type")),
        (lambda: T.FrameTagTx_PositionSet(tag, 2**32), OverflowError,
         method("FrameTagTx_PositionSet", 2, "API::FrameTag::frame_position_type")),
        (lambda: T.FrameTagTx_Enable(tag, 1), TypeError, method("FrameTagTx_Enable", 2, "bool")),
        (lambda: T.StreamResultHistory_IntervalGetByIndex(history, -1), OverflowError,
         method("StreamResultHistory_IntervalGetByIndex", 2, "size_t")),
        (lambda: T.StreamResultHistory_CumulativeGetByTime(history, "0"), TypeError,
         method("StreamResultHistory_CumulativeGetByTime", 2, "std::int64_t")),
        (lambda: T.StreamResultHistory_SamplingIntervalDurationSet(history, 2**63), OverflowError,
         method("StreamResultHistory_SamplingIntervalDurationSet", 2, "int64_t")),
        (lambda: T.FrameFieldModifier_OffsetSet(field, 2**31), OverflowError,
         method("FrameFieldModifier_OffsetSet", 2, "std::int32_t")),
        (lambda: T.FrameFieldModifierIncremental_MinimumSet(field, "1"), TypeError,
         method("FrameFieldModifierIncremental_MinimumSet", 2, "std::int64_t")),
        (lambda: T.FrameSizeModifierGrowing_MinimumSet(growing, 2**31), OverflowError,
         method("FrameSizeModifierGrowing_MinimumSet", 2, "int32_t")),
        (lambda: T.StreamGrowingSizeModifier_StepSet(stream_size, "1"), TypeError,
         method("StreamGrowingSizeModifier_StepSet", 2, "int64_t")),
        (lambda: T.StreamGrowingSizeModifier_ReCommitValues(stream_size, None), ValueError,
         null_reference("StreamGrowingSizeModifier_ReCommitValues", 2, "API::Frame &")),
        (lambda: T.AbstractModifier_GetModifierType(stream_size), TypeError,
         method("AbstractModifier_GetModifierType", 1, "API::AbstractModifier const *")),
        (lambda: T.AbstractObject_ParentGet(stream_size), TypeError,
         method("AbstractObject_ParentGet", 1, "API::AbstractObject const *")),
        (lambda: T.ConvertRuntimeTransmitStatus("1"), TypeError,
         method("ConvertRuntimeTransmitStatus", 1, "API::StreamRuntimeStatus::transmit_status")),
        (lambda: T.ConvertRuntimeTransmitErrorSource(2**31), OverflowError,
         method("ConvertRuntimeTransmitErrorSource", 1, "API::StreamRuntimeStatus::transmit_error_source")),
    ]


def test_argument_errors_raise_exact_texts_and_send_nothing(tx, stream, frame):
    cases = conversion_cases(tx, stream, frame)
    tx.control.clear_requests()
    for call, exception, message in cases:
        with pytest.raises(exception) as error:
            call()
        assert str(error.value) == message
    assert sent(tx.control) == []


def test_a_size_that_fits_no_overload_names_both_prototypes(frame):
    result = frame.ModifierSizeRandomSet().ResultGet()
    for size in (2**31, "60"):
        message = str(raised(T.FrameSizeModifierResultSnapshot_PacketCountGet, result, size))
        assert message.startswith("Wrong number or type of arguments for overloaded function "
                                  "'FrameSizeModifierResultSnapshot_PacketCountGet'.")
        assert "API::FrameSizeModifierResultSnapshot::PacketCountGet(int32_t) const" in message
    message = str(raised(T.FrameSizeModifierResultSnapshot_PacketCountGet, result, 1, 2))
    assert message.startswith("FrameSizeModifierResultSnapshot_PacketCountGet expected at most 2 arguments, got 3"
                              "\nAdditional information:\nWrong number or type of arguments")
    assert T.FrameSizeModifierResultSnapshot_PacketCountGet(result, True) == 0
    assert (result.PacketCountGet(60), result.PacketCountGet()) == (3, 3)


# --- Handles of destroyed and replaced objects ---------------------------------------

def test_handles_of_destroyed_frames_and_replaced_modifiers_raise(tx, stream, frame):
    frames = stream.FrameGet()
    assert type(frames) is trellimondll.FrameList
    burst = stream.MultipleBurstModifierAdd()
    size = stream.RandomSizeModifierAdd()
    growing = frame.ModifierSizeGrowingSet()
    field = tx.field_modifier(frame, "Random")
    fields = frame.ModifierFieldRandomGet()
    tag_format = frame.FrameTagTimeGet().FormatGet()

    stream.NormalDistributionTimingModifierAdd()
    stream.GrowingSizeModifierAdd()
    frame.ModifierSizeRandomSet()
    frame.ModifierFieldRandomDestroy(field)
    frame.FrameTagTimeGet().FormatDestroy()
    for call in (lambda: burst.BurstSizeGet(), lambda: size.MinimumGet(), lambda: growing.MinimumGet(),
                 lambda: field.OffsetGet(), lambda: fields[0], lambda: tag_format.FormatStringGet()):
        assert type(raised(call)) is ReferenceError

    stream.FrameDestroy(frame)
    for call in (lambda: frame.BytesGet(), lambda: T.Stream_FrameDestroy(stream, frame), lambda: frames[0],
                 lambda: T.StreamRandomSizeModifier_ReCommitValues(size, frame)):
        assert type(raised(call)) is ReferenceError
    assert stream.FrameGet().size() == 0


def test_samples_of_a_cleared_history_raise(tx, stream):
    sample = lambda t: table((120, t), (100, 1))  # noqa: E731
    tx.answer("Stream.GetHistoryCounters", history(sample(1000), sample(2000), cumulative=[sample(2000)]))
    samples = stream.ResultHistoryGet().IntervalGet()
    assert type(samples) is tuple and len(samples) == 2
    assert all(type(item) is trellimondll.StreamResultData and not item.this.own() for item in samples)
    assert samples[1].IntervalDurationGet() == SECOND
    latest = stream.ResultHistoryGet().CumulativeLatestGet()
    stream.ResultHistoryGet().Clear()
    for item in samples + (latest,):
        assert type(raised(item.PacketCountGet)) is ReferenceError
    stream.ResultHistoryGet().Refresh()
    assert stream.ResultHistoryGet().IntervalLengthGet() == 2


def test_handles_of_a_removed_streams_children_raise(tx, stream, frame):
    children = [stream.ResultGet(), stream.StatusGet(), frame.FrameTagSequenceGet(), frame.ResultHistoryGet()]
    tx.port.TxStreamRemove(stream)
    for child in children + [stream, frame]:
        assert type(raised(T.AbstractObject_ParentGet, child)) is ReferenceError


def test_results_are_not_destroyed_from_python(stream, frame):
    results = [stream.ResultGet(), stream.ResultHistoryGet(), stream.StatusGet(), frame.ResultGet(),
               frame.ModifierSizeRandomSet().ResultGet()]
    for result in results:
        error = raised(T.delete_AbstractRefreshableResult, result)
        assert type(error) is RuntimeError
        assert str(error) == not_owned("delete_AbstractRefreshableResult", "API::AbstractRefreshableResult *")
        assert result.RefreshTimestampGet() == REFRESH_TIME


# --- What the library does, as scripts see it ----------------------------------------

def test_streams_report_their_settings_and_modifier_slots(tx, stream):
    assert (stream.NumberOfFramesGet(), stream.InterFrameGapGet(), stream.InitialTimeToWaitGet()) == (100, 10**7, 0)
    stream.NumberOfFramesSet(-1)
    assert stream.NumberOfFramesGet() == -1
    tx.refuse("Stream.SetInterFrameGap")
    with pytest.raises(trellimondll.ConfigError):
        stream.InterFrameGapSet(1)
    assert stream.InterFrameGapGet() == 10**7
    assert stream.PortGet().this == tx.port.this

    assert stream.ModifierFrameGet() is None
    error = raised(stream.ModifierTimingGet)
    assert type(error) is RuntimeError
    assert str(error) == "std::runtime_error: API::ChildObject<class API::AbstractModifier> *: value not set."
    stream.GrowingSizeModifierAdd()
    slot = stream.ModifierFrameGet()
    assert type(slot) is trellimondll.AbstractModifier
    assert slot.GetModifierType() == T.ModifierType_GrowingSize
    assert stream.MultipleBurstModifierAdd().GetModifierType() == T.ModifierType_MultiBurst


def test_status_values_and_their_texts(stream):
    status = stream.StatusGet()
    assert stream.StatusGet().this == status.this
    assert status.StatusGet() == T.StreamRuntimeStatus_transmit_status_ACTIVE
    assert status.ErrorStatusGet() == T.StreamRuntimeStatus_transmit_error_status_NONE
    assert status.ErrorSourceGet() == T.StreamRuntimeStatus_transmit_error_source_NONE
    assert T.ConvertRuntimeTransmitStatus(-1) == "UnknownTransmitStatus"
    assert T.ConvertRuntimeTransmitErrorSource(2) == "SchedulingConflict"
    error = raised(T.ConvertRuntimeTransmitErrorStatus, 2)
    assert type(error) is RuntimeError and "API::StreamRuntimeStatus::transmit_error_status: 2" in str(error)


def test_frame_contents_switches_and_a_refused_content(tx, frame):
    assert frame.BytesGet() == "00" * 60
    frame.BytesSet("0x0A 0xbc\t0x01")
    assert frame.BytesGet() == bytes.fromhex("0abc01").hex()
    tx.refuse("Frame.SetBytes")
    with pytest.raises(trellimondll.ConfigError):
        frame.BytesSet("ffff")
    assert frame.BytesGet() == "0abc01"
    error = raised(frame.BytesSet, "abc")
    assert type(error) is trellimondll.ConfigError
    assert error.getMessage() == "Invalid argument: Byte string length is not an even number: abc"

    frame.L3AutoChecksumEnable(True)
    assert frame.IsL3AutoChecksumEnabled() and not frame.L4AutoLengthGet()
    frame.SetL3AutoChecksum(False)
    assert not frame.L3AutoChecksumGet()


def test_modifier_slots_of_a_frame(tx, stream, frame):
    assert frame.ModifierSizeGet() is None and frame.ModifierSizeRandomGet() is None
    growing = frame.ModifierSizeGrowingSet()
    assert type(frame.ModifierSizeGet()) is trellimondll.FrameSizeModifier
    assert frame.ModifierSizeGrowingGet().this == growing.this and frame.ModifierSizeRandomGet() is None
    other = tx.frame(stream).ModifierSizeRandomSet()
    frame.ModifierSizeRandomDestroy(other)
    assert frame.ModifierSizeGrowingGet().this == growing.this, "another frame's modifier is ignored"

    incremental = tx.field_modifier(frame, "Incremental")
    listed = frame.ModifierFieldIncrementalGet()
    assert type(listed) is trellimondll.FrameModifierFieldIncrementalList and listed[0].this == incremental.this
    assert frame.ModifierFieldRandomGet().size() == 0
    error = raised(frame.ModifierFieldRandomAdd)
    assert type(error) is RuntimeError
    assert str(error) == "Quorvane::Communication::UnsupportedConfig: UnsupportedConfig"
    assert T.FrameFieldModifier_OffsetGet(incremental) == incremental.OffsetGet() == 56
    frame.ModifierFieldIncrementalDestroy(incremental)
    tx.field_modifier(frame, "Random")


def test_stream_size_values_beyond_what_frames_take_are_refused(tx, stream, frame):
    modifier = stream.GrowingSizeModifierAdd()
    assert frame.ModifierSizeGrowingGet().MaximumGet() == 1514
    tx.control.clear_requests()
    error = raised(modifier.StepSet, 2**32 + 1)
    assert type(error) is trellimondll.ConfigError
    assert error.getMessage() == "Value outside of allowed range: 4294967297"
    assert modifier.StepGet() == 1
    error = raised(modifier.MinimumSet, -1)
    assert error.getMessage().startswith("Frame size exceeds MDL of ")
    assert "Frame.SetGrowingSizeModifier" not in sent(tx.control)


def test_tags_and_their_format(tx, frame):
    tag = frame.FrameTagTimeGet()
    assert frame.FrameTagTimeGet().this == tag.this and frame.FrameTagSequenceGet().this != tag.this
    assert (tag.TypeGet(), tag.IsEnabled()) == (T.FrameTagType_TimeStamp, False)
    tag.Enable(True)
    assert tag.IsEnabled()
    assert tag.PositionGet() == 12 and T.FrameTag_PositionGet(tag) == 12
    error = raised(tag.PositionSet, 2**31)
    assert type(error) is trellimondll.ConfigError
    tag_format = tag.FormatGet()
    assert (tag_format.TypeGet(), tag_format.FormatStringGet()) == (0, "TimeStamp-10Nanoseconds")
    assert type(raised(tag_format.SequenceNumberFormatGet)) is trellimondll.TechnicalError
    metrics = tag.MetricsGet()
    assert (metrics.LengthGet(), metrics.AlignmentGet()) == (8, 1)
    assert type(metrics.FrameTagGet()) is trellimondll.FrameTag and metrics.FrameTagGet().this == tag.this


def test_result_clear_keeps_the_results_when_the_server_refuses(tx, stream):
    snapshot = stream.ResultGet()
    assert (snapshot.PacketCountGet(), snapshot.IntervalDurationGet()) == (4, SECOND)
    tx.refuse("Stream.ClearCounters")
    with pytest.raises(trellimondll.ConfigError):
        stream.ResultClear()
    assert snapshot.PacketCountGet() == 4
    tx.accept("Stream.ClearCounters")
    stream.ResultClear()
    assert snapshot.RefreshTimestampGet() == 0
    assert type(raised(snapshot.PacketCountGet)) is trellimondll.DomainError
