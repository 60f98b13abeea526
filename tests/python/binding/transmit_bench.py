"""What the end-to-end transmit tests build and predict, written once: the
frames (Ethernet II, IPv4, UDP, made here with struct), their modifiers and
tags as a table, a bench of four started ports on the virtual server, the
closed form of a stream's schedule, and the frame as the server must build
it, computed here from the rules alone."""

import collections
import struct

import trellimondll
from expectations import BROADCAST_RATE, BROADCAST_SIZES, UNICAST_RATE, UNICAST_SIZES, frames_after

MS = 1000000
# The virtual switch's link delay: ns from a frame's sending to its arrival.
LINK_DELAY = 1000

SENDER, RECEIVER, BYSTANDER, LISTENER = "02:00:00:00:0a:01", "02:00:00:00:0b:02", "02:00:00:00:0c:03", \
    "02:00:00:00:0d:04"
BROADCAST = "ff:ff:ff:ff:ff:ff"
SOURCE_IP, DESTINATION_IP = bytes([10, 1, 0, 1]), bytes([10, 1, 0, 2])
ETHERNET, IPV4, UDP = 14, 20, 8
SOURCE_PORT = 4000

Field = collections.namedtuple("Field", "kind offset length minimum maximum step initial")
Sizes = collections.namedtuple("Sizes", "kind minimum maximum step iteration")
Spec = collections.namedtuple("Spec", "port size field sizes tags")

# The frames of the stream the tests judge, each told apart by its UDP
# destination port: an incremental field that wraps upwards in the IPv4
# identification, one that wraps downwards in the UDP source port (which the
# UDP checksum covers), a random field in the payload; a fixed, a growing and
# a random size; both tags, the time tag alone, the sequence tag alone.
SPECS = (
    Spec(5000, 100, Field("Incremental", 18, 2, 100, 110, 3, 105), None, ("sequence", "time")),
    Spec(5001, 120, Field("Incremental", 34, 2, 4000, 4003, -1, 4000), Sizes("Growing", 80, 120, 10, 2), ("time",)),
    Spec(5002, 96, Field("Random", 42, 2, 1000, 1999, None, None), Sizes("Random", 64, 96, None, None),
         ("sequence",)),
)


def mac_bytes(text):
    return bytes.fromhex(text.replace(":", ""))


def udp_frame(destination, port, size, source=SENDER):
    """Ethernet II, IPv4 10.1.0.1 -> 10.1.0.2, UDP 4000 -> `port`, a payload
    counting bytes; lengths and checksums left 0 for the server to fill in."""
    header = mac_bytes(destination) + mac_bytes(source) + struct.pack("!H", 0x0800)
    header += struct.pack("!BBHHHBBH4s4s", 0x45, 0, 0, 0, 0, 64, 17, 0, SOURCE_IP, DESTINATION_IP)
    header += struct.pack("!HHHH", SOURCE_PORT, port, 0, 0)
    return header + bytes(i % 251 for i in range(size - len(header)))


