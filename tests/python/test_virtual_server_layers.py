"""The layer configurations of the virtual test server judged from Python:
the addresses that DHCP, stateless autoconfiguration, link-local
derivation, neighbour discovery and PPPoE give out are read with Python's
ipaddress and compared with what RFC 4291's EUI-64, written out here, and
the documented pools make of them. The server runs on the manual clock;
replies that wait for a protocol come once the clock has passed its time."""

import ipaddress
import random

import pytest

from virtual_server import Connection, RemoteError, int32, manual_server, resetting_control, text

MS = 1_000_000
SECOND = 1000 * MS
DHCP_EXCHANGE = 2 * MS  # two round trips
AUTOCONFIGURATION = MS + SECOND  # the router's answer, then duplicate address detection
PPPOE_LINK_UP = 5 * MS
DHCPV4_POOL = ipaddress.ip_network("10.0.0.0/24")
PREFIX = ipaddress.ip_network("2001:db8::/64")
LINK_LOCAL = ipaddress.ip_network("fe80::/64")


@pytest.fixture(scope="module")
def server():
    with manual_server() as process:
        yield process


@pytest.fixture
def control(server):
    with resetting_control(server) as channel:
        yield channel


@pytest.fixture
def client(server):
    with Connection(server.port) as connection:
        yield connection


def eui64(mac):
    """RFC 4291, appendix A: the interface identifier of a MAC address, as a
    64-bit number: the universal/local bit inverted and ff fe in the middle."""
    octets = bytes.fromhex(mac.replace(":", ""))
    identifier = bytes([octets[0] ^ 0x02]) + octets[1:3] + b"\xff\xfe" + octets[3:]
    return int.from_bytes(identifier, "big")


def random_macs(count, seed):
    """Individual, locally administered MAC addresses."""
    generator = random.Random(seed)
    macs = []
    for _ in range(count):
        octets = [generator.randrange(256) for _ in range(6)]
        octets[0] = (octets[0] & 0xFC) | 0x02
        macs.append(":".join("%02x" % octet for octet in octets))
    return macs


def address(reply):
    return ipaddress.ip_address(reply[1][0].decode())


def addresses(reply):
    return [ipaddress.ip_address(value.decode()) for value in reply[1]]


def error_names(value):
    return [name.decode() for name in value[1][0][1]]


class Bench:
    """Ports on the trunk's test interfaces, and the commands whose replies
    wait for the clock."""

    def __init__(self, client, control):
        self.client = client
        self.control = control
        interfaces = client.call("Server.GetInterfaces")[1][0][1][2]
        self.interfaces = [(interfaces[0], [value]) for value in interfaces[1]]

    def port(self, index, mac=None):
        port = self.client.call("Port.Create", self.interfaces[index], text("tester@loopback"))
        if mac is not None:
            self.client.call("Port.SetMAC", port, text(mac))
        return port

    def layer(self, command, port):
        return self.client.call(command, port)

    def start(self, command, *arguments):
        """Sends a command whose reply waits; returns its message id once the
        server holds it: a later request of the same connection, whose
        handlers run in order, has been answered."""
        waiting = self.client.send(command, *arguments)
        probe = self.client.send("Server.GetCurrentTimestamp")
        answered, code, _ = self.client.receive()
        assert (answered, code) == (probe, 100), "%s was answered without waiting" % command
        return waiting

    def finish(self, waiting):
        answered, code, value = self.client.receive()
        assert answered == waiting
        return code, value

    def after(self, time, command, *arguments):
        """(code, value) of a command answered once the clock has moved by
        `time`: the model must hold it until then."""
        waiting = self.start(command, *arguments)
        self.control.advance(time - 1)
        probe = self.client.send("Server.GetCurrentTimestamp")
        assert self.client.receive()[0] == probe, "%s was answered before its time" % command
        self.control.advance(1)
        return self.finish(waiting)


def test_link_local_and_autoconfigured_addresses_carry_the_eui64_of_the_mac(client, control):
    bench = Bench(client, control)
    macs = random_macs(3, seed=4291)
    configurations = [bench.layer("IPv6.AddIPv6Protocol", bench.port(i, mac)) for i, mac in enumerate(macs)]
    for mac, ipv6 in zip(macs, configurations):
        link_local = address(client.call("IPv6.GetLinkLocalIP", ipv6))
        assert link_local in LINK_LOCAL
        assert int(link_local) == int(LINK_LOCAL.network_address) | eui64(mac)
        assert client.call("IPv6.GetStatelessIPs", ipv6) == ("STRING", [])
    waiting = [bench.start("IPv6.StatelessAutoconfiguration", ipv6) for ipv6 in configurations]
    control.advance(AUTOCONFIGURATION)
    for reply in waiting:
        assert bench.finish(reply)[0] == 100
    for mac, ipv6 in zip(macs, configurations):
        (stateless,) = addresses(client.call("IPv6.GetStatelessIPs", ipv6))
        assert stateless in PREFIX
        assert int(stateless) == int(PREFIX.network_address) | eui64(mac)
        assert addresses(client.call("IPv6.GetRouters", ipv6)) == [ipaddress.ip_address("fe80::1")]


