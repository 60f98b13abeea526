"""What the end-to-end receive tests build and read, written once: a stream
of tagged UDP frames on the transmit bench, the receive analysers on the
receiving port, and the frames a capture kept, read back here with struct
(their tags, their latency) and judged once more by tshark."""

import collections
import shutil
import struct
import subprocess

from transmit_bench import Bench

TSHARK_WAIT = 60
# The resolution of the time tag the server writes (ns).
TIME_TAG_UNIT = 10

Arrival = collections.namedtuple("Arrival", "time data")


class ReceiveBench(Bench):
    """The transmit bench with the receive analysers of its receiving port,
    each made with a filter, and a capture that keeps every frame."""

    def analyser(self, family, bpf=""):
        """A new analyser of `family` ("RxTriggerBasic", ...) on the
        receiving port, judging what matches `bpf`."""
        made = getattr(self.receiver, family + "Add")()
        made.FilterSet(bpf)
        return made

    def tagged(self, family, tag, bpf=""):
        """A latency receiver or out-of-sequence detector that reads `tag`
        (a frame's transmit tag) where the frame puts it."""
        made = self.analyser(family, bpf)
        made.FrameTagSet(tag)
        return made

    def capture(self, bpf=""):
        made = self.analyser("RxCaptureBasic", bpf)
        made.Start()
        return made


def arrivals(result):
    """The frames of a refreshed capture result: [Arrival(ns, bytes)]."""
    return [Arrival(frame.TimestampGet(), bytes.fromhex(frame.BytesGet())) for frame in result.FramesGet()]


def tag_value(data, position, length):
    """The big-endian value of the tag `position` bytes before the end."""
    start = len(data) - position
    return int.from_bytes(data[start:start + length], "big")


def latency(arrival, time_tag):
    """Arrival time minus the time stamp that the frame carries; `time_tag`
    is (position, length) of the tag."""
    return arrival.time - tag_value(arrival.data, *time_tag) * TIME_TAG_UNIT


def tshark(path, *arguments):
    """tshark's output lines reading the pcap file `path` with `arguments`."""
    program = shutil.which("tshark")
    assert program, "tshark is missing (scripts/setup.sh installs it)"
    run = subprocess.run([program, "-n", "-r", str(path), *arguments], capture_output=True, text=True,
                         timeout=TSHARK_WAIT)
    assert run.returncode == 0, run.stderr
    return run.stdout.splitlines()


def tshark_frames(path, display_filter=""):
    """[(time in ns since 1970, length)] of the frames of `path` that
    `display_filter` shows, as tshark decodes them."""
    lines = tshark(path, *(["-Y", display_filter] if display_filter else []), "-T", "fields", "-E",
                   "separator=,", "-e", "frame.time_epoch", "-e", "frame.len", "-e", "frame.cap_len")
    frames = []
    for line in lines:
        epoch, length, captured = line.split(",")
        assert length == captured
        seconds, fraction = epoch.split(".")
        frames.append((int(seconds) * 1000000000 + int(fraction.ljust(9, "0")), int(length)))
    return frames


def tshark_bytes(path):
    """The bytes of every frame of `path`, from tshark's hex dump (lines of
    an offset, two spaces, up to 16 bytes in hex, then their text; a blank
    line after each frame)."""
    frames, current = [], bytearray()
    for line in tshark(path, "-x") + [""]:
        if not line:
            if current:
                frames.append(bytes(current))
            current = bytearray()
            continue
        offset, hex_bytes = line.split("  ", 2)[:2]
        assert int(offset, 16) == len(current)
        current += bytes.fromhex(hex_bytes)
    return frames


def parse_udp(data):
    """(IPv4 identification, UDP destination port) of an Ethernet II frame."""
    identification, = struct.unpack_from("!H", data, 18)
    port, = struct.unpack_from("!H", data, 36)
    return identification, port
