"""A reader of classic pcap streams, written from the file format, for
judging the packet dumps the library downloads."""

import struct

MAGIC = 0xA1B2C3D4
NANO_MAGIC = 0xA1B23C4D  # the same format with nanoseconds in place of microseconds


def read_pcap(data):
    """(snapshot length, link type, [(seconds, microseconds or nanoseconds,
    captured length, original length, bytes)]) of a pcap 2.4 stream in
    either byte order, with either resolution. Fails on another format or a
    record cut short."""
    magic, = struct.unpack_from("<I", data, 0)
    order = "<" if magic in (MAGIC, NANO_MAGIC) else ">"
    magic, major, minor, _, _, snaplen, link = struct.unpack_from(order + "IHHiIII", data, 0)
    assert magic in (MAGIC, NANO_MAGIC) and (major, minor) == (2, 4)
    records, offset = [], 24
    while offset < len(data):
        seconds, fraction, captured, original = struct.unpack_from(order + "IIII", data, offset)
        offset += 16
        records.append((seconds, fraction, captured, original, data[offset:offset + captured]))
        offset += captured
    assert offset == len(data), "no partial record at the end"
    return snaplen, link, records
