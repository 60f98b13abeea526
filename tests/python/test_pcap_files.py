"""The pcap files of the library's writer (what a capture result's saves
write), judged by readers written apart from it: Python's struct, from the
file format, and tshark. Microsecond and nanosecond files; no frame, a frame
of no bytes, one longer than a record keeps, time stamps with a nanosecond
beyond half a second and before the epoch; and the failures the writer
reports."""

import os
import shutil
import struct
import subprocess

import pytest

PROBE = os.environ.get("TRELLIMOND_PCAP_PROBE")
MICRO, NANO = 0xA1B2C3D4, 0xA1B23C4D
RECORD_CAP = 128000


def write(path, resolution, *frames):
    """Writes `frames` ((time ns, length)...) with the probe."""
    arguments = [PROBE, str(path), str(resolution)] + ["%d:%d" % frame for frame in frames]
    result = subprocess.run(arguments, capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout.strip()


def content(length):
    return bytes(i % 251 for i in range(length))


def parse(data):
    """(magic, version, snaplen, link type, [(seconds, fraction, captured,
    original, bytes)]) of a little-endian pcap file."""
    magic, major, minor, zone, accuracy, snaplen, link = struct.unpack_from("<IHHiIII", data, 0)
    assert (major, minor, zone, accuracy) == (2, 4, 0, 0)
    records, offset = [], 24
    while offset < len(data):
        seconds, fraction, captured, original = struct.unpack_from("<IIII", data, offset)
        offset += 16
        records.append((seconds, fraction, captured, original, data[offset:offset + captured]))
        offset += captured
    assert offset == len(data), "no partial record"
    return magic, snaplen, link, records


@pytest.mark.parametrize("resolution,magic,fraction", [(0, MICRO, 500000), (1, NANO, 500000001)])
def test_records_hold_seconds_a_fraction_and_the_bytes(tmp_path, resolution, magic, fraction):
    path = tmp_path / "frames.pcap"
    assert write(path, resolution, (1500000001, 60), (999, 0), (7 * 10**9, 130000)) == (0, "ok")
    found_magic, snaplen, link, records = parse(path.read_bytes())
    assert (found_magic, link) == (magic, 1)
    assert snaplen >= RECORD_CAP, "readers keep what the records hold"
    small = 0 if resolution == 0 else 999
    assert [r[:4] for r in records] == [(1, fraction, 60, 60), (0, small, 0, 0), (7, 0, RECORD_CAP, 130000)]
    assert records[0][4] == content(60) and records[1][4] == b""
    assert records[2][4] == content(130000)[:RECORD_CAP]


def test_no_frames_give_the_global_header_alone(tmp_path):
    path = tmp_path / "empty.pcap"
    assert write(path, 0) == (0, "ok")
    data = path.read_bytes()
    assert len(data) == 24 and parse(data)[3] == []


@pytest.mark.parametrize("resolution,fraction", [(0, 999999), (1, 999999999)])
def test_a_time_before_the_epoch_keeps_its_fraction_within_a_second(tmp_path, resolution, fraction):
    path = tmp_path / "early.pcap"
    assert write(path, resolution, (-1, 4), (-1500000000, 4)) == (0, "ok")
    records = parse(path.read_bytes())[3]
    # -1 ns is 1 ns before 0 s: second -1 (stored in 32 bits) and the rest.
    assert records[0][:2] == (0xFFFFFFFF, fraction)
    assert records[1][:2] == (0xFFFFFFFE, 500000 if resolution == 0 else 500000000)


@pytest.mark.skipif(shutil.which("tshark") is None, reason="tshark is installed by scripts/setup.sh")
@pytest.mark.parametrize("resolution", [0, 1])
def test_tshark_reads_the_same_frames(tmp_path, resolution):
    path = tmp_path / "tshark.pcap"
    assert write(path, resolution, (1500000001, 60), (2 * 10**9, 0), (3 * 10**9, 130000)) == (0, "ok")
    out = subprocess.run(["tshark", "-r", str(path), "-T", "fields", "-e", "frame.time_epoch", "-e", "frame.len",
                          "-e", "frame.cap_len"], capture_output=True, text=True, timeout=120, check=True).stdout
    rows = [line.split("\t") for line in out.strip().split("\n")]
    first = "1.500000001" if resolution == 1 else "1.500000"
    assert [(row[0][:len(first)] if i == 0 else row[0].split(".")[0], row[1], row[2]) for i, row in enumerate(rows)] \
        == [(first, "60", "60"), ("2", "0", "0"), ("3", "130000", str(RECORD_CAP))]


@pytest.mark.parametrize("name,message", [("no/such/dir/x.pcap", "Could not open"), ("", "Could not open"),
                                          ("/dev/full", "Could not write")])
def test_a_file_that_cannot_be_written_is_reported(tmp_path, name, message):
    target = name if name.startswith("/") or not name else str(tmp_path / name)
    code, output = write(target, 0, (1, 60))
    assert code == 1
    assert output == ("error Invalid argument: %s %s" % (message, target)).strip()
