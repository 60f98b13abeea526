"""The receivers of the virtual test server judged from Python: a stream of
frames built here with struct goes from one port to another, and what the
receiving port's triggers, size distribution, latency receiver,
out-of-sequence detector and capture report is checked against what was
sent, computed here: the capture's frames byte for byte with struct, the
counters frame by frame. The server runs on the manual clock, so every time
and count is known in advance."""

import collections
import statistics
import struct

import pytest

from virtual_server import Connection, Control, RemoteError, VirtualServer, int32, int64, lst, text

MS = 1_000_000
LINK_DELAY = 1_000
SOURCE = bytes.fromhex("020000000a01")
DESTINATION = bytes.fromhex("02000000be0f")


@pytest.fixture(scope="module", params=["integer", "text"])
def server(request):
    with VirtualServer("--clock", "manual", "--control", "--threads", "2", "--ids", request.param) as process:
        yield process


@pytest.fixture
def control(server):
    with Control(server.port) as connection:
        yield connection
        connection.reset()


@pytest.fixture
def client(server, control):
    with Connection(server.port) as connection:
        yield connection


def udp_frame(length):
    """Ethernet II, IPv4 10.1.0.1 -> 10.1.0.2, UDP 4000 -> 5000."""
    ethernet = DESTINATION + SOURCE + struct.pack("!H", 0x0800)
    ip = struct.pack("!BBHHHBBH4s4s", 0x45, 0, length - 14, 0, 0, 64, 17, 0, bytes([10, 1, 0, 1]),
                     bytes([10, 1, 0, 2]))
    udp = struct.pack("!HHHH", 4000, 5000, length - 34, 0)
    frame = ethernet + ip + udp
    return frame + bytes(length - len(frame))


def counters(table):
    """A counter table LIST[INT32 ids, INT64 values] as a dict."""
    ids, values = table[1]
    return dict(zip(ids[1], values[1]))


class Bench:
    """Two ports on the first two test interfaces of the trunk; the second
    one listens on DESTINATION."""

    def __init__(self, client):
        self.client = client
        interfaces = client.call("Server.GetInterfaces")[1][0][1][2]
        self.interfaces = [(interfaces[0], [value]) for value in interfaces[1][:2]]
        self.sender = client.call("Port.Create", self.interfaces[0], text("tester@loopback"))
        self.receiver = client.call("Port.Create", self.interfaces[1], text("tester@loopback"))
        client.call("Port.SetMAC", self.receiver, text(DESTINATION.hex(":")))
        client.call("Port.Start", self.receiver)

    def now(self):
        return self.client.call("Server.GetCurrentTimestamp")[1][0]

    def receiver_of(self, create, bpf=None):
        made = self.client.call(create, self.receiver)
        if bpf is not None:
            self.client.call(create.rsplit(".", 1)[0] + ".SetFilter", made, text(bpf))
        return made

    def stream(self, frames, gap=MS, length=100):
        stream = self.client.call("Stream.Create", self.sender)
        self.client.call("Stream.SetInterFrameGap", stream, int64(gap))
        self.client.call("Stream.SetNumberOfFrames", stream, int64(frames))
        frame = self.client.call("Frame.Create", stream)
        self.client.call("Frame.SetBytes", frame, text(udp_frame(length)))
        return stream, frame

    def captured(self, capture, page=1000):
        """Every frame the capture holds, fetched in pages: [(arrival, bytes)]."""
        status = counters(self.client.call("Capture.GetStatus", capture))
        frames = []
        while len(frames) < status[100]:
            reply = self.client.call("Capture.GetFrames", capture, int64(len(frames)), int64(page))[1]
            records = reply[1][1]
            assert 0 < len(records) <= page
            frames += [(record[1][0][1][0], record[1][1][1][0]) for record in records]
        return frames


