"""An independent judge of what a stream puts on the wire: the receiving
interface of a stream of the virtual server is recorded with a packet dump
through the package, on the manual clock, and every frame of the pcap file
is read here with struct and checked against the rules of its modifiers,
its tags and its automatic IPv4 and UDP fields, all recomputed here; tshark
decodes the same file once more. The stream runs twice, so that its random
values can be seen to repeat."""

import collections
import os
import shutil
import struct
import subprocess

import pytest

import trellimondll
from expectations import BROADCAST_RATE, BROADCAST_SIZES, UNICAST_RATE, UNICAST_SIZES, frames_after
from pcap import read_pcap
from transmit_bench import (ETHERNET, IPV4, LINK_DELAY, MS, RECEIVER, SENDER, SPECS, Bench, Schedule,
                            expected_frame, growing_size, incremental_value, mac_bytes, ones_complement_sum,
                            udp_frame)
from virtual_server import resetting_control, wait_until

SCHEDULE = Schedule(count=60, gap=MS, wait=MS // 2, burst=4, burst_gap=3 * MS)
RUNS = 2
DOWNLOAD_WAIT = 30  # seconds; the download asks for more once a second when idle
TSHARK_WAIT = 60

Capture = collections.namedtuple("Capture", "path runs tags formats sizes")


@pytest.fixture(scope="module")
def capture(virtual_server, tmp_path_factory):
    """The stream of SPECS, twice, recorded on the receiver's interface:
    the file, each run's start (ns since 1970), each frame's tags as
    {name: (position, length)}, the tag formats' texts and each random-size
    frame's size counts as its size result tells them."""
    path = tmp_path_factory.mktemp("capture") / "receiver.pcap"
    with resetting_control(virtual_server) as control:
        root = trellimondll.Trellimond.InstanceGet()
        server = root.ServerAdd("127.0.0.1", virtual_server.port)
        try:
            bench = Bench(root, server, control)
            stream, frames, tags = bench.stream(SCHEDULE)
            dump = server.PacketDumpCreate(bench.names[1])
            dump.Start(str(path))
            runs = []
            for _ in range(RUNS):
                runs.append(bench.start + bench.elapsed)
                stream.Start()
                bench.advance_to(bench.elapsed + SCHEDULE.offset(SCHEDULE.count - 1) + MS)
            sizes = {f: frame.ModifierSizeRandomGet().ResultGet() for f, frame in enumerate(frames)
                     if frame.ModifierSizeRandomGet()}
            bench.refresh([stream.ResultGet()] + list(sizes.values()))
            # Every frame sent has arrived: the file ends up with what the
            # started receiver counts of the layout's unicast and broadcast
            # flows and the stream's frames, each behind its header.
            flows = [frames_after(UNICAST_RATE, UNICAST_SIZES, bench.elapsed),
                     frames_after(BROADCAST_RATE, BROADCAST_SIZES, bench.elapsed)]
            count = sum(flow[0] for flow in flows) + stream.ResultGet().PacketCountGet()
            expected = 24 + 16 * count + sum(flow[1] for flow in flows) + stream.ResultGet().ByteCountGet()
            assert wait_until(lambda: dump.FileSizeGet() == expected, wait=DOWNLOAD_WAIT), \
                "%d bytes downloaded, %d expected" % (dump.FileSizeGet(), expected)
            dump.Stop()
            assert os.path.getsize(path) == expected
            positions = [{name: (tag.PositionGet(), tag.MetricsGet().LengthGet()) for name, tag in kept.items()}
                         for kept in tags]
            formats = {name: tag.FormatStringGet() for kept in tags for name, tag in kept.items()}
            counts = {f: {size: result.PacketCountGet(size) for size in range(SPECS[f].sizes.minimum,
                                                                              SPECS[f].sizes.maximum + 1)}
                      for f, result in sizes.items()}
            return Capture(path, runs, positions, formats, counts)
        finally:
            root.ServerRemoveAll()


Record = collections.namedtuple("Record", "run index frame k time data")


def stream_records(capture):
    """The stream's frames in the file, in arrival order, told apart from
    the layout's flow by their source address: frame i of run r is frame
    i mod 3 of the stream, its transmission k = i div 3."""
    _, link, records = read_pcap(capture.path.read_bytes())
    assert link == 1
    sent = [r for r in records if r[4][6:12] == mac_bytes(SENDER)]
    assert len(sent) == RUNS * SCHEDULE.count
    out = []
    for n, (seconds, micros, captured, original, data) in enumerate(sent):
        assert captured == original == len(data)
        run, i = divmod(n, SCHEDULE.count)
        out.append(Record(run, i, i % len(SPECS), i // len(SPECS), seconds * 1000000 + micros, data))
    return out


def field_of(spec, data):
    return int.from_bytes(data[spec.field.offset:spec.field.offset + spec.field.length], "big")


def test_every_frame_follows_its_modifiers_tags_and_headers(capture):
    assert capture.formats == {"time": "TimeStamp-10Nanoseconds", "sequence": "SequenceNumber-0"}
    for record in stream_records(capture):
        spec, data = SPECS[record.frame], record.data
        where = "run %d, frame %d, transmission %d" % (record.run, record.frame, record.k)
        sent = capture.runs[record.run] + SCHEDULE.offset(record.index)
        assert record.time == (sent + LINK_DELAY) // 1000, where + ": arrival in microseconds"
        assert struct.unpack_from("!H", data, 36)[0] == spec.port, where + ": the frames take turns"

        if spec.sizes is None:
            assert len(data) == spec.size, where
        elif spec.sizes.kind == "Growing":
            assert len(data) == growing_size(spec.sizes, record.k), where
        else:
            assert spec.sizes.minimum <= len(data) <= spec.sizes.maximum, where

        value = field_of(spec, data)
        if spec.field.kind == "Incremental":
            assert value == incremental_value(spec.field, record.k), where
        else:
            assert spec.field.minimum <= value <= spec.field.maximum, where

        tags = []
        for name, (position, length) in capture.tags[record.frame].items():
            tag = data[len(data) - position:len(data) - position + length]
            # Sequence numbers count each frame's transmissions of the run;
            # time stamps are the sending time on the model's clock, in 10 ns.
            assert int.from_bytes(tag, "big") == (record.k if name == "sequence" else sent // 10), where + " " + name
            tags.append((position, tag))

        total_length, = struct.unpack_from("!H", data, ETHERNET + 2)
        udp_length, = struct.unpack_from("!H", data, ETHERNET + IPV4 + 4)
        assert (total_length, udp_length) == (len(data) - ETHERNET, len(data) - ETHERNET - IPV4), where
        assert ones_complement_sum(data[ETHERNET:ETHERNET + IPV4]) == 0xFFFF, where + ": IPv4 header checksum"
        pseudo = data[ETHERNET + 12:ETHERNET + 20] + struct.pack("!BBH", 0, 17, udp_length)
        assert ones_complement_sum(pseudo + data[ETHERNET + IPV4:]) == 0xFFFF, where + ": UDP checksum"

        # Nothing else changed: the script's bytes, cut or padded to size.
        original = udp_frame(RECEIVER, spec.port, spec.size)
        assert data == expected_frame(spec, original, len(data), value, tags), where


def test_incremental_fields_step_and_wrap_within_their_bounds(capture):
    records = stream_records(capture)
    for f, spec in enumerate(SPECS):
        if spec.field.kind != "Incremental":
            continue
        values = [field_of(spec, r.data) for r in records if r.run == 0 and r.frame == f]
        span = spec.field.maximum - spec.field.minimum + 1
        assert values[0] == spec.field.initial
        assert all(spec.field.minimum <= v <= spec.field.maximum for v in values)
        assert all((b - a - spec.field.step) % span == 0 for a, b in zip(values, values[1:]))
        wraps = [(a, b) for a, b in zip(values, values[1:]) if (b - a) * spec.field.step < 0]
        assert wraps, "frame %d wraps around within its bounds" % f


def test_random_values_repeat_from_run_to_run_and_match_the_size_results(capture):
    records = stream_records(capture)
    for f, spec in enumerate(SPECS):
        runs = [[r.data for r in records if r.run == run and r.frame == f] for run in range(RUNS)]
        if spec.field.kind == "Random":
            values = [[field_of(spec, data) for data in run] for run in runs]
            assert values[0] == values[1], "the same seed, the same values"
            assert len(set(values[0])) > len(values[0]) // 2, "random values vary"
        if spec.sizes is not None and spec.sizes.kind == "Random":
            sizes = [[len(data) for data in run] for run in runs]
            assert sizes[0] == sizes[1]
            assert len(set(sizes[0])) > 5
            seen = collections.Counter(sizes[0] + sizes[1])
            assert {size: n for size, n in capture.sizes[f].items() if n} == dict(seen)


def test_tshark_reads_the_same_frames_and_finds_the_checksums_good(capture):
    tshark = shutil.which("tshark")
    assert tshark, "tshark is missing (scripts/setup.sh installs it)"
    fields = ("frame.len", "ip.len", "ip.id", "ip.checksum.status", "udp.srcport", "udp.dstport", "udp.length",
              "udp.checksum.status")
    command = [tshark, "-n", "-r", str(capture.path), "-Y", "eth.src == %s" % SENDER, "-T", "fields",
               "-E", "separator=,", "-o", "ip.check_checksum:TRUE", "-o", "udp.check_checksum:TRUE"]
    for field in fields:
        command += ["-e", field]
    run = subprocess.run(command, capture_output=True, text=True, timeout=TSHARK_WAIT)
    assert run.returncode == 0, run.stderr
    decoded = [line.split(",") for line in run.stdout.splitlines()]
    good = "1"  # the checksum status "Good"
    expected = []
    for record in stream_records(capture):
        data = record.data
        ip_id, = struct.unpack_from("!H", data, ETHERNET + 4)
        source, destination, length = struct.unpack_from("!HHH", data, ETHERNET + IPV4)
        expected.append([str(len(data)), str(len(data) - ETHERNET), "0x%04x" % ip_id, good, str(source),
                         str(destination), str(length), good])
    assert decoded == expected
