"""Streams of the virtual test server judged from Python: frames built here
with struct, sent from one port to another, captured on the receiving
interface through "PacketDump.*" and read back with the pcap reader and
struct, independently of the C++ code that made them. The server runs on
the manual clock, so every time and count is known in advance."""

import collections
import struct

import pytest

from pcap import read_pcap
from virtual_server import Connection, Control, RemoteError, VirtualServer, int32, int64, lst, text

MS = 1_000_000
LINK_DELAY = 1_000
SOURCE = bytes.fromhex("020000000a01")
DESTINATION = bytes.fromhex("02000000be0f")


@pytest.fixture
def server():
    with VirtualServer("--clock", "manual", "--control", "--threads", "2") as process:
        yield process


@pytest.fixture
def control(server):
    with Control(server.port) as connection:
        yield connection


@pytest.fixture
def client(server):
    with Connection(server.port) as connection:
        yield connection


def ones_complement(data):
    if len(data) % 2:
        data += b"\0"
    total = sum(struct.unpack("!%dH" % (len(data) // 2), data))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return total


def udp_frame(length):
    """Ethernet II, IPv4 10.1.0.1 -> 10.1.0.2, UDP 4000 -> 5000, lengths and
    checksums left 0 for the server to fill in."""
    ethernet = DESTINATION + SOURCE + struct.pack("!H", 0x0800)
    ip = struct.pack("!BBHHHBBH4s4s", 0x45, 0, 0, 0, 0, 64, 17, 0, bytes([10, 1, 0, 1]), bytes([10, 1, 0, 2]))
    udp = struct.pack("!HHHH", 4000, 5000, 0, 0)
    frame = ethernet + ip + udp
    return frame + bytes(length - len(frame))


class Bench:
    """Two ports on the first two test interfaces of the trunk; the second
    one listens on DESTINATION and its interface has a running packet dump."""

    def __init__(self, client):
        self.client = client
        interfaces = client.call("Server.GetInterfaces")[1][0][1][2]
        self.interfaces = [(interfaces[0], [value]) for value in interfaces[1][:2]]
        self.sender = client.call("Port.Create", self.interfaces[0], text("tester@loopback"))
        self.receiver = client.call("Port.Create", self.interfaces[1], text("tester@loopback"))
        client.call("Port.SetMAC", self.receiver, text(DESTINATION.hex(":")))
        client.call("Port.Start", self.receiver)
        self.dump = client.call("PacketDump.Create", self.interfaces[1])
        client.call("PacketDump.Start", self.dump)

    def now(self):
        return self.client.call("Server.GetCurrentTimestamp")[1][0]

    def captured(self):
        """The frames from SOURCE in the dump: [(time in ns, bytes)]."""
        data = b""
        while True:
            part = self.client.call("PacketDump.DownloadPart", self.dump, int64(len(data)), int32(1 << 20))[1][0]
            if not part:
                break
            data += part
        _, link, records = read_pcap(data)
        assert link == 1
        return [(seconds * 1_000_000_000 + micros * 1000, frame) for seconds, micros, _, _, frame in records
                if frame[6:12] == SOURCE]


def counters(reply):
    """A counter table LIST[INT32 ids, INT64 values] as a dict."""
    ids, values = reply[1]
    return dict(zip(ids[1], values[1]))


def configure_stream(client, sender, frames):
    stream = client.call("Stream.Create", sender)
    client.call("Stream.SetInterFrameGap", stream, int64(MS))
    client.call("Stream.SetNumberOfFrames", stream, int64(frames))
    frame = client.call("Frame.Create", stream)
    client.call("Frame.SetBytes", frame, text(udp_frame(100)))
    return stream, frame


def test_frames_arrive_with_their_tags_field_values_sizes_and_header_fields(client, control):
    bench = Bench(client)
    stream, frame = configure_stream(client, bench.sender, 12)
    for flag in ("L3AutoChecksum", "L3AutoLength", "L4AutoChecksum", "L4AutoLength"):
        client.call("Frame.Set%sEnabled" % flag, frame, int32(1))
        assert client.call("Frame.Get%sEnabled" % flag, frame) == int32(1)
    for tag in (0, 1):
        client.call("Frame.EnableTag", frame, int32(tag), int32(1))
    assert [client.call("Frame.GetTagPosition", frame, int32(tag)) for tag in (0, 1)] == [int32(8), int32(12)]
    assert client.call("Frame.GetTagFormat", frame, int32(0)) == lst(int32(0), int32(2)), "time stamp in 10 ns"
    assert client.call("Frame.GetTagMetrics", frame, int32(1)) == lst(int32(4), int32(1))
    modifier = client.call("FrameModifier.AddIncrementalFieldModifier", frame)
    client.call("FrameModifier.SetFieldModifierMaximumValue", modifier, int64(110))
    client.call("FrameModifier.SetFieldModifierMinimumValue", modifier, int64(100))
    client.call("FrameModifier.SetFieldModifierInitialValue", modifier, int64(105))
    client.call("FrameModifier.SetFieldModifierValueStep", modifier, int64(3))
    client.call("Frame.SetGrowingSizeModifier", frame, int64(80), int64(120), int64(10), int64(1))

    start = bench.now()
    client.call("Stream.Start", stream)
    control.advance(20 * MS)
    frames = bench.captured()
    assert len(frames) == 12

    for i, (arrival, data) in enumerate(frames):
        sent = start + i * MS
        assert arrival == (sent + LINK_DELAY) // 1000 * 1000, "pcap keeps microseconds"
        assert len(data) == (80, 90, 100, 110, 120)[i % 5]
        version, _, total, ident, _, _, protocol, _, source, target = struct.unpack_from("!BBHHHBBH4s4s", data, 14)
        assert (version, protocol, source, target) == (0x45, 17, bytes([10, 1, 0, 1]), bytes([10, 1, 0, 2]))
        assert total == len(data) - 14
        assert ident == 100 + (5 + 3 * i) % 11, "105, 108, then wrapping within [100, 110]"
        assert ones_complement(data[14:34]) == 0xFFFF, "IPv4 header checksum"
        sport, dport, udp_length, checksum = struct.unpack_from("!HHHH", data, 34)
        assert (sport, dport, udp_length) == (4000, 5000, len(data) - 34)
        pseudo = data[26:34] + struct.pack("!BBH", 0, 17, udp_length)
        assert checksum != 0 and ones_complement(pseudo + data[34:]) == 0xFFFF, "UDP checksum"
        sequence, = struct.unpack_from("!I", data, len(data) - 12)
        stamp, = struct.unpack_from("!Q", data, len(data) - 8)
        assert (sequence, stamp) == (i, sent // 10)
        assert data[42:len(data) - 12] == bytes(len(data) - 54), "the payload stays as given"


def test_counters_agree_with_what_arrived(client, control):
    bench = Bench(client)
    stream, frame = configure_stream(client, bench.sender, 30)
    client.call("Frame.SetRandomSizeModifier", frame, int64(64), int64(96))
    client.call("Stream.Start", stream)
    assert client.call("Stream.GetRuntimeStatus", stream)[1][1] == lst(int32(1, 100, 101), int32(2, 0, 0))
    control.advance(40 * MS)
    frames = bench.captured()
    sizes = [len(data) for _, data in frames]
    assert len(sizes) == 30 and all(64 <= size <= 96 for size in sizes)
    sent = counters(client.call("Stream.GetCounters", stream)[1][1])
    assert (sent[100], sent[110], sent[150], sent[160]) == (30, sum(sizes), min(sizes), max(sizes))
    received = counters(client.call("Port.GetCounters", bench.receiver)[1][1][1][0])
    unicast_synthetic = received[100] - 30
    assert unicast_synthetic >= 0, "the layout's own unicast flow comes on top"
    result = client.call("Frame.GetFrameSizeModifierResult", frame)[1]
    distribution = dict(zip(result[2][1][0][1], result[2][1][1][1]))
    assert distribution == dict(collections.Counter(sizes))
    assert client.call("Stream.GetRuntimeStatus", stream)[1][1] == lst(int32(1, 100, 101), int32(1, 0, 0)), \
        "the run is over"


def test_random_modifiers_repeat_with_the_same_commands(server, control):
    runs = []
    for _ in range(2):
        with Connection(server.port) as client:
            bench = Bench(client)
            stream, frame = configure_stream(client, bench.sender, 50)
            modifier = client.call("FrameModifier.AddRandomFieldModifier", frame)
            client.call("FrameModifier.SetFieldModifierOffset", modifier, int32(42))
            client.call("FrameModifier.SetFieldModifierLength", modifier, int32(1))
            client.call("Frame.SetRandomSizeModifier", frame, int64(60), int64(80))
            client.call("Stream.Start", stream)
            control.advance(60 * MS)
            runs.append([data for _, data in bench.captured()])
        control.reset()
    assert runs[0] == runs[1] and len(runs[0]) == 50
    values = {data[42] for data in runs[0]}
    assert len(values) > 20, "a field of one byte takes many values"


def test_frames_to_an_address_no_port_holds_reach_nobody_and_broadcasts_everybody(client, control):
    bench = Bench(client)
    stream, frame = configure_stream(client, bench.sender, 5)
    client.call("Frame.SetBytes", frame, text(bytes.fromhex("029999999999") + udp_frame(100)[6:]))
    client.call("Stream.Start", stream)
    control.advance(10 * MS)
    assert bench.captured() == []
    other, frame = configure_stream(client, bench.sender, 5)
    client.call("Frame.SetBytes", frame, text(b"\xff" * 6 + udp_frame(100)[6:]))
    client.call("Stream.Start", other)
    control.advance(10 * MS)
    assert len(bench.captured()) == 5


@pytest.mark.parametrize("command, arguments", [
    ("Stream.SetInterFrameGap", [int32(5)]),
    ("Frame.EnableTag", [int64(0), int32(1)]),
    ("Frame.SetBytes", [int64(0)]),
    ("Frame.SetL3AutoChecksumEnabled", [int32(2)]),
    ("Frame.SetGrowingSizeModifier", [int64(60), int64(100), int64(1)]),
])
def test_arguments_of_another_kind_are_refused(client, command, arguments):
    bench = Bench(client)
    stream, frame = configure_stream(client, bench.sender, 5)
    receiver = stream if command.startswith("Stream.") else frame
    with pytest.raises(RemoteError) as refused:
        client.call(command, receiver, *arguments)
    assert refused.value.code == 101
    names = refused.value.value[1][0][1]
    assert names == [b"DomainError", b"ConfigError", b"InvalidConfig"]