def ones_complement_sum(data):
    if len(data) % 2:
        data += b"\0"
    total = sum(struct.unpack("!%dH" % (len(data) // 2), data))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return total


def fill_headers(frame):
    """The IPv4 and UDP lengths and checksums of `frame` (a bytearray), as
    RFC 791 and RFC 768 define them, over the frame's final bytes."""
    ip, udp = ETHERNET, ETHERNET + IPV4
    struct.pack_into("!H", frame, ip + 2, len(frame) - ip)
    struct.pack_into("!H", frame, udp + 4, len(frame) - udp)
    struct.pack_into("!H", frame, udp + 6, 0)
    pseudo = bytes(frame[ip + 12:ip + 20]) + struct.pack("!BBH", 0, 17, len(frame) - udp)
    checksum = 0xFFFF - ones_complement_sum(pseudo + bytes(frame[udp:]))
    struct.pack_into("!H", frame, udp + 6, checksum or 0xFFFF)
    struct.pack_into("!H", frame, ip + 10, 0)
    struct.pack_into("!H", frame, ip + 10, 0xFFFF - ones_complement_sum(bytes(frame[ip:udp])))


def incremental_value(field, k):
    """Transmission k's value: the initial value plus k steps, wrapping
    around within [minimum, maximum]."""
    span = field.maximum - field.minimum + 1
    return field.minimum + (field.initial - field.minimum + k * field.step) % span


def growing_size(sizes, k):
    steps = (sizes.maximum - sizes.minimum) // sizes.step + 1
    return sizes.minimum + (k // sizes.iteration) % steps * sizes.step


def expected_frame(spec, original, size, field_value, tags):
    """The frame the server must send: `original` cut or padded with zeros
    to `size`, the field's value written big-endian, then each tag
    (position from the end, bytes), then lengths and checksums."""
    frame = bytearray(original[:size].ljust(size, b"\0"))
    frame[spec.field.offset:spec.field.offset + spec.field.length] = field_value.to_bytes(spec.field.length, "big")
    for position, value in tags:
        frame[size - position:size - position + len(value)] = value
    fill_headers(frame)
    return bytes(frame)


class Schedule:
    """When the frames of one run leave, in ns after the start: frame i at
    the initial wait plus i gaps, or, in bursts of `burst` frames a gap
    apart, each burst `burst_gap` after the last frame of the one before.
    A normal distribution (`variance`) keeps the regular times as nominal
    ones and moves each frame by less than half a gap, so counts read half
    way between two nominal times are exact."""

    def __init__(self, count, gap, wait=0, burst=None, burst_gap=None, variance=None):
        self.count, self.gap, self.wait = count, gap, wait
        self.burst, self.burst_gap, self.variance = burst, burst_gap, variance
        self.tolerance = (gap - 1) // 2 if variance is not None else 0

    def offset(self, i):
        if self.burst is None:
            return self.wait + i * self.gap
        period = (self.burst - 1) * self.gap + self.burst_gap
        return self.wait + i // self.burst * period + i % self.burst * self.gap

    def sent_before(self, elapsed):
        if elapsed <= self.wait:
            return 0
        x = elapsed - self.wait - 1
        if self.burst is None:
            sent = x // self.gap + 1
        else:
            period = (self.burst - 1) * self.gap + self.burst_gap
            sent = x // period * self.burst + min(self.burst, x % period // self.gap + 1)
        return sent if self.count < 0 else min(self.count, sent)

    def apply(self, stream):
        stream.NumberOfFramesSet(self.count)
        stream.InterFrameGapSet(self.gap)
        stream.InitialTimeToWaitSet(self.wait)
        if self.burst is not None:
            modifier = stream.MultipleBurstModifierAdd()
            modifier.BurstSizeSet(self.burst)
            modifier.InterBurstGapSet(self.burst_gap)
        if self.variance is not None:
            stream.NormalDistributionTimingModifierAdd().VarianceSet(self.variance)


def transmissions(sent, frames, f):
    """How many of the first `sent` frames of a run are frame f of the
    stream's `frames`: frame i of the run is frame i mod frames."""
    return max(0, (sent - f + frames - 1) // frames)


def configure(frame, spec, destination=RECEIVER):
    """Gives `frame` the bytes, modifiers, tags and automatic fields of
    `spec`; returns the frame's tags by name."""
    frame.BytesSet(udp_frame(destination, spec.port, spec.size).hex())
    for enable in (frame.L3AutoLengthEnable, frame.L3AutoChecksumEnable, frame.L4AutoLengthEnable,
                   frame.L4AutoChecksumEnable):
        enable(True)
    field = spec.field
    modifier = getattr(frame, "ModifierField%sAdd" % field.kind)()
    modifier.OffsetSet(field.offset)
    modifier.LengthSet(field.length)
    modifier.MinimumSet(field.minimum)
    modifier.MaximumSet(field.maximum)
    if field.kind == "Incremental":
        modifier.InitialValueSet(field.initial)
        modifier.StepSet(field.step)
        assert (modifier.InitialValueGet(), modifier.StepGet()) == (field.initial, field.step)
    assert (modifier.MinimumGet(), modifier.MaximumGet()) == (field.minimum, field.maximum)
    if spec.sizes is not None:
        sizes = getattr(frame, "ModifierSize%sSet" % spec.sizes.kind)()
        sizes.MinimumSet(spec.sizes.minimum)
        sizes.MaximumSet(spec.sizes.maximum)
        if spec.sizes.kind == "Growing":
            sizes.StepSet(spec.sizes.step)
            sizes.IterationSet(spec.sizes.iteration)
    tags = {"sequence": frame.FrameTagSequenceGet(), "time": frame.FrameTagTimeGet()}
    for name in spec.tags:
        tags[name].Enable(True)
    return {name: tags[name] for name in spec.tags}


def object_list(kind, items):
    result = getattr(trellimondll, kind)()
    for item in items:
        result.push_back(item)
    return result


class Bench:
    """Four started ports on the first four test interfaces of the virtual
    server, each with a MAC address set through its Ethernet configuration
    (the way a script learns the address a frame must name): the sender,
    the receiver, a bystander and a listener. Time is read in ns from the
    moment the ports started."""

    def __init__(self, root, server, control):
        self.root, self.server, self.control = root, server, control
        names = list(server.InterfaceNamesGet())
        self.names = names[:4]
        self.ports = [server.PortCreate(name) for name in self.names]
        for port, mac in zip(self.ports, (SENDER, RECEIVER, BYSTANDER, LISTENER)):
            port.Layer2EthIISet().MacSet(mac)
        self.sender, self.receiver, self.bystander, self.listener = self.ports
        server.PortsStart(object_list("TrellimondPortList", self.ports))
        self.start = server.TimestampGet()
        self.elapsed = 0

    def stream(self, schedule, specs=SPECS, port=None, destination=RECEIVER):
        """A stream of `specs` on `port` (the sender's by default) with the
        timing of `schedule`: (stream, frames, the frames' tags)."""
        stream = (port or self.sender).TxStreamAdd()
        schedule.apply(stream)
        frames = [stream.FrameAdd() for _ in specs]
        tags = [configure(frame, spec, destination) for frame, spec in zip(frames, specs)]
        return stream, frames, tags

    def advance_to(self, elapsed):
        self.control.advance(elapsed - self.elapsed)
        self.elapsed = elapsed

    def refresh(self, results):
        """Refreshes `results` of any kinds at once: one command per kind."""
        self.root.ResultsRefresh(object_list("AbstractRefreshableResultList", results))

    def from_streams(self, port):
        """(unicast frames, bytes, broadcast frames, bytes) that `port`'s
        refreshed counters hold beyond the layout's own flows."""
        snapshot = port.ResultGet()
        unicast = frames_after(UNICAST_RATE, UNICAST_SIZES, self.elapsed)
        broadcast = frames_after(BROADCAST_RATE, BROADCAST_SIZES, self.elapsed)
        counters = (snapshot.RxUnicastGet(), snapshot.RxBroadcastGet())
        return (counters[0].PacketCountGet() - unicast[0], counters[0].ByteCountGet() - unicast[1],
                counters[1].PacketCountGet() - broadcast[0], counters[1].ByteCountGet() - broadcast[1])
