"""The virtual test server judged from Python: its control channel, the
frames it sends (Python's protobuf and zlib decode them) and the pcap
stream of a packet dump (read with a reader written from the file format)."""

import signal
import socket

import pytest

import wire
from pcap import read_pcap
from virtual_server import CALL_WAIT, Connection, Control, RemoteError, VirtualServer, int32, int64, lst, text

SECOND = 1_000_000_000
START_TIME = 1_700_000_000_000_000_000


@pytest.fixture
def server():
    with VirtualServer("--clock", "manual", "--control", "--threads", "2") as process:
        yield process


@pytest.fixture
def control(server):
    with Control(server.port) as connection:
        yield connection


def commands(connection):
    return [name.decode() for name in connection.call("RPC.Server.GetCommands")[1]]


def test_the_reported_command_set_is_chosen_and_restored(server, control):
    default = commands(control)
    assert "Port.GetCounters/Batch" in default and "VirtualServer.Script" not in default
    control.set_commands("Port.GetCounters", "Port.GetCounters/Batch", "Server.GetType")
    with Connection(server.port) as client:
        assert commands(client) == ["Port.GetCounters", "Port.GetCounters/Batch", "Server.GetType"]
    control.set_commands()
    assert commands(control) == default


def test_scripted_replies(server, control):
    record = lst(text("DomainError", "ConfigError", "InvalidConfig"), text("scripted refusal"))
    control.script("Server.GetType", "error", record)
    control.script("Server.GetSeries", "code", lst(int32(7), text("odd")))
    with Connection(server.port) as client:
        assert client.reply("Server.GetType") == (101, record)
        assert client.reply("Server.GetType")[0] == 100, "the script was for one request"
        assert client.reply("Server.GetSeries") == (7, text("odd"))

    control.script("Server.GetVersion", "value", text("scripted"), times=0)
    control.script("Server.GetMachineId", "withhold")
    with Connection(server.port) as client:
        withheld = client.send("Server.GetMachineId")
        answered = client.send("Server.GetVersion")
        assert client.receive() == (answered, 100, text("scripted"))
        assert withheld != answered
        assert client.reply("Server.GetVersion") == (100, text("scripted")), "every request from now on"

    control.script("Server.GetType", "drop")
    with Connection(server.port) as client:
        client.send("Server.GetType")
        with pytest.raises(EOFError):
            client.receive()
    with Connection(server.port) as other:
        assert other.reply("Server.GetType")[0] == 100, "only the one connection closed"

    with pytest.raises(RemoteError) as refused:
        control.script("VirtualServer.Reset", "drop")
    assert refused.value.code == 101


def test_the_request_log_keeps_order_connection_and_argument_trees(server, control):
    control.clear_requests()
    arguments = [int64(5), text("a\"b", b"\xff"), lst(int32(-1, 2), ("DOUBLE", [0.5]))]
    with Connection(server.port) as first, Connection(server.port) as second:
        first.reply("Server.GetType")
        second.reply("Port.GetMDL", *arguments)
        first.reply("No.Such.Command")
    entries = control.requests()
    assert [entry[2] for entry in entries] == ["Server.GetType", "Port.GetMDL", "No.Such.Command"]
    assert [entry[0] for entry in entries] == sorted(entry[0] for entry in entries)
    assert entries[0][1] == entries[2][1] != entries[1][1]
    assert entries[1][3] == wire.describe(lst(*arguments))
    assert not any(entry[2].startswith("VirtualServer.") for entry in entries)
    control.clear_requests()
    assert control.requests() == []


def test_errors_of_the_model_are_remote_error_records(server, control):
    with Connection(server.port) as client:
        code, value = client.reply("Port.GetMDL", int64(123456))
        assert code == 101
        kind, (types, message) = value
        assert kind == "LIST" and types[0] == "STRING" and message[1][0]
        code, value = client.reply("No.Such.Command")
        assert code != 100
        assert client.reply("Server.GetType")[0] == 100, "the connection goes on"


