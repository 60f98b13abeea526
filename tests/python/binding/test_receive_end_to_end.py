"""The receive analysers end to end, through the package alone: a stream of
tagged UDP frames runs from one port of the virtual server to another on
the manual clock, and what the receiving port's triggers, size
distribution, latency receivers, out-of-sequence detector and captures
report is checked against the frames as they arrived. Independent judges
read the same frames: Python (struct) reads the capture's frames and pcap
files, tshark reads the files and applies, for each BPF filter, a display
filter that says the same."""

import collections
import fractions
import math
import re
import statistics
import struct

import pytest

import trellimondll
from pcap import MAGIC, NANO_MAGIC, read_pcap
from receive_bench import ReceiveBench, arrivals, latency, parse_udp, tag_value, tshark_bytes, tshark_frames
from transmit_bench import LINK_DELAY, MS, SENDER, Field, Schedule, Sizes, Spec
from virtual_server import resetting_control

SECOND = 1000000000
COUNT = 60
# Not a multiple of the time tag's unit: the stamps' remainders, and so the
# latencies, spread.
GAP = MS + 3
IDENTIFICATION = Field("Incremental", 18, 2, 0, 65535, 1, 0)
BOTH_TAGS = ("sequence", "time")
# Three frames that the stream takes in turn, each counting its IPv4
# identification up from 0: a fixed size, sizes growing from 80 to 120 and
# sizes growing beyond what a size distribution counts one by one.
SPECS = (
    Spec(5000, 100, IDENTIFICATION, None, BOTH_TAGS),
    Spec(5001, 120, IDENTIFICATION, Sizes("Growing", 80, 120, 10, 1), BOTH_TAGS),
    Spec(5002, 1500, IDENTIFICATION, Sizes("Growing", 1500, 1530, 10, 1), BOTH_TAGS),
)
# A latency distribution one nanosecond per bucket, starting within the
# latencies, so that some fall below it.
DISTRIBUTION_RANGE = (LINK_DELAY + 3, LINK_DELAY + 103)


def udp_port(data):
    return parse_udp(data)[1]


def identification(data):
    return parse_udp(data)[0]