def test_dhcpv4_leases_distinct_addresses_of_the_pool_until_it_runs_out(client, control):
    bench = Bench(client, control)
    control.set_network("dhcpv4.leases", 3)
    ports = [bench.port(i) for i in range(4)]
    configurations = [bench.layer("IPv4.AddIPv4Protocol", port) for port in ports]
    clients = [client.call("DHCPv4.Create", port) for port in ports]
    for dhcp in clients[:3]:
        assert bench.after(DHCP_EXCHANGE, "DHCPv4.Perform", dhcp)[0] == 100
    leased = [address(client.call("IPv4.GetIP", ipv4)) for ipv4 in configurations[:3]]
    assert len(set(leased)) == 3
    for ipv4, lease in zip(configurations, leased):
        netmask = client.call("IPv4.GetNetmask", ipv4)[1][0].decode()
        network = ipaddress.ip_network("%s/%s" % (lease, netmask), strict=False)
        assert lease in DHCPV4_POOL and network == DHCPV4_POOL
        assert address(client.call("IPv4.GetGateway", ipv4)) in network

    info = client.call("DHCPv4.SessionInfo.CreateSessionInfo", clients[0])
    numbers, values = client.call("DHCPv4.SessionInfo.GetDHCPOptions", info)[1]
    options = dict(zip(numbers[1], (value.decode() for value in values[1])))
    assert ipaddress.ip_network("0.0.0.0/%s" % options[1]).prefixlen == DHCPV4_POOL.prefixlen
    assert ipaddress.ip_address(options[54]) == address(client.call("DHCPv4.SessionInfo.GetDHCPServerAddr", info))
    assert ipaddress.ip_address(options[3]) in DHCPV4_POOL
    assert int(options[51]) * SECOND == client.call("DHCPv4.SessionInfo.GetLeaseTime", info)[1][0]

    # The pool is empty: the fourth client's Discovers (4 s, doubling, three
    # retries) go unanswered for 60 s. Released, a lease goes to it.
    code, value = bench.after(60 * SECOND, "DHCPv4.Perform", clients[3])
    assert code == 101 and error_names(value)[-1] == "DHCPFailed"
    client.call("DHCPv4.Release", clients[1])
    assert address(client.call("IPv4.GetIP", configurations[1])) == ipaddress.ip_address("0.0.0.0")
    assert bench.after(DHCP_EXCHANGE, "DHCPv4.Perform", clients[3])[0] == 100
    assert address(client.call("IPv4.GetIP", configurations[3])) == leased[1]


def test_dhcpv6_leases_and_neighbour_discovery_find_the_port_that_holds_them(client, control):
    bench = Bench(client, control)
    macs = random_macs(2, seed=8415)
    ports = [bench.port(i, mac) for i, mac in enumerate(macs)]
    configurations = [bench.layer("IPv6.AddIPv6Protocol", port) for port in ports]
    for port in ports:
        assert bench.after(DHCP_EXCHANGE, "DHCPv6.Perform", client.call("DHCPv6.Create", port))[0] == 100
    leased = [addresses(client.call("IPv6.GetDHCPIPs", ipv6)) for ipv6 in configurations]
    assert all(len(lease) == 1 and lease[0] in PREFIX for lease in leased)
    assert leased[0] != leased[1]
    code, value = bench.after(MS, "IPv6.NeighborDiscovery", configurations[0], text(str(leased[1][0])))
    assert (code, value[1][0].decode()) == (100, macs[1])
    code, value = bench.after(3 * SECOND, "IPv6.NeighborDiscovery", configurations[0], text("2001:db8::dead"))
    assert code == 101 and error_names(value)[-1] == "AddressResolutionFailed"


def test_arp_answers_with_the_mac_of_the_port_that_holds_the_address(client, control):
    bench = Bench(client, control)
    macs = random_macs(2, seed=826)
    ports = [bench.port(i, mac) for i, mac in enumerate(macs)]
    configurations = [bench.layer("IPv4.AddIPv4Protocol", port) for port in ports]
    for ipv4, host in zip(configurations, ("192.0.2.10", "192.0.2.11")):
        client.call("IPv4.SetIP", ipv4, text(host))
        client.call("IPv4.SetNetmask", ipv4, text("255.255.255.0"))
    code, value = bench.after(MS, "IPv4.ResolveIP", configurations[0], text("192.0.2.11"), int32(1))
    assert (code, value[1][0].decode()) == (100, macs[1])
    assert client.call("IPv4.ResolveIP", configurations[0], text("192.0.2.11"), int32(1))[1][0].decode() == macs[1]
    code, value = bench.after(3 * SECOND, "IPv4.ResolveIP", configurations[0], text("192.0.2.12"), int32(0))
    assert code == 101 and error_names(value)[-1] == "AddressResolutionFailed"
    with pytest.raises(RemoteError) as refused:
        client.call("IPv4.ResolveIP", configurations[0], text("198.51.100.1"), int32(0))
    assert error_names(refused.value.value)[-1] == "InvalidDestination"


