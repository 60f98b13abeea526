#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses, fuzz/corpus/<harness>/,
from the wire as an independent implementation builds it (Python's protobuf,
zlib and struct through tests/python/wire.py), plus hand-made malformed
bytes. Run it from anywhere; it rewrites the files it makes and leaves any
other file in the corpora (inputs kept from fuzzing) alone.

    python3 fuzz/make_corpus.py
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "python"))

import wire  # noqa: E402  (needs the path above)

SUCCESS, REMOTE_ERROR = 100, 101
MAX_DEPTH = 100  # lists nested below the top message that a payload may hold


def encode(tree):
    return wire.to_message(tree).SerializeToString()


def nested(depth):
    tree = ("INT32", [depth])
    for _ in range(depth):
        tree = ("LIST", [tree])
    return tree


def record(names, message):
    return ("LIST", [("STRING", names), ("STRING", [message])])


def varint(value):
    out = b""
    while value >= 0x80:
        out += bytes([(value & 0x7F) | 0x80])
        value >>= 7
    return out + bytes([value])


# --- payloads: pb_codec ------------------------------------------------------

def payloads():
    doubles = [0.0, -0.0, 1.5, math.inf, -math.inf, math.nan, 5e-324, 1.7976931348623157e308]
    seeds = {
        "int32": ("INT32", [0, 1, -1, 2**31 - 1, -2**31]),
        "int64": ("INT64", [0, 2**40, -1, 2**63 - 1, -2**63]),
        "double": ("DOUBLE", doubles),
        "string": ("STRING", [b"", b"port-1", bytes(range(256))]),
        "empty-kinds": ("LIST", [("LIST", []), ("INT32", []), ("INT64", []), ("DOUBLE", []), ("STRING", [])]),
        "request": ("LIST", [("STRING", [b"Port.SetMDL"]), ("LIST", [("INT64", [5]), ("INT32", [1500])])]),
        "reply-records": ("LIST", [("INT32", [SUCCESS]), ("LIST", [("LIST", [("INT64", [i]), ("STRING", [b"x" * i])])
                                                                 for i in range(6)])]),
        "depth-100": nested(MAX_DEPTH),
        "depth-101": nested(MAX_DEPTH + 1),
        # Above 16 KiB the decoder parses on an arena rather than a kept message.
        "large-strings": ("LIST", [("STRING", [bytes([65 + i]) * 3000 for i in range(6)]), ("INT64", list(range(50)))]),
    }
    out = {name: encode(tree) for name, tree in seeds.items()}
    # What the protocol allows besides the canonical form, and what it refuses.
    out.update({
        "unpacked-int32": b"\x08\x02" + b"".join(b"\x18" + varint(v) for v in (1, 300, 2**64 - 1)),
        "packed-and-unpacked-int64": b"\x08\x03\x22\x02\x01\x02\x20\x03",
        "fields-reversed": b"\x32\x01a\x08\x05",
        "type-twice": b"\x08\x02\x08\x05\x32\x02ok",
        "foreign-fields": b"\x08\x02\x1a\x01\x07\x32\x03not\x22\x01\x09",
        "unknown-fields": b"\x08\x05\x32\x01a\x38\x07\x42\x03xyz\x4d\x01\x02\x03\x04",
        "missing-type": b"\x1a\x01\x07",
        "unknown-type": b"\x08\x06",
        "child-without-type": b"\x08\x01\x12\x02\x1a\x00",
        "truncated-length": b"\x08\x05\x32\x05ab",
        "bad-wire-type": b"\x08\x05\x37",
        "end-group": b"\x08\x01\x0c",
        "empty": b"",
    })
    return out


# --- reply payloads: reply_checkers -------------------------------------------

def replies():
    capability = lambda value: ("LIST", [("INT32", [3]), value, ("STRING", [b"Vlan"]), ("STRING", [b"1.2.3"])])
    values = {
        "int32": ("INT32", [7]),
        "int64": ("INT64", [2**40]),
        "string": ("STRING", [b"port-1"]),
        "string-list": ("STRING", [b"a", b"", b"c"]),
        "bytes": ("STRING", [bytes(range(32))]),
        "no-elements": ("INT32", []),
        "double": ("DOUBLE", [0.25]),
        "id-list": ("INT64", [1, 2, 3]),
        "map": ("LIST", [("STRING", [b"k1", b"k2"]), ("INT64", [1, 2])]),
        "map-uneven": ("LIST", [("STRING", [b"k1", b"k2"]), ("INT64", [1])]),
        "int-pair": ("LIST", [("INT32", [1]), ("INT32", [9])]),
        "flag-not-0-or-1": ("LIST", [("INT32", [2]), ("INT32", [9])]),
        "id-record": ("LIST", [("INT64", [1]), ("STRING", [b"two"]), ("INT64", [3, 4]), ("STRING", [b"a"]),
                               ("STRING", [b"b"])]),
        "record-of-three": ("LIST", [("INT32", [1]), ("STRING", [b"two"]), ("INT64", [3])]),
        "capabilities": ("LIST", [capability(("INT32", [1])), capability(("INT64", [4])),
                                  capability(("STRING", [b"v"]))]),
        "empty-list": ("LIST", []),
    }
    out = {"ok-" + name: wire.reply(SUCCESS, value) for name, value in values.items()}
    out.update({
        "remote-error": wire.reply(REMOTE_ERROR, record([b"DomainError", b"ConfigError", b"BadMACAddress"], b"x")),
        "remote-error-no-names": wire.reply(REMOTE_ERROR, record([], b"why")),
        "remote-error-malformed": wire.reply(REMOTE_ERROR, ("STRING", [b"Oops"])),
        "code-0": wire.reply(0, ("INT32", [])),
        "code-102": wire.reply(102, ("STRING", [b"?"])),
        "code-negative": wire.reply(-1, ("INT32", [1])),
        "code-int64": encode(("LIST", [("INT64", [SUCCESS]), ("INT32", [1])])),
        "code-without-value": encode(("LIST", [("INT32", [SUCCESS])])),
        "code-no-elements": encode(("LIST", [("INT32", []), ("INT32", [1])])),
        "not-a-list": encode(("INT32", [SUCCESS])),
        "not-a-payload": b"\xff\xff\xff",
        "empty": b"",
    })
    return out


