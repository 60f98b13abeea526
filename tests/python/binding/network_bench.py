"""Ports of the virtual test server on its switch, for the end-to-end tests
of the layer configurations: what the services host of the switch hands out
(DHCP pools, the router's prefix, the PPPoE access concentrator), RFC 4291's
EUI-64 written out here, and the ways a test drives the manual clock under a
call that waits for it.

The library holds the interpreter while it waits, so no Python thread can
move the clock under a blocking call. A test either starts the background
form of an operation, makes sure the server holds the request (`held`), moves
the clock and collects the reply with the blocking form; or runs the blocking
form while a ticking process moves the clock (`Ticker`), for results that do
not depend on when the clock moved."""

import contextlib
import ipaddress
import os
import random
import re
import signal
import subprocess
import sys
import textwrap
import time

from virtual_server import Connection, int64, text

MS = 1_000_000
SECOND = 1000 * MS
ROUND_TRIP = MS  # the model's default: one request and its answer
DHCP_EXCHANGE = 2 * ROUND_TRIP
AUTOCONFIGURATION = ROUND_TRIP + SECOND  # the router's answer, then duplicate address detection
PPPOE_LINK_UP = 5 * ROUND_TRIP  # discovery, session, authentication, IPCP and IPv6CP
RESOLUTION_TIMEOUT = 3 * SECOND
SOLICITATION_TIMEOUT = 12 * SECOND
DHCPV4_GIVES_UP = 60 * SECOND  # Discovers at 4 s, doubling, three retries
LEASE_TIME = 3600 * SECOND

SERVICES_IPV4 = ipaddress.ip_address("10.0.0.1")
SERVICES_MAC = "02:00:00:fe:00:01"
CONCENTRATOR_IPV4 = ipaddress.ip_address("10.1.0.1")
CONCENTRATOR_MAC = "02:00:00:fe:00:02"
ROUTER = ipaddress.ip_address("fe80::1")
DHCPV4_POOL = ipaddress.ip_network("10.0.0.0/24")
FIRST_DHCPV4_LEASE = ipaddress.ip_address("10.0.0.100")
FIRST_DHCPV6_LEASE = ipaddress.ip_address("2001:db8::100")
PREFIX = ipaddress.ip_network("2001:db8::/64")
LINK_LOCAL = ipaddress.ip_network("fe80::/64")
REFUSED_SECRET = "wrong-secret"
REFUSED_SERVICE = "wrong-service"

HANG_GUARD = 30  # seconds: far beyond any call of these tests


def eui64(mac):
    """RFC 4291, appendix A: the interface identifier of a MAC address, as a
    64-bit number: the universal/local bit inverted and ff fe in the middle."""
    octets = bytes.fromhex(re.sub("[^0-9a-fA-F]", "", mac))
    identifier = bytes([octets[0] ^ 0x02]) + octets[1:3] + b"\xff\xfe" + octets[3:]
    return int.from_bytes(identifier, "big")


def in_network(network, mac):
    """The address of `network` (a /64) with the EUI-64 of `mac`."""
    return ipaddress.ip_address(int(network.network_address) | eui64(mac))


def random_macs(count, seed):
    """Distinct individual, locally administered MAC addresses."""
    generator = random.Random(seed)
    macs = set()
    while len(macs) < count:
        octets = [generator.randrange(256) for _ in range(6)]
        octets[0] = (octets[0] & 0xFC) | 0x02
        macs.add(":".join("%02x" % octet for octet in octets))
    return sorted(macs)


def canonical(address_text):
    """The address as RFC 5952 writes it: the text ipaddress writes, with the
    IPv4 part of an IPv4-mapped address dotted (section 5), which ipaddress
    writes so only from Python 3.13 on."""
    address = ipaddress.ip_address(address_text)
    if address.version == 6 and address.ipv4_mapped is not None:
        return "::ffff:%s" % address.ipv4_mapped
    return str(address)


class Hung(Exception):
    """A call waited far longer than any of these tests needs."""


@contextlib.contextmanager
def alarm(seconds, exception):
    """Raises `exception` in whatever waits once `seconds` have passed: the
    library's waits give way to a Python signal handler. An alarm set
    before is suspended meanwhile and set again for the time it had left."""
    def expire(*_):
        raise exception

    previous = signal.signal(signal.SIGALRM, expire)
    outer, _ = signal.setitimer(signal.ITIMER_REAL, seconds)
    started = time.monotonic()
    try:
        yield
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
        if outer:
            signal.setitimer(signal.ITIMER_REAL, max(outer - (time.monotonic() - started), 0.001))


def hang_guard(seconds=HANG_GUARD):
    """Ends a wait that would never end with Hung."""
    return alarm(seconds, Hung("a call waited more than %d s" % seconds))


# Moves the clock by a step, again and again, until its standard input closes.
TICKER = textwrap.dedent("""
    import select, sys
    sys.path.insert(0, sys.argv[1])
    from virtual_server import Control
    with Control(int(sys.argv[2])) as control:
        while not select.select([sys.stdin], [], [], 0.005)[0]:
            control.advance(int(sys.argv[3]))
""")


class Ticker:
    """A process that moves the manual clock by `step` ns every few
    milliseconds while a blocking call waits for it. Only for results that
    do not depend on how far the clock has moved."""

    def __init__(self, virtual_server, step):
        helpers = os.path.join(os.path.dirname(__file__), "..")
        self.process = subprocess.Popen([sys.executable, "-c", TICKER, helpers, str(virtual_server.port), str(step)],
                                        stdin=subprocess.PIPE)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.stdin.close()
        if self.process.wait(timeout=HANG_GUARD) != 0:
            raise RuntimeError("the ticking process failed")


def remote_id(argument_text):
    """The tree of the receiver id that starts a logged argument text
    ("LIST[INT64[5], ...]")."""
    kind, value = re.match(r"LIST\[(INT64|STRING)\[([^\]]*)\]", argument_text).groups()
    return int64(int(value)) if kind == "INT64" else text(value)


class Bench:
    """Ports on the test interfaces of one server of the package, the control
    channel of its virtual server, and a connection of our own that asks the
    model what the library's objects stand for."""

    def __init__(self, server, control, virtual_server):
        self.server = server
        self.control = control
        self.virtual_server = virtual_server
        self.names = list(server.InterfaceNamesGet())

    def port(self, index, mac=None):
        """A port on test interface `index` with an Ethernet configuration
        (and the MAC address `mac`)."""
        port = self.server.PortCreate(self.names[index])
        ethernet = port.Layer2EthIISet()
        if mac is not None:
            ethernet.MacSet(mac)
        return port

    def held(self, *starts):
        """Calls the background forms `starts`, then makes sure the server
        holds their requests before the clock moves: a later request of the
        same connection, whose handlers run in order, has been answered."""
        for start in starts:
            start()
        self.server.TimestampGet()

    def advance(self, nanoseconds):
        self.control.advance(nanoseconds)

    def ticking(self, step):
        return Ticker(self.virtual_server, step)

    def sent(self, command):
        """The argument texts of the logged requests for `command`, in order."""
        return [arguments for _, _, name, arguments in self.control.requests() if name == command]

    def ask(self, command, receiver_of, *arguments):
        """The model's answer to `command` for the object that the library
        named first in its last request for `receiver_of`."""
        receiver = remote_id(self.sent(receiver_of)[-1])
        with Connection(self.virtual_server.port) as raw:
            return raw.call(command, receiver, *arguments)


def values(reply):
    """The values of a reply's leaf node, texts decoded."""
    return [value.decode() if isinstance(value, bytes) else value for value in reply[1]]