def test_pppoe_sessions_negotiate_addresses_from_their_session_ids(client, control):
    bench = Bench(client, control)
    macs = random_macs(2, seed=2516)
    concentrator = ipaddress.ip_address("10.1.0.1")
    for index, mac in enumerate(macs):
        pppoe = client.call("PPPoE.Client.Create", bench.port(index, mac))
        ppp = client.call("PPP.CreateOnTopOfPPPoE", pppoe)
        client.call("PPP.PAP.SetConfig", ppp, text("peer%d" % index), text("password"))
        code, session = bench.after(PPPOE_LINK_UP, "PPPoE.Client.Start", pppoe)
        assert (code, session[1][0]) == (100, index + 1)
        assert client.call("PPPoE.Client.GetStatus", pppoe) == int32(3)
        assert address(client.call("PPP.IPv4CP.GetLocalIPAddress", ppp)) == concentrator + session[1][0]
        assert address(client.call("PPP.IPv4CP.GetRemoteIPAddress", ppp)) == concentrator
        identifier = client.call("PPP.IPv6CP.GetLocalInterfaceId", ppp)[1][0].decode()
        assert int(ipaddress.ip_address("::" + identifier)) == eui64(mac)
    pppoe = client.call("PPPoE.Client.Create", bench.port(2))
    ppp = client.call("PPP.CreateOnTopOfPPPoE", pppoe)
    client.call("PPP.CHAP.SetSecret", ppp, text("wrong-secret"))
    code, value = bench.after(4 * MS, "PPPoE.Client.Start", pppoe)
    assert code == 101 and error_names(value) == ["DomainError", "InitializationError"]
    assert "wrong-secret" not in value[1][1][1][0].decode()
    assert client.call("PPPoE.Client.GetStatus", pppoe) == int32(4)


def test_the_source_address_is_the_one_sharing_the_longest_prefix(client, control):
    bench = Bench(client, control)
    ipv6 = bench.layer("IPv6.AddIPv6Protocol", bench.port(0))
    generator = random.Random(6724)
    manual = [ipaddress.IPv6Address((0x2001_0db8 << 96) | generator.getrandbits(96)) for _ in range(4)]
    for entry in manual:
        client.call("IPv6.AddManualIP", ipv6, text(entry.exploded), int32(64))
    assert addresses(client.call("IPv6.GetManualIPs", ipv6)) == manual
    for _ in range(20):
        destination = ipaddress.IPv6Address((0x2001_0db8 << 96) | generator.getrandbits(96))

        def shared_bits(candidate):
            return 128 - (int(candidate) ^ int(destination)).bit_length()

        expected = max(manual, key=shared_bits)  # the first of equals, as max() keeps it
        assert address(client.call("IPv6.SelectSourceAddress", ipv6, text(str(destination)))) == expected


def test_network_settings_are_checked(client, control):
    for setting, value in (("dhcpv4.leases", 156), ("dhcpv4.leases", -1), ("router", 2), ("round.trip", -1),
                           ("no.such", 1)):
        with pytest.raises(RemoteError) as refused:
            control.set_network(setting, value)
        assert error_names(refused.value.value)[-1] == "InvalidConfig"
    control.set_network("router", 0)
    bench = Bench(client, control)
    ipv6 = bench.layer("IPv6.AddIPv6Protocol", bench.port(0))
    code, value = bench.after(12 * SECOND, "IPv6.StatelessAutoconfiguration", ipv6)
    assert code == 101 and error_names(value)[-1] == "RouterSolicitationFailed"


def test_without_a_round_trip_exchanges_are_answered_at_once(client, control):
    control.set_network("round.trip", 0)
    bench = Bench(client, control)
    port = bench.port(0)
    ipv4 = bench.layer("IPv4.AddIPv4Protocol", port)
    client.call("DHCPv4.Perform", client.call("DHCPv4.Create", port))
    assert address(client.call("IPv4.GetIP", ipv4)) in DHCPV4_POOL
    pppoe = client.call("PPPoE.Client.Create", port)
    assert client.call("PPPoE.Client.Start", pppoe) == int32(1)
    gateway = client.call("IPv4.ResolveIP", ipv4, text("10.0.0.1"), int32(0))
    assert gateway[1][0].decode() == "02:00:00:fe:00:01"