def test_receivers_report_what_arrived(client, control):
    bench = Bench(client)
    udp = bench.receiver_of("Trigger.CreateBasic", "udp and dst port 5000")
    tcp = bench.receiver_of("Trigger.CreateBasic", "tcp")
    sizes = bench.receiver_of("SizeDistribution.Create", "udp")
    latency = bench.receiver_of("Latency.Basic.Create")
    sequence = bench.receiver_of("OutOfSequence.Create")
    client.call("OutOfSequence.SetTagPosition", sequence, int32(12))
    capture = bench.receiver_of("Capture.Add", "ip src 10.1.0.1")
    client.call("Capture.Start", capture)

    stream, frame = bench.stream(12)
    for tag in (0, 1):
        client.call("Frame.EnableTag", frame, int32(tag), int32(1))
    modifier = client.call("FrameModifier.AddIncrementalFieldModifier", frame)
    client.call("FrameModifier.SetFieldModifierInitialValue", modifier, int64(7))
    client.call("Frame.SetGrowingSizeModifier", frame, int64(80), int64(120), int64(10), int64(1))
    start = bench.now()
    client.call("Stream.Start", stream)
    control.advance(20 * MS)

    frames = bench.captured(capture, page=5)
    assert len(frames) == 12
    sent = [start + i * MS for i in range(12)]
    for i, (arrival, data) in enumerate(frames):
        assert arrival == sent[i] + LINK_DELAY
        assert len(data) == (80, 90, 100, 110, 120)[i % 5]
        assert data[:14] == DESTINATION + SOURCE + b"\x08\x00"
        _, _, _, ident, _, _, protocol, _, source, target = struct.unpack_from("!BBHHHBBH4s4s", data, 14)
        assert (ident, protocol, source, target) == (7 + i, 17, bytes([10, 1, 0, 1]), bytes([10, 1, 0, 2]))
        assert struct.unpack_from("!HH", data, 34) == (4000, 5000)
        sequence_number, = struct.unpack_from("!I", data, len(data) - 12)
        stamp, = struct.unpack_from("!Q", data, len(data) - 8)
        assert (sequence_number, stamp) == (i, sent[i] // 10)

    lengths = [len(data) for _, data in frames]
    counted = counters(client.call("Trigger.GetCounters", udp)[1][1])
    assert (counted[100], counted[110], counted[130], counted[140], counted[150], counted[160]) == (
        12, sum(lengths), sent[0] + LINK_DELAY, sent[-1] + LINK_DELAY, 80, 120)
    assert counters(client.call("Trigger.GetCounters", tcp)[1][1])[100] == 0

    distribution = client.call("SizeDistribution.GetCounters", sizes)
    per_size = dict(zip(distribution[1][2][1][0][1], distribution[1][2][1][1][1]))
    assert per_size == dict(collections.Counter(lengths))
    assert counters(distribution[1][1])[100] == 12

    latencies = [arrival - data_stamp * 10 for (arrival, _), data_stamp in
                 zip(frames, (struct.unpack_from("!Q", data, len(data) - 8)[0] for _, data in frames))]
    measured = counters(client.call("Latency.Basic.GetCounters", latency)[1][1])
    assert (measured[100], measured[210]) == (12, 0)
    assert (measured[170], measured[190]) == (min(latencies), max(latencies))
    assert measured[180] == round(statistics.mean(latencies))
    assert measured[200] == round(statistics.pstdev(latencies))
    assert all(LINK_DELAY <= value < LINK_DELAY + 10 for value in latencies)

    in_order = counters(client.call("OutOfSequence.GetCounters", sequence)[1][1])
    assert in_order[100] == 12
    assert [in_order[id] for id in (170, 180, 200, 210)] == [0, 0, 0, 0]


def test_a_filter_libpcap_cannot_compile_is_refused_with_bad_filter(client):
    bench = Bench(client)
    for create in ("Trigger.CreateBasic", "Latency.Tracker.Create", "Capture.Add"):
        made = client.call(create, bench.receiver)
        with pytest.raises(RemoteError) as refused:
            client.call(create.rsplit(".", 1)[0] + ".SetFilter", made, text("udp prot 5"))
        assert refused.value.code == 101
        assert refused.value.value[1][0][1] == [b"DomainError", b"ConfigError", b"BadFilter"]


def test_a_capture_hands_its_frames_out_in_pages(client, control):
    bench = Bench(client)
    capture = bench.receiver_of("Capture.Add")
    client.call("Capture.Start", capture)
    stream, _ = bench.stream(2500, gap=2000, length=64)
    start = bench.now()
    client.call("Stream.Start", stream)
    control.advance(10 * MS)
    pages = []
    for offset in (0, 1000, 2000, 2500):
        records = client.call("Capture.GetFrames", capture, int64(offset), int64(1000))[1][1][1]
        pages.append(len(records))
    assert pages == [1000, 1000, 500, 0]
    frames = bench.captured(capture)
    assert [arrival for arrival, _ in frames] == [start + i * 2000 + LINK_DELAY for i in range(2500)]
    assert all(data == udp_frame(64) for _, data in frames)


@pytest.mark.parametrize("command, arguments", [
    ("Trigger.SetFilter", [int32(1)]),
    ("Latency.Basic.SetTagFormat", [int32(0, 2)]),
    ("Latency.Basic.SetTagFormat", [lst(int32(0), int64(2))]),
    ("Latency.Basic.SetTagPosition", [int64(8)]),
    ("Latency.Tracker.SetRange", [int32(0), int32(100)]),
    ("Capture.GetFrames", [int64(0), int32(10)]),
])
def test_arguments_of_another_kind_are_refused(client, command, arguments):
    bench = Bench(client)
    kind = command.rsplit(".", 1)[0]
    create = {"Trigger": "Trigger.CreateBasic", "Capture": "Capture.Add"}.get(kind, kind + ".Create")
    receiver = client.call(create, bench.receiver)
    with pytest.raises(RemoteError) as refused:
        client.call(command, receiver, *arguments)
    assert refused.value.value[1][0][1] == [b"DomainError", b"ConfigError", b"InvalidConfig"]