# --- remote error records: remote_error ---------------------------------------

def records():
    out = {
        "known-private": record([b"DomainError", b"ConfigError", b"BadIPAddress", b"BadIPv4Address"], b"1.2.3"),
        "known-public": record([b"DomainError", b"InitializationError", b"DHCPFailed"], b"no lease"),
        "technical": record([b"TechnicalError"], b"internal"),
        "unknown-below-known": record([b"DomainError", b"ConfigError", b"NewKindOfError"], b"m"),
        "unknown-only": record([b"Mystery"], b"m"),
        "no-names": record([], b"no names"),
        "connection-error": record([b"ConnectionError"], b"host:1"),
        "format-in-message": record([b"DomainError", b"ConfigError", b"BadMACAddress"], b"%s %n %x\t%s"),
        "empty-message": record([b"DomainError", b"ConfigError", b"InvalidConfig"], b""),
        "binary-texts": record([bytes(range(1, 40))], bytes(range(256))),
        "two-messages": ("LIST", [("STRING", [b"TechnicalError"]), ("STRING", [b"first", b"second"])]),
        "extra-fields": ("LIST", [("STRING", [b"SystemError"]), ("STRING", [b"m"]), ("INT64", [9])]),
        "one-field": ("LIST", [("STRING", [b"SystemError"])]),
        "names-not-strings": ("LIST", [("INT32", [1]), ("STRING", [b"m"])]),
        "message-not-string": ("LIST", [("STRING", [b"SystemError"]), ("INT64", [1])]),
        "message-missing": ("LIST", [("STRING", [b"SystemError"]), ("STRING", [])]),
        "not-a-list": ("STRING", [b"SystemError", b"m"]),
        "nested": ("LIST", [record([b"A"], b"m"), record([b"B"], b"n")]),
    }
    out = {name: encode(tree) for name, tree in out.items()}
    out.update({"not-a-message": b"\x08\x01\x12\xff", "empty": b""})
    return out


# --- byte streams: frame_reader -----------------------------------------------

# Byte 0 of a frame_reader input picks the chunking of the reads.
WHOLE, SMALL, PAGES, ANY = 0, 1, 2, 3


def raw_frame(flags, message_id, body):
    return wire.HEADER.pack(1, flags, 0, message_id, wire.HEADER.size + len(body)) + body


def deflate_with_dictionary(data, dictionary):
    compressor = zlib.compressobj(zdict=dictionary)
    return compressor.compress(data) + compressor.flush()


def streams():
    small = wire.reply(SUCCESS, ("INT32", [5]))
    big = wire.reply(SUCCESS, ("STRING", [b"counter " * 2000]))
    compressed = zlib.compress(big)
    frames = {
        "one": wire.frame(1, small),
        "two": wire.frame(1, small) + wire.frame(2, wire.reply(SUCCESS, ("STRING", [b"two"]))),
        "compressed": wire.frame(3, big, compress=True),
        "compressed-then-plain": wire.frame(3, big, compress=True) + wire.frame(4, small),
        "header-only": wire.HEADER.pack(1, 0, 0, 5, 12),
        "compressed-empty": wire.HEADER.pack(1, 1, 0, 5, 12),
        "other-flag-bits": raw_frame(0xFE, 6, small),
        "version-2": wire.frame(1, small, version=2),
        "options-1": wire.frame(1, small, options=1),
        "length-below-header": wire.HEADER.pack(1, 0, 0, 7, 4) + small,
        "length-above-maximum": wire.HEADER.pack(1, 0, 0, 7, 104857601) + small,
        "length-maximum-incomplete": wire.HEADER.pack(1, 0, 0, 7, 104857600) + small,
        "incomplete": wire.frame(1, small)[:-1],
        "bad-after-good": wire.frame(1, small) + wire.frame(2, small, version=0),
        "not-zlib": raw_frame(1, 8, small),
        "zlib-truncated": raw_frame(1, 9, compressed[:20]),
        "zlib-trailing-byte": raw_frame(1, 10, compressed + b"!"),
        "zlib-twice": raw_frame(1, 11, compressed * 2),
        "zlib-with-dictionary": raw_frame(1, 12, deflate_with_dictionary(big, b"counter ")),
    }
    out = {name: bytes([WHOLE]) + data for name, data in frames.items()}
    # The same streams again in small and uneven reads.
    for name in ("two", "compressed-then-plain", "bad-after-good", "zlib-trailing-byte"):
        out[name + "-small-reads"] = bytes([SMALL | 0x40]) + frames[name]
        out[name + "-uneven-reads"] = bytes([ANY | 0x80]) + frames[name]
    out["many-in-pages"] = bytes([PAGES | 0x20]) + b"".join(wire.frame(i, small) for i in range(40))
    return out


def write(harness, inputs):
    folder = os.path.join(HERE, "corpus", harness)
    os.makedirs(folder, exist_ok=True)
    for name, data in inputs.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    write("pb_codec", payloads())
    write("reply_checkers", replies())
    write("remote_error", records())
    write("frame_reader", streams())


if __name__ == "__main__":
    main()
