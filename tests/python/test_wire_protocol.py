"""Runs the real client (the wire probe) against a server written with
Python's protobuf and zlib, and checks every frame in both directions."""

import os
import socket
import subprocess

import pytest

import wire

PROBE = os.environ.get("TRELLIMOND_WIRE_PROBE")
pytestmark = pytest.mark.skipif(not PROBE, reason="TRELLIMOND_WIRE_PROBE is not set (run through ctest)")

COMMANDS = ["Probe.Big", "Probe.Code", "Probe.Error", "Probe.Kinds", "Probe.Noise", "Probe.Unpacked"]


def noise(size):
    x, out = 1, bytearray()
    for _ in range(size):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        out.append((x >> 16) & 0xFF)
    return bytes(out)


EXPECTED_ARGUMENTS = {
    "Probe.Kinds": ("LIST", [
        ("INT32", [-1, 0, 2147483647, -2147483648]),
        ("INT64", [-9223372036854775808, 9223372036854775807, 5]),
        ("DOUBLE", [1.5, -0.0, 1e-300]),
        ("STRING", [b"", b"a\0b", b"\xff\xfe"]),
        ("LIST", [("LIST", []), ("LIST", [("LIST", [("INT32", [])])])]),
    ]),
    "Probe.Big": ("LIST", [("STRING", [b"z" * 30000])]),
    "Probe.Noise": ("LIST", [("STRING", [noise(20000)])]),
    "Probe.Error": ("LIST", []),
    "Probe.Code": ("LIST", []),
    "Probe.Unpacked": ("LIST", []),
}

REPLY_KINDS = ("LIST", [("INT32", [7, -7]), ("INT64", [1 << 40]), ("DOUBLE", [0.25]),
                        ("STRING", [b"\0x", b""]), ("LIST", [])])
BIG_REPLY = ("STRING", [b"0123456789" * 4000])
# INT32[7, 8] written unpacked, as older writers do; a reader must take both.
UNPACKED_INT32 = bytes([0x08, 0x02, 0x18, 0x07, 0x18, 0x08])


def serve(connection, seen):
    """Answers the probe's requests until it hangs up."""
    while True:
        try:
            header, raw, payload = wire.read_frame(connection)
        except EOFError:
            return
        message = wire.PbMessage.FromString(payload)
        tree = wire.from_message(message)
        name = tree[1][0][1][0].decode()
        seen.append((name, header, raw, payload, tree))
        message_id = header[3]
        if name == "RPC.Server.GetCommands":
            answer = wire.frame(message_id, wire.reply(100, ("STRING", [c.encode() for c in COMMANDS])))
        elif name == "Probe.Kinds":
            answer = wire.frame(message_id, wire.reply(100, REPLY_KINDS))
        elif name == "Probe.Big":
            answer = wire.frame(message_id, wire.reply(100, BIG_REPLY), compress=True)
        elif name == "Probe.Noise":
            answer = wire.frame(message_id, wire.reply(100, ("INT64", [len(tree[1][1][1][0][1][0])])), compress=True)
        elif name == "Probe.Error":
            record = ("LIST", [("STRING", [b"DomainError", b"ConfigError", b"FrameSizeExceedsMDL"]),
                               ("STRING", [b"frame too big"])])
            answer = wire.frame(message_id, wire.reply(101, record))
        elif name == "Probe.Code":
            answer = wire.frame(message_id, wire.reply(102, ("INT32", [])))
        elif name == "Probe.Unpacked":
            # LIST[INT32[100], <unpacked INT32>] assembled by hand.
            code = wire.to_message(("INT32", [100])).SerializeToString()
            body = bytes([0x08, 0x01, 0x12, len(code)]) + code + bytes([0x12, len(UNPACKED_INT32)]) + UNPACKED_INT32
            answer = wire.frame(message_id, body)
        else:
            answer = wire.frame(message_id, wire.reply(101, ("LIST", [("STRING", [b"UnknownCommand"]),
                                                                       ("STRING", [name.encode()])])))
        connection.sendall(answer)


@pytest.fixture(scope="module")
def exchange():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(30)
    probe = subprocess.Popen([PROBE, str(listener.getsockname()[1])], stdout=subprocess.PIPE, text=True)
    seen = []
    try:
        connection, _ = listener.accept()
        connection.settimeout(30)
        with connection:
            serve(connection, seen)
        output, _ = probe.communicate(timeout=30)
    finally:
        if probe.poll() is None:
            probe.kill()
        listener.close()
    assert probe.returncode == 0
    return seen, output.splitlines()


def test_first_frame_of_the_process_is_get_commands_with_id_zero(exchange):
    seen, _ = exchange
    name, header, raw, payload, tree = seen[0]
    assert name == "RPC.Server.GetCommands"
    assert header == (1, 0, 0, 0, 12 + len(payload))
    assert tree == ("LIST", [("STRING", [b"RPC.Server.GetCommands"]), ("LIST", [])])


def test_requests_decode_to_the_trees_sent(exchange):
    seen, _ = exchange
    requests = {name: tree for name, _, _, _, tree in seen}
    for name, arguments in EXPECTED_ARGUMENTS.items():
        assert requests[name] == ("LIST", [("STRING", [name.encode()]), arguments]), name


def test_request_bytes_are_canonical(exchange):
    # Both implementations serialise the same message to the same bytes.
    seen, _ = exchange
    for name, _, _, payload, tree in seen:
        assert wire.to_message(tree).SerializeToString() == payload, name


def test_message_ids_follow_one_counter(exchange):
    seen, _ = exchange
    assert [header[3] for _, header, _, _, _ in seen] == list(range(len(seen)))


def test_compression_only_when_large_and_smaller(exchange):
    seen, _ = exchange
    for name, (version, flags, options, _, length), raw, payload, _ in seen:
        assert (version, options) == (1, 0)
        assert length == 12 + len(raw)
        compressed = flags & wire.COMPRESSED
        if name == "Probe.Big":
            assert compressed and len(raw) < len(payload)
        else:
            # Small payloads and the incompressible one travel as they are.
            assert not compressed and raw == payload, name
    assert len(next(p for n, _, _, p, _ in seen if n == "Probe.Noise")) >= 10000


def test_replies_decode_in_the_client(exchange):
    _, lines = exchange
    assert lines[0] == "commands " + " ".join(sorted(COMMANDS))
    assert lines[1:] == [
        "reply Probe.Kinds " + wire.describe(REPLY_KINDS),
        "reply Probe.Big " + wire.describe(BIG_REPLY),
        "reply Probe.Noise INT64[20000]",
        "error Probe.Error FrameSizeExceedsMDL frame too big",
        "error Probe.Code BadResultCode 102",
        "reply Probe.Unpacked INT32[7, 8]",
    ]