# name: (BPF filter, tshark display filter, what it matches in Python, how
# many of the stream's frames it matches: of 100 bytes and more, all of the
# first and the third frame's and three sizes in five of the second's)
FILTERS = {
    "every frame of the stream": ("ether src " + SENDER, "eth.src == " + SENDER, lambda d: True, COUNT),
    "one frame in three": ("udp dst port 5000", "udp.dstport == 5000", lambda d: udp_port(d) == 5000, COUNT // 3),
    "an even identification": ("ip[4:2] & 1 = 0", "!(ip.id & 1)", lambda d: identification(d) % 2 == 0,
                               COUNT // 2),
    "100 bytes and more": ("greater 100", "frame.len >= 100", lambda d: len(d) >= 100, 20 + 12 + 20),
    "a port range to one host": ("dst host 10.1.0.2 and udp dst portrange 5001-5010",
                                 "ip.dst == 10.1.0.2 && udp.dstport >= 5001 && udp.dstport <= 5010",
                                 lambda d: 5001 <= udp_port(d) <= 5010, 2 * COUNT // 3),
    "nothing": ("tcp", "tcp", lambda d: False, 0),
}

TRIGGER = ("PacketCount", "ByteCount", "FramesizeMinimum", "FramesizeMaximum", "TimestampFirst", "TimestampLast")
LATENCY = ("PacketCount", "PacketCountValid", "PacketCountInvalid", "LatencyMinimum", "LatencyAverage",
           "LatencyMaximum", "Jitter")
DISTRIBUTION = LATENCY + ("RangeMinimum", "RangeMaximum", "BucketWidth", "BucketCount", "PacketCountBelowMinimum",
                          "PacketCountAboveMaximum", "PacketCountBuckets")
SEQUENCE = ("PacketCount", "PacketCountValid", "PacketCountInvalid", "PacketCountOutOfSequence",
            "PacketCountMissing", "BiggestSequenceNumberGap")

Run = collections.namedtuple("Run", "arrivals micro nano status triggers sizes latency distribution sequence tags")


def rounded_mean(numbers):
    """The mean rounded to the nearest integer, halves away from zero (as
    a server reports an average)."""
    return math.floor(fractions.Fraction(sum(numbers), len(numbers)) + fractions.Fraction(1, 2))


def latency_expected(measured):
    """What a latency receiver reports of the frames whose latencies are
    `measured`, each with a time stamp."""
    return dict(PacketCount=len(measured), PacketCountValid=len(measured), PacketCountInvalid=0,
                LatencyMinimum=min(measured), LatencyAverage=rounded_mean(measured), LatencyMaximum=max(measured),
                Jitter=round(statistics.pstdev(measured)))


def values(result, names):
    """{name: result.<name>Get()}, lists as lists; None for a counter that
    the server left out (before the first frame, the sizes and times)."""
    read = {}
    for name in names:
        try:
            value = getattr(result, name + "Get")()
        except trellimondll.DomainError:
            value = None
        read[name] = value if value is None or isinstance(value, int) else list(value)
    return read


@pytest.fixture(scope="module")
def run(virtual_server, tmp_path_factory):
    """One run of the stream of SPECS with every analyser on the receiving
    port; what they reported, as plain values, and the capture's files."""
    directory = tmp_path_factory.mktemp("receive")
    with resetting_control(virtual_server) as control:
        root = trellimondll.Trellimond.InstanceGet()
        server = root.ServerAdd("127.0.0.1", virtual_server.port)
        try:
            bench = ReceiveBench(root, server, control)
            stream, _, tags = bench.stream(Schedule(COUNT, GAP), specs=SPECS)
            positions = [{name: (tag.PositionGet(), tag.MetricsGet().LengthGet()) for name, tag in kept.items()}
                         for kept in tags]
            assert all(kept == positions[0] for kept in positions), "every frame puts its tags in one place"
            triggers = {name: bench.analyser("RxTriggerBasic", bpf) for name, (bpf, *_) in FILTERS.items()}
            sizes = bench.analyser("RxTriggerSizeDistribution", "udp")
            basic = bench.tagged("RxLatencyBasic", tags[0]["time"], "udp")
            distribution = bench.tagged("RxLatencyDistribution", tags[0]["time"], "udp")
            distribution.RangeSet(*DISTRIBUTION_RANGE)
            sequence = bench.tagged("RxOutOfSequenceBasic", tags[0]["sequence"], "udp")
            capture = bench.capture()
            stream.Start()
            bench.advance_to(COUNT * GAP + MS)
            capture.Stop()

            results = [trigger.ResultGet() for trigger in triggers.values()] + [
                sizes.ResultGet(), basic.ResultGet(), distribution.ResultGet(), sequence.ResultGet()]
            bench.refresh(results)
            kept = capture.ResultGet()
            kept.Refresh()
            micro, nano = directory / "micro.pcap", directory / "nano.pcap"
            kept.PcapSave(str(micro))
            kept.PcapNanoSave(str(nano))
            assert (kept.PcapLastFileNameGet(), kept.StateNameGet()) == (str(nano), "inactive")
            size_result = sizes.ResultGet()
            return Run(
                arrivals(kept), micro, nano, values(kept, ("PacketCount", "ByteCount", "ErrorCount")),
                {name: values(trigger.ResultGet(), TRIGGER) for name, trigger in triggers.items()},
                dict(values(size_result, ("PacketCount", "PacketCountBelowMinimum", "PacketCountAboveMaximum")),
                     each={size: size_result.PacketCountGet(size) for size in range(1, 1600)}),
                values(basic.ResultGet(), LATENCY), values(distribution.ResultGet(), DISTRIBUTION),
                values(sequence.ResultGet(), SEQUENCE), positions[0])
        finally:
            root.ServerRemoveAll()


# --- Triggers and their filters ---------------------------------------------------------

@pytest.mark.parametrize("name", list(FILTERS))
def test_a_trigger_counts_the_frames_its_filter_matches(run, name):
    bpf, display, matches, expected = FILTERS[name]
    matched = [arrival for arrival in run.arrivals if matches(arrival.data)]
    assert len(matched) == expected
    assert len(tshark_frames(run.micro, display)) == expected, "tshark finds as many with " + display
    counted = run.triggers[name]
    assert counted["PacketCount"] == expected
    assert counted["ByteCount"] == sum(len(arrival.data) for arrival in matched)
    if not matched:
        assert {counted[name] for name in TRIGGER[2:]} == {None}
    else:
        assert (counted["FramesizeMinimum"], counted["FramesizeMaximum"]) == (
            min(len(a.data) for a in matched), max(len(a.data) for a in matched))
        assert (counted["TimestampFirst"], counted["TimestampLast"]) == (matched[0].time, matched[-1].time)


def test_a_size_distribution_counts_every_size_and_the_larger_frames_apart(run):
    lengths = collections.Counter(len(arrival.data) for arrival in run.arrivals)
    counted = {size: count for size, count in run.sizes["each"].items() if count}
    assert counted == {size: count for size, count in lengths.items() if size <= 1514}
    assert counted and run.sizes["PacketCount"] == COUNT
    assert run.sizes["PacketCountAboveMaximum"] == sum(count for size, count in lengths.items() if size > 1514) == 10
    assert run.sizes["PacketCountBelowMinimum"] == 0


# --- Latency and sequence -------------------------------------------------------------

def test_latency_is_the_link_delay_plus_what_the_stamp_leaves_out(run):
    measured = [latency(arrival, run.tags["time"]) for arrival in run.arrivals]
    assert all(LINK_DELAY <= value < LINK_DELAY + 10 for value in measured)
    assert len(set(measured)) > 5, "the stamps' remainders spread"
    expected = latency_expected(measured)
    assert expected["PacketCount"] == COUNT and run.latency == expected
    assert {name: run.distribution[name] for name in expected} == expected

    low, high = DISTRIBUTION_RANGE
    assert (run.distribution["RangeMinimum"], run.distribution["RangeMaximum"]) == (low, high)
    assert (run.distribution["BucketWidth"], run.distribution["BucketCount"]) == (1, 100)
    buckets = [0] * 100
    for value in measured:
        if low <= value < high:
            buckets[value - low] += 1
    assert run.distribution["PacketCountBuckets"] == buckets
    assert run.distribution["PacketCountBelowMinimum"] == sum(1 for value in measured if value < low) > 0
    assert run.distribution["PacketCountAboveMaximum"] == 0


def test_a_run_without_faults_is_in_sequence(run):
    numbers = collections.defaultdict(list)
    for arrival in run.arrivals:
        numbers[udp_port(arrival.data)].append(tag_value(arrival.data, *run.tags["sequence"]))
    assert all(seen == list(range(COUNT // 3)) for seen in numbers.values()) and len(numbers) == 3
    assert run.sequence == dict(PacketCount=COUNT, PacketCountValid=COUNT, PacketCountInvalid=0,
                                PacketCountOutOfSequence=0, PacketCountMissing=0, BiggestSequenceNumberGap=0)


# --- The capture and its files --------------------------------------------------------

def test_the_capture_keeps_every_frame_and_its_files_hold_them(run):
    assert len(run.arrivals) == COUNT
    assert run.status == dict(PacketCount=COUNT, ByteCount=sum(len(a.data) for a in run.arrivals), ErrorCount=0)
    assert [udp_port(a.data) for a in run.arrivals] == [5000, 5001, 5002] * (COUNT // 3)
    times = [a.time for a in run.arrivals]
    assert [later - earlier for earlier, later in zip(times, times[1:])] == [GAP] * (COUNT - 1)

    for path, unit, magic in ((run.micro, 1000, MAGIC), (run.nano, 1, NANO_MAGIC)):
        data = path.read_bytes()
        assert data[:4] in (struct.pack("<I", magic), struct.pack(">I", magic))
        _, link, records = read_pcap(data)
        assert link == 1
        assert [(seconds, fraction) for seconds, fraction, *_ in records] == [
            (a.time // SECOND, a.time % SECOND // unit) for a in run.arrivals]
        assert [(captured, original, data) for _, _, captured, original, data in records] == [
            (len(a.data), len(a.data), a.data) for a in run.arrivals]
        assert tshark_frames(path) == [(a.time - a.time % unit, len(a.data)) for a in run.arrivals]
        assert tshark_bytes(path) == [a.data for a in run.arrivals]


# --- Pages of a capture ---------------------------------------------------------------

@pytest.fixture
def bench(root, server, control):
    return ReceiveBench(root, server, control)


def fetched_pages(control):
    """(offset, count) of every "Capture.GetFrames" logged since the last
    clear, in order; clears the log."""
    pages = []
    for _, _, command, text in control.requests():
        if command == "Capture.GetFrames":
            pages.append(tuple(int(number) for number in re.findall(r"INT64\[(\d+)\]", text)[-2:]))
    control.clear_requests()
    return pages


def test_a_capture_fetches_only_the_new_frames_in_pages_of_a_thousand(bench, control, tmp_path):
    gap, count = 2000, 2500
    small = Spec(5000, 64, IDENTIFICATION, None, ())
    stream, _, _ = bench.stream(Schedule(count, gap), specs=[small])
    result = bench.capture().ResultGet()
    stream.Start()
    control.clear_requests()
    # Frame i arrives a link delay after i gaps: 1200 have arrived by then.
    for elapsed, pages in ((1200 * gap, [(0, 1000), (1000, 200)]), (count * gap, [(1200, 1000), (2200, 300)])):
        bench.advance_to(elapsed)
        result.Refresh()
        assert fetched_pages(control) == pages
        held = pages[-1][0] + pages[-1][1]
        assert result.PacketCountGet() == len(result.FramesGet()) == held
    frames = arrivals(result)
    assert [identification(a.data) for a in frames] == list(range(count)), "in order, none twice, none left out"
    assert [a.time - frames[0].time for a in frames] == [i * gap for i in range(count)]

    # Nothing new: no page is asked for.
    result.Refresh()
    assert fetched_pages(control) == []
    path = tmp_path / "pages.pcap"
    result.PcapSave(str(path))
    assert [data for *_, data in read_pcap(path.read_bytes())[2]] == [a.data for a in frames]
    assert len(tshark_frames(path, "udp.dstport == 5000")) == count
    assert tshark_bytes(path) == [a.data for a in frames]


def test_a_batch_refresh_brings_one_page_of_each_capture_in_one_command(bench, control):
    gap, count = 2000, 1500
    stream, _, _ = bench.stream(Schedule(count, gap), specs=[Spec(5000, 64, IDENTIFICATION, None, ())])
    captures = [bench.capture("udp"), bench.capture("ip[4:2] & 1 = 1")]  # every frame; the odd identifications
    results = [capture.ResultGet() for capture in captures]
    stream.Start()
    bench.advance_to(count * gap)
    for held in ([1000, 750], [1500, 750]):
        control.clear_requests()
        bench.refresh(results)
        assert [command for _, _, command, _ in control.requests()] == ["Capture.GetFrames/Batch"]
        assert [len(result.FramesGet()) for result in results] == held
    assert [identification(a.data) for a in arrivals(results[1])] == list(range(1, count, 2))
    assert [a.data for a in arrivals(results[0])][1::2] == [a.data for a in arrivals(results[1])]


# --- Impairments of the link ----------------------------------------------------------

def impaired_order(impairments, count):
    """The sequence numbers of a run of `count` in the order they arrive when
    each kind of `impairments` ({kind: every}) hits every `every`-th frame
    (counted from 1): a lost frame never arrives (and nothing else hits
    it), a doubled one arrives twice, a reordered one right after its
    successor (the last frame stays where it is)."""
    def hit(kind, i):
        return kind in impairments and (i + 1) % impairments[kind] == 0 and (kind == "loss" or not hit("loss", i))
    order = []
    for i in range(count):
        if not hit("loss", i):
            order += [i] * (2 if hit("duplicate", i) else 1)
    for i in range(count - 1):
        if hit("reorder", i):
            first = order.index(i)
            moved = [number for number in order[first:] if number == i]
            rest = [number for number in order[first:] if number != i]
            after = len(rest) - rest[::-1].index(i + 1) if i + 1 in rest else 0
            order[first:] = rest[:after] + moved + rest[after:]
    return order


def sequence_counts(numbers):
    """What a detector makes of `numbers`: (out of sequence, missing,
    biggest gap). A number not above the highest so far is out of sequence;
    the numbers below the highest that never arrived are missing, and the
    longest run of them is the biggest gap."""
    out, highest, seen = 0, -1, set()
    for number in numbers:
        out += number <= highest
        highest = max(highest, number)
        seen.add(number)
    missing = [number for number in range(highest) if number not in seen]
    runs = [1 for _ in missing[:1]]
    for earlier, later in zip(missing, missing[1:]):
        runs.append(runs[-1] + 1 if later == earlier + 1 else 1)
    return out, len(missing), max(runs, default=0)


IMPAIRMENTS = {  # name: (impairments, frames of the stream)
    "every 7th lost": ({"loss": 7}, 1),
    "every frame lost": ({"loss": 1}, 1),
    "every 5th reordered": ({"reorder": 5}, 1),
    "every 2nd reordered": ({"reorder": 2}, 1),
    "every 4th doubled": ({"duplicate": 4}, 1),
    "every frame doubled": ({"duplicate": 1}, 1),
    "every 3rd lost, every 2nd doubled": ({"loss": 3, "duplicate": 2}, 1),
    "every 4th lost, every 3rd reordered": ({"loss": 4, "reorder": 3}, 1),
    "three frames, every 7th lost": ({"loss": 7}, 3),
    "three frames, every 4th reordered": ({"reorder": 4}, 3),
}


@pytest.mark.parametrize("impairments, frames", IMPAIRMENTS.values(), ids=list(IMPAIRMENTS))
def test_sequence_and_latency_follow_what_the_link_did(bench, control, impairments, frames):
    """Each frame of a stream is a flow of its own; stream index i is
    transmission i // frames of frame i % frames. A reordered frame waits
    for its successor: its latency grows by a gap."""
    count = 42
    for kind, every in impairments.items():
        control.set_impairment(kind, 0, 1, every)
    stream, _, tags = bench.stream(Schedule(count, GAP), specs=SPECS[:frames])
    sequence_tag, time_tag = ((tags[0][name].PositionGet(), tags[0][name].MetricsGet().LengthGet())
                              for name in ("sequence", "time"))
    detector = bench.tagged("RxOutOfSequenceBasic", tags[0]["sequence"], "udp")
    basic = bench.tagged("RxLatencyBasic", tags[0]["time"], "udp")
    trigger = bench.analyser("RxTriggerBasic", "udp")
    capture = bench.capture()
    stream.Start()
    bench.advance_to(count * GAP + MS)
    result = capture.ResultGet()
    result.Refresh()
    frames_in = arrivals(result)
    order = impaired_order(impairments, count)
    assert [(udp_port(a.data), tag_value(a.data, *sequence_tag)) for a in frames_in] == [
        (SPECS[i % frames].port, i // frames) for i in order]

    bench.refresh([detector.ResultGet(), basic.ResultGet(), trigger.ResultGet()])
    assert trigger.ResultGet().PacketCountGet() == len(order)
    flows = [sequence_counts([i // frames for i in order if i % frames == f]) for f in range(frames)]
    expected = dict(PacketCount=len(order), PacketCountValid=len(order), PacketCountInvalid=0,
                    PacketCountOutOfSequence=sum(out for out, _, _ in flows),
                    PacketCountMissing=sum(missing for _, missing, _ in flows),
                    BiggestSequenceNumberGap=max(gap for _, _, gap in flows))
    assert values(detector.ResultGet(), SEQUENCE) == expected
    if frames_in:
        assert values(basic.ResultGet(), LATENCY) == latency_expected([latency(a, time_tag) for a in frames_in])


def test_frames_without_the_tag_a_receiver_reads_count_as_invalid(bench, control):
    """Both tags on the first frame, the time tag alone on the second, none
    on the third; every 4th frame of the stream lost."""
    specs = [SPECS[0], SPECS[1]._replace(tags=("time",)), SPECS[2]._replace(tags=())]
    stream, _, tags = bench.stream(Schedule(30, MS), specs=specs)
    assert tags[1]["time"].PositionGet() == tags[0]["time"].PositionGet()
    receivers = [bench.tagged("RxLatencyBasic", tags[0]["time"], "udp"),
                 bench.tagged("RxLatencyDistribution", tags[0]["time"], "udp"),
                 bench.tagged("RxOutOfSequenceBasic", tags[0]["sequence"], "udp")]
    result = bench.capture().ResultGet()
    control.set_impairment("loss", 0, 1, 4)
    stream.Start()
    bench.advance_to(31 * MS)
    result.Refresh()
    bench.refresh([receiver.ResultGet() for receiver in receivers])
    ports = collections.Counter(udp_port(a.data) for a in arrivals(result))
    assert sorted(ports.values()) == [7, 8, 8]
    timed, sequenced = ports[5000] + ports[5001], ports[5000]
    for receiver, valid in zip(receivers, (timed, timed, sequenced)):
        counted = values(receiver.ResultGet(), ("PacketCount", "PacketCountValid", "PacketCountInvalid"))
        assert counted == dict(PacketCount=23, PacketCountValid=valid, PacketCountInvalid=23 - valid)
    # The first frame's transmissions 1, 5 and 9 were lost; the last of them
    # ends the run, so two are missing from its sequence.
    assert values(receivers[2].ResultGet(), SEQUENCE[3:]) == dict(
        PacketCountOutOfSequence=0, PacketCountMissing=2, BiggestSequenceNumberGap=1)


def test_latency_stays_within_the_links_delay_and_jitter(bench, control):
    delay, jitter, count = 50000, 20000, 200
    control.set_network("link.delay", delay)
    control.set_network("link.jitter", jitter)
    stream, _, tags = bench.stream(Schedule(count, GAP), specs=[SPECS[0]])
    time_tag = (tags[0]["time"].PositionGet(), tags[0]["time"].MetricsGet().LengthGet())
    basic = bench.tagged("RxLatencyBasic", tags[0]["time"], "udp")
    result = bench.capture().ResultGet()
    stream.Start()
    bench.advance_to(count * GAP + MS)
    result.Refresh()
    measured = [latency(arrival, time_tag) for arrival in arrivals(result)]
    assert len(measured) == count
    assert all(delay <= value < delay + jitter + 10 for value in measured)
    assert max(measured) - min(measured) > jitter // 2, "the jitter shows"
    basic.ResultGet().Refresh()
    assert values(basic.ResultGet(), LATENCY) == latency_expected(measured)
