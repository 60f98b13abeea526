"""Waits that a script can always interrupt, and the failures of adding a
server, end to end against the virtual test server.

A wait for a reply that never comes (a silent server) ends promptly when a
signal's Python handler raises: Ctrl-C gives KeyboardInterrupt, a test
runner's alarm its own exception. The connection stays usable afterwards."""

import os
import signal
import socket
import subprocess
import sys
import textwrap
import time

import pytest

import trellimondll
from trellimondll import _trellimond as T
from virtual_server import Control, lst, text, wait_until

PROMPTLY = 5.0  # seconds: far below any time-out involved
LONG_TIMEOUT = 60_000_000_000  # ns: a ServerAdd time-out that never ends a test
HELPERS = os.path.join(os.path.dirname(__file__), "..")

# Presses Ctrl-C, as a user would, once the server holds the request that is
# being waited for.
CTRL_C = textwrap.dedent("""
    import os, signal, sys
    sys.path.insert(0, sys.argv[1])
    from virtual_server import Control, wait_until
    port, pid, command = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    with Control(port) as control:
        held = wait_until(lambda: any(c == command for _, _, c, _ in control.requests()), wait=30)
    os.kill(pid, signal.SIGINT)
    sys.exit(0 if held else 1)
""")


class Alarm(Exception):
    """What a test runner's time-out handler raises."""


def logged(port, command):
    with Control(port) as control:
        return any(c == command for _, _, c, _ in control.requests())


class ControlC:
    """SIGINT from another process, handled by Python's own handler."""

    raises = KeyboardInterrupt

    def __init__(self, port, command):
        self.args = [sys.executable, "-c", CTRL_C, HELPERS, str(port), str(os.getpid()), command]

    def __enter__(self):
        self.previous = signal.signal(signal.SIGINT, signal.default_int_handler)
        self.process = subprocess.Popen(self.args)
        return self

    def __exit__(self, *_):
        assert self.process.wait(timeout=30) == 0, "the request never reached the server"
        signal.signal(signal.SIGINT, self.previous)


class RunnerAlarm:
    """A repeating SIGALRM whose handler raises once `ready()` holds."""

    raises = Alarm

    def __init__(self, ready):
        self.ready = ready

    def handle(self, *_):
        if self.ready():
            signal.setitimer(signal.ITIMER_REAL, 0)
            raise Alarm()

    def __enter__(self):
        self.previous = signal.signal(signal.SIGALRM, self.handle)
        signal.setitimer(signal.ITIMER_REAL, 0.02, 0.02)
        return self

    def __exit__(self, *_):
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, self.previous)


INTERRUPTERS = {
    "ctrl-c": lambda port, command: ControlC(port, command),
    "alarm": lambda port, command: RunnerAlarm(lambda: logged(port, command)),
}


@pytest.mark.parametrize("interrupter", sorted(INTERRUPTERS))
def test_a_signal_ends_the_wait_for_a_silent_server_and_the_connection_goes_on(
        server, control, virtual_server, interrupter):
    command = "Server.GetCurrentTimestamp"
    control.script(command, "withhold")
    start = time.monotonic()
    with INTERRUPTERS[interrupter](virtual_server.port, command) as interrupt:
        with pytest.raises(interrupt.raises):
            T.TrellimondServer_TimestampGet(server)
    assert time.monotonic() - start < PROMPTLY + 30  # the watcher's own start included
    # The script withheld one reply only: the same connection answers again.
    assert T.TrellimondServer_TimestampGet(server) > 0


def test_a_signal_ends_adding_a_server_that_never_answers(root):
    with socket.socket() as silent:
        silent.bind(("127.0.0.1", 0))
        silent.listen(1)
        silent.setblocking(False)
        accepted = []

        def asked():
            # The connection is made and the command-set request is waiting.
            try:
                accepted.append(silent.accept()[0])
            except BlockingIOError:
                pass
            return bool(accepted) and bool(accepted[0].recv(1, socket.MSG_PEEK))

        start = time.monotonic()
        with RunnerAlarm(asked):
            with pytest.raises(Alarm):
                root.ServerAdd("127.0.0.1", silent.getsockname()[1], LONG_TIMEOUT)
        assert time.monotonic() - start < PROMPTLY
        assert root.ServerCount() == 0
        for peer in accepted:
            peer.close()


def legacy_port_answers():
    try:
        socket.create_connection(("127.0.0.1", 9001), timeout=1).close()
        return True
    except OSError:
        return False


DROPPED = ("TrellimondServerIncompatible" if legacy_port_answers() else "TrellimondServerUnreachable")


@pytest.mark.parametrize("command, kind, value, expected", [
    ("RPC.Server.GetCommands", "drop", lst(), DROPPED),
    ("RPC.Server.GetCommands", "error", lst(text("ConfigError", "BadIPv4Address"), text("1.2.3")), "ConfigError"),
    ("Server.GetInterfaces", "drop", lst(), "TrellimondServerUnreachable"),
    ("Server.GetInterfaces", "error", lst(text("TechnicalError"), text("busy")), "TechnicalError"),
])
def test_a_failure_while_adding_a_server_arrives_as_its_api_class(root, control, virtual_server, command, kind,
                                                                  value, expected):
    control.script(command, kind, value)
    with pytest.raises(trellimondll.TrellimondAPIException) as info:
        root.ServerAdd("127.0.0.1", virtual_server.port)
    assert type(info.value).__name__ == expected
    assert root.ServerCount() == 0
