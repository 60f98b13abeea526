"""Transmission end to end, through the package alone: streams of frames
built here with struct run from one port of the virtual server to others
over its switch, on the manual clock. The sender's stream and frame
counters, the receivers' port counters and the closed form of the schedule
agree frame for frame; histories sample on the model's clock; the run-time
status follows the run."""

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import UNICAST_RATE, UNICAST_SIZES, address, frames_after
from transmit_bench import (BROADCAST, LINK_DELAY, MS, RECEIVER, SPECS, Bench, Schedule, growing_size,
                            transmissions)

ACTIVE = T.StreamRuntimeStatus_transmit_status_ACTIVE
INACTIVE = T.StreamRuntimeStatus_transmit_status_INACTIVE
NO_ERROR = T.StreamRuntimeStatus_transmit_error_status_NONE

TIMINGS = {
    "regular": dict(),
    "multiple bursts": dict(burst=4, burst_gap=3 * MS),
    "normal distribution": dict(variance=10 ** 10),
}


@pytest.fixture
def bench(root, server, control):
    return Bench(root, server, control)


def frame_bytes(spec, k_end, sizes_result):
    """Bytes of a frame's first `k_end` transmissions: fixed and growing
    sizes in closed form, random ones as the frame's size result counts
    them (whose total the caller checks against the count)."""
    if spec.sizes is None:
        return spec.size * k_end
    if spec.sizes.kind == "Growing":
        return sum(growing_size(spec.sizes, k) for k in range(k_end))
    return sum(size * sizes_result.PacketCountGet(size) for size in range(spec.sizes.minimum, spec.sizes.maximum + 1))