def test_a_packet_dump_downloads_as_a_pcap_stream_in_compressed_frames(server, control):
    with Connection(server.port) as client:
        interfaces = client.call("Server.GetInterfaces")[1]
        interface = interfaces[0][1][2]  # the test interfaces of the first physical interface
        interface_id = (interface[0], interface[1][:1])
        dump = client.call("PacketDump.Create", interface_id)
        client.call("PacketDump.Start", dump)
        assert control.advance(SECOND) == START_TIME + SECOND
        data = b""
        while True:
            part = client.call("PacketDump.DownloadPart", dump, int64(len(data)), int32(1 << 20))
            if not part[1][0]:
                break
            data += part[1][0]
        assert client.compressed_replies >= 1, "a part of more than 10000 bytes travels compressed"
        client.call("PacketDump.Destroy", dump)
    _, link, records = read_pcap(data)
    assert link == 1
    assert len(records) == 100
    for i, (seconds, fraction, captured, original, frame) in enumerate(records):
        at = START_TIME + (i + 1) * SECOND // 100
        assert (seconds, fraction) == (at // SECOND, at % SECOND // 1000)
        assert captured == original == len(frame) == (60, 98, 590, 1514)[i % 4]


def test_reset_forgets_ports_and_the_manual_clock_moves_only_when_told(server, control):
    with Connection(server.port) as client:
        assert client.call("Server.GetCurrentTimestamp") == int64(START_TIME)
        assert control.advance(3 * SECOND) == START_TIME + 3 * SECOND
        assert client.call("Server.GetCurrentTimestamp") == int64(START_TIME + 3 * SECOND)
        interface = client.call("Server.GetInterfaces")[1][0][1][2]
        port = client.call("Port.Create", (interface[0], interface[1][:1]), text("tester@loopback"))
        assert client.reply("Port.GetMDL", port)[0] == 100
        control.reset()
        assert client.reply("Port.GetMDL", port)[0] == 101, "the port went with the reset"
    with pytest.raises(RemoteError):
        control.advance(-1)


@pytest.mark.parametrize("signal_number", [signal.SIGTERM, signal.SIGINT])
def test_a_signal_stops_the_server_with_exit_code_zero(signal_number):
    with VirtualServer() as process:
        with Connection(process.port) as client:
            assert client.reply("Server.GetType")[0] == 100
            assert process.stop(signal_number) == 0


def _peak_resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM for process %d" % pid)


def _ended_by_peer(sock):
    sock.settimeout(CALL_WAIT)
    try:
        return sock.recv(1) == b""
    except ConnectionResetError:
        return True


def test_memory_stays_within_the_connection_cap_however_many_clients_push_partial_requests():
    """Sixty-four clients each push all but the last byte of a largest
    request. With eight let in at a time and their frames closed at the
    frame limit, the server's peak resident size, read from outside once
    every connection has ended, grows by a few times eight requests, not by
    sixty-four."""
    cap, clients, largest = 8, 64, 1 << 20
    with VirtualServer("--threads", "2", "--max-connections", str(cap), "--max-request", str(largest),
                       "--frame-timeout", "1s") as server:
        before = _peak_resident_kib(server.process.pid)
        partial = wire.HEADER.pack(1, 0, 0, 1, largest) + bytes(largest - wire.HEADER.size - 1)
        sockets = []
        try:
            for _ in range(clients):
                # Beyond the cap a connection is reset, at times before
                # connect() has even returned.
                try:
                    sock = socket.create_connection(("127.0.0.1", server.port), timeout=CALL_WAIT)
                except ConnectionResetError:
                    continue
                sockets.append(sock)
                try:
                    sock.sendall(partial)
                except (BrokenPipeError, ConnectionResetError):
                    pass
            # Each ends: refused at once, or closed at the frame limit.
            assert all(_ended_by_peer(sock) for sock in sockets)
        finally:
            for sock in sockets:
                sock.close()
        growth_kib = _peak_resident_kib(server.process.pid) - before
        assert growth_kib < 4 * cap * largest // 1024, "peak grew by %d KiB" % growth_kib
