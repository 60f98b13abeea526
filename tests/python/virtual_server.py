"""The virtual test server for Python tests: starts the program on a free
loopback port and talks to it, control channel included, through wire.py
(Python's protobuf and zlib), independently of the C++ client."""

import contextlib
import ctypes
import os
import select
import signal
import socket
import subprocess
import time

import wire

START_WAIT = 30.0  # seconds; sanitizer builds start slowly
CALL_WAIT = 10.0
PR_SET_PDEATHSIG = 1


def executable():
    path = os.environ.get("TRELLIMOND_VIRTUAL_SERVER")
    if not path:
        raise RuntimeError("TRELLIMOND_VIRTUAL_SERVER names no program")
    return path


def _die_with_parent():
    # A test run that is killed leaves no server behind.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class VirtualServer:
    """The program as a child process; a context manager that stops it."""

    def __init__(self, *options):
        self.process = subprocess.Popen([executable(), *options, "--port", "0"], stdout=subprocess.PIPE,
                                        preexec_fn=_die_with_parent)
        ready, _, _ = select.select([self.process.stdout], [], [], START_WAIT)
        if not ready:
            self.process.kill()
            raise RuntimeError("the server printed no port in time")
        line = self.process.stdout.readline().decode().strip()
        prefix = "listening on 127.0.0.1:"
        if not line.startswith(prefix):
            self.process.kill()
            raise RuntimeError("unexpected first line: %r" % line)
        self.port = int(line[len(prefix):])

    def stop(self, signal_number=signal.SIGTERM, wait=START_WAIT):
        """Sends the signal and returns the exit code."""
        if self.process.poll() is None:
            self.process.send_signal(signal_number)
        return self.process.wait(timeout=wait)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


def text(*values):
    return ("STRING", [v if isinstance(v, bytes) else v.encode() for v in values])


def int32(*values):
    return ("INT32", list(values))


def int64(*values):
    return ("INT64", list(values))


def lst(*trees):
    return ("LIST", list(trees))


class RemoteError(Exception):
    def __init__(self, code, value):
        super().__init__("code %d: %s" % (code, wire.describe(value)))
        self.code = code
        self.value = value


class Connection:
    """One client connection: requests LIST[STRING[command], LIST[arguments]],
    replies LIST[INT32[code], value]; code 100 is success."""

    def __init__(self, port, host="127.0.0.1"):
        self.sock = socket.create_connection((host, port), timeout=CALL_WAIT)
        self.next_id = 1
        self.compressed_replies = 0

    def close(self):
        self.sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def send(self, command, *arguments):
        message_id = self.next_id
        self.next_id += 1
        payload = wire.to_message(lst(text(command), lst(*arguments))).SerializeToString()
        self.sock.sendall(wire.frame(message_id, payload, compress=len(payload) >= 10000))
        return message_id

    def receive(self):
        """(message id, code, value) of the next reply."""
        header, _, payload = wire.read_frame(self.sock)
        if header[1] & wire.COMPRESSED:
            self.compressed_replies += 1
        message = wire.PbMessage()
        message.ParseFromString(payload)
        kind, (code, value) = wire.from_message(message)
        assert kind == "LIST" and code[0] == "INT32", wire.describe(wire.from_message(message))
        return header[3], code[1][0], value

    def reply(self, command, *arguments):
        """(code, value) of one request."""
        message_id = self.send(command, *arguments)
        answered, code, value = self.receive()
        assert answered == message_id, (answered, message_id)
        return code, value

    def call(self, command, *arguments):
        """The value of a successful request; RemoteError otherwise."""
        code, value = self.reply(command, *arguments)
        if code != 100:
            raise RemoteError(code, value)
        return value


class Control(Connection):
    """The control channel ("VirtualServer.*") of a server started with
    --control."""

    def set_commands(self, *names):
        return self.call("VirtualServer.SetCommands", text(*names))

    def script(self, command, kind, value=lst(), times=1):
        return self.call("VirtualServer.Script", text(command), text(kind), value, int32(times))

    def requests(self):
        """[(position, connection, command, argument text)] in arrival order."""
        entries = []
        for entry in self.call("VirtualServer.Requests")[1]:
            position, connection, command, arguments = (node[1][0] for node in entry[1])
            entries.append((position, connection, command.decode(), arguments.decode()))
        return entries

    def clear_requests(self):
        return self.call("VirtualServer.ClearRequests")

    def reset(self):
        return self.call("VirtualServer.Reset")

    def advance(self, nanoseconds):
        return self.call("VirtualServer.Advance", int64(nanoseconds))[1][0]

    def set_network(self, setting, value):
        """Switches the services host of the virtual switch until the next
        reset: "dhcpv4.leases", "dhcpv6.leases", "router",
        "pppoe.concentrator", "round.trip", "link.delay" or "link.jitter"
        (ns)."""
        return self.call("VirtualServer.SetNetwork", text(setting), int64(value))

    def connections(self):
        """The connections open on the server, this one included."""
        return self.call("VirtualServer.Connections")[1][0]

    def set_impairment(self, kind, sender, receiver, every):
        """Impairs what the streams of test interface `sender` send to test
        interface `receiver` (layout order from 0) until the next reset:
        "loss", "reorder" or "duplicate" of every `every`-th frame of each
        stream run; `every` 0 clears the kind."""
        return self.call("VirtualServer.SetImpairment", text(kind), int32(sender), int32(receiver),
                         int64(every))


def manual_server():
    """A server on the manual clock with its control channel: what the tests
    of the library run against."""
    return VirtualServer("--clock", "manual", "--control", "--threads", "2")


@contextlib.contextmanager
def resetting_control(server):
    """The control channel of `server`; its model is reset on leaving, once
    the connections that opened meanwhile have closed and the server has
    served what they sent, so that nothing of them reaches a later test."""
    with Control(server.port) as channel:
        before = channel.connections()
        yield channel
        wait_until(lambda: channel.connections() <= before)
        channel.reset()


def wait_until(condition, wait=CALL_WAIT):
    """Polls `condition` until it holds or `wait` seconds pass."""
    deadline = time.monotonic() + wait
    while not condition():
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.01)
    return True