@pytest.mark.parametrize("timing", TIMINGS.values(), ids=list(TIMINGS))
def test_sender_and_receiver_count_every_frame_as_the_schedule_says(bench, timing):
    schedule = Schedule(count=40, gap=MS, wait=MS // 2, **timing)
    stream, frames, _ = bench.stream(schedule)
    sizes = {f: frame.ModifierSizeGet().ResultGet() for f, frame in enumerate(frames) if SPECS[f].sizes}
    status = stream.StatusGet()
    sender = [stream.ResultGet(), status] + [frame.ResultGet() for frame in frames] + list(sizes.values())
    stream.Start()

    # Half way between two frames, then after the last one.
    for elapsed, state in ((schedule.offset(12) + MS // 2, ACTIVE), (schedule.offset(39) + 2 * MS, INACTIVE)):
        bench.advance_to(elapsed)
        bench.refresh(sender)
        sent = schedule.sent_before(elapsed)
        assert sent == (13 if state == ACTIVE else 40)
        assert (status.StatusGet(), status.ErrorStatusGet()) == (state, NO_ERROR)

        snapshot = stream.ResultGet()
        assert snapshot.PacketCountGet() == sent
        assert abs(snapshot.TimestampFirstGet() - bench.start - schedule.offset(0)) <= schedule.tolerance
        assert abs(snapshot.TimestampLastGet() - bench.start - schedule.offset(sent - 1)) <= schedule.tolerance
        total = 0
        for f, (frame, spec) in enumerate(zip(frames, SPECS)):
            counted = transmissions(sent, len(frames), f)
            result = frame.ResultGet()
            assert result.PacketCountGet() == counted, "frame %d" % f
            if f in sizes:
                assert sizes[f].PacketCountGet() == counted
            assert result.ByteCountGet() == frame_bytes(spec, counted, sizes.get(f)), "frame %d" % f
            smallest, largest = (spec.size, spec.size) if spec.sizes is None else (spec.sizes.minimum,
                                                                                    spec.sizes.maximum)
            assert smallest <= result.FramesizeMinimumGet() <= result.FramesizeMaximumGet() <= largest
            last = (counted - 1) * len(frames) + f
            assert abs(result.TimestampFirstGet() - bench.start - schedule.offset(f)) <= schedule.tolerance
            assert abs(result.TimestampLastGet() - bench.start - schedule.offset(last)) <= schedule.tolerance
            total += result.ByteCountGet()
        assert snapshot.ByteCountGet() == total
        assert snapshot.FramesizeMinimumGet() == min(frame.ResultGet().FramesizeMinimumGet() for frame in frames)
        assert snapshot.FramesizeMaximumGet() == max(frame.ResultGet().FramesizeMaximumGet() for frame in frames)

        # What was sent before now has arrived one link delay later: all of
        # it, and nothing of it at another port.
        bench.advance_to(elapsed + LINK_DELAY)
        bench.refresh([port.ResultGet() for port in bench.ports])
        assert bench.from_streams(bench.receiver) == (sent, total, 0, 0)
        for port in (bench.sender, bench.bystander, bench.listener):
            assert bench.from_streams(port) == (0, 0, 0, 0)


def test_histories_sample_on_the_model_clock(bench):
    interval, now = 10 * MS, 35 * MS + LINK_DELAY
    schedule = Schedule(count=-1, gap=MS)
    stream, frames, _ = bench.stream(schedule, specs=SPECS[:2])
    histories = [stream.ResultHistoryGet()] + [frame.ResultHistoryGet() for frame in frames]
    port_history = bench.receiver.ResultHistoryGet()
    for history in histories + [port_history]:
        history.SamplingIntervalDurationSet(interval)  # sampling starts over: now
    stream.Start()
    bench.advance_to(now)
    bench.refresh(histories + [port_history])

    spans = [(start, min(start + interval, now)) for start in range(0, now, interval)]
    assert len(spans) == 4
    for f, history in enumerate(histories):
        # The stream's history counts every frame; a frame's, its own.
        count = (lambda sent: sent) if f == 0 else (lambda sent, f=f - 1: transmissions(sent, len(frames), f))
        intervals, cumulative = history.IntervalGet(), history.CumulativeGet()
        assert [sample.TimestampGet() - bench.start for sample in intervals] == [start for start, _ in spans]
        assert [sample.IntervalDurationGet() for sample in intervals] == [interval] * 4
        assert [sample.PacketCountGet() for sample in intervals] == \
            [count(schedule.sent_before(end)) - count(schedule.sent_before(start)) for start, end in spans]
        assert [sample.PacketCountGet() for sample in cumulative] == \
            [count(schedule.sent_before(end)) for _, end in spans]
        assert address(history.IntervalLatestGet()) == address(intervals[2]), "the last interval still runs"
        assert address(history.IntervalGetByTime(bench.start + interval)) == address(intervals[1])

    # The receiver's samples hold the stream's frames one link delay after
    # they were sent, on top of the layout's own flow (its frames counted
    # once their time has come, up to the sample's end).
    def arrived(start, end):
        flow = frames_after(UNICAST_RATE, UNICAST_SIZES, end)[0] - frames_after(UNICAST_RATE, UNICAST_SIZES, start)[0]
        return flow + schedule.sent_before(end - LINK_DELAY) - schedule.sent_before(start - LINK_DELAY)
    samples = port_history.IntervalGet()
    assert [sample.TimestampGet() - bench.start for sample in samples] == [start for start, _ in spans]
    assert [sample.RxUnicastGet().PacketCountGet() for sample in samples] == [arrived(*span) for span in spans]

    # A later refresh updates the running interval in place.
    running = histories[0].IntervalGet()[3]
    bench.advance_to(38 * MS)
    bench.refresh(histories[:1])
    assert histories[0].IntervalLengthGet() == 4
    assert address(histories[0].IntervalGet()[3]) == address(running) and running.PacketCountGet() == 8


def test_a_stopped_stream_reads_as_stopped_and_counts_no_more(bench):
    stream, frames, _ = bench.stream(Schedule(count=-1, gap=MS, wait=MS // 2), specs=SPECS[:1])
    snapshot, status = stream.ResultGet(), stream.StatusGet()
    stream.Start()
    status.Refresh()
    assert status.StatusGet() == ACTIVE
    bench.advance_to(5 * MS)
    stream.Stop()
    for elapsed in (5 * MS, 50 * MS):
        bench.advance_to(elapsed)
        for result in (snapshot, status, frames[0].ResultGet(), bench.receiver.ResultGet()):
            result.Refresh()
        assert (snapshot.PacketCountGet(), frames[0].ResultGet().PacketCountGet()) == (5, 5)
        assert status.StatusGet() == INACTIVE
        assert bench.from_streams(bench.receiver)[:2] == (5, 5 * SPECS[0].size)

    # A new run counts on from there, until the counters are cleared.
    stream.Start()
    bench.advance_to(53 * MS)
    snapshot.Refresh()
    assert snapshot.PacketCountGet() == 8
    assert snapshot.TimestampLastGet() - bench.start == 52 * MS + MS // 2
    stream.ResultClear()
    with pytest.raises(trellimondll.DomainError):
        snapshot.PacketCountGet()
    bench.advance_to(55 * MS)
    snapshot.Refresh()
    assert snapshot.PacketCountGet() == 2


def test_frames_reach_the_ports_their_destination_names(bench):
    """Two streams towards the receiver add up there; a broadcast reaches
    every port but the sender's; nothing reaches a port by mistake."""
    plain = SPECS[0]._replace(sizes=None)
    runs = [  # (sending port, destination, frames, gap, size)
        (bench.sender, RECEIVER, 10, MS, 100),
        (bench.bystander, RECEIVER, 7, 3 * MS // 2, 200),
        (bench.sender, BROADCAST, 5, 2 * MS, 64),
    ]
    streams = []
    for port, destination, count, gap, size in runs:
        stream, _, _ = bench.stream(Schedule(count, gap), specs=[plain._replace(size=size)], port=port,
                                    destination=destination)
        streams.append(stream)
    for stream in streams:
        stream.Start()
    bench.advance_to(30 * MS)
    bench.refresh([stream.ResultGet() for stream in streams] + [port.ResultGet() for port in bench.ports])
    assert [stream.ResultGet().PacketCountGet() for stream in streams] == [count for _, _, count, _, _ in runs]

    unicast = 10 * 100 + 7 * 200
    assert bench.from_streams(bench.receiver) == (17, unicast, 5, 5 * 64)
    assert bench.from_streams(bench.bystander) == (0, 0, 5, 5 * 64)
    assert bench.from_streams(bench.listener) == (0, 0, 5, 5 * 64)
    assert bench.from_streams(bench.sender) == (0, 0, 0, 0)

