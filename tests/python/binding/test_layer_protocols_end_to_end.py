"""The protocols of the layer configurations end to end, through the package
alone, against the services host of the virtual server's switch on the
manual clock: DHCPv4 and DHCPv6 leases with their session information, PPPoE
sessions authenticated by PAP or CHAP with the addresses IPCP and IPv6CP
negotiate, and the background forms of the operations whose replies the
server holds until the clock passes their time. Python's ipaddress judges
every address and netmask, struct the transaction ids."""

import ipaddress
import struct

import pytest

import trellimondll
from network_bench import (AUTOCONFIGURATION, CONCENTRATOR_IPV4, CONCENTRATOR_MAC, DHCP_EXCHANGE, DHCPV4_GIVES_UP,
                           DHCPV4_POOL, FIRST_DHCPV4_LEASE, FIRST_DHCPV6_LEASE, LEASE_TIME, PPPOE_LINK_UP, PREFIX,
                           REFUSED_SECRET, REFUSED_SERVICE, ROUND_TRIP, SECOND, SERVICES_IPV4, SERVICES_MAC, Bench,
                           alarm, canonical, eui64, hang_guard, random_macs, values)

DHCP_ACK = "5"
MASKED = "********"  # a password or secret in a description
PPPOE_GIVES_UP = 5 * SECOND  # discovery without an answer
UNSPECIFIED = ipaddress.ip_address("0.0.0.0")


@pytest.fixture
def bench(server, control, virtual_server):
    with hang_guard():
        yield Bench(server, control, virtual_server)


def lease_of(ipv4):
    return ipaddress.ip_interface("%s/%s" % (ipv4.IpGet(), ipv4.NetmaskGet()))


# --- DHCPv4 ---------------------------------------------------------------

def test_dhcpv4_leases_an_address_netmask_and_gateway_of_the_pool(bench):
    configurations = [bench.port(i).Layer3IPv4Set() for i in range(3)]
    clients = [ipv4.ProtocolDhcpGet() for ipv4 in configurations]
    bench.held(*[dhcp.PerformAsync for dhcp in clients])
    bench.advance(DHCP_EXCHANGE)
    for dhcp in clients:
        dhcp.Perform()
    leases = [lease_of(ipv4) for ipv4 in configurations]
    assert len({lease.ip for lease in leases}) == 3
    for ipv4, lease in zip(configurations, leases):
        assert lease.network == DHCPV4_POOL and lease.ip >= FIRST_DHCPV4_LEASE
        assert ipaddress.ip_address(ipv4.GatewayGet()) == SERVICES_IPV4
        assert ipv4.IpGet() == str(lease.ip) and ipv4.NetmaskGet() == str(lease.netmask)
    # A leased port resolves the gateway: the services host.
    bench.held(lambda: configurations[0].ResolveAsync(configurations[0].GatewayGet()))
    bench.advance(ROUND_TRIP)
    assert configurations[0].Resolve(configurations[0].GatewayGet()) == SERVICES_MAC
    # Released, the address is given up.
    clients[1].Release()
    assert ipaddress.ip_address(configurations[1].IpGet()) == UNSPECIFIED


def test_dhcpv4_session_information_describes_the_lease(bench):
    ipv4 = bench.port(0).Layer3IPv4Set()
    dhcp = ipv4.ProtocolDhcpGet()
    info = dhcp.DHCPv4SessionInfoGet()
    assert (info.TxGet(), info.RxGet()) == (0, 0)
    assert ipaddress.ip_address(info.DHCPServerAddrGet()) == UNSPECIFIED
    assert info.LeaseTimeGet() == 0 and dict(info.DHCPOptionGet()) == {}
    started = bench.server.TimestampGet()
    bench.held(dhcp.PerformAsync)
    bench.advance(DHCP_EXCHANGE)
    dhcp.Perform()
    assert (info.TxGet(), info.RxGet()) == (0, 0)  # until refreshed
    info.Refresh()
    assert info.TxGet() >= 2 and info.RxGet() >= 2  # Discover and Request, Offer and Ack
    times = [info.DiscoverTimestampLastGet(), info.OfferTimestampLastGet(), info.RequestTimestampLastGet(),
             info.AckTimestampLastGet()]
    assert started <= times[0] <= times[1] <= times[2] <= times[3] <= info.RefreshTimestampGet()
    assert info.RefreshTimestampGet() <= bench.server.TimestampGet()

    lease = lease_of(ipv4)
    assert ipaddress.ip_address(info.DHCPServerAddrGet()) == SERVICES_IPV4
    assert ipaddress.ip_address(info.SiAddrGet()) == SERVICES_IPV4
    assert ipaddress.ip_address(info.GiAddrGet()) == UNSPECIFIED
    assert info.LeaseTimeGet() == LEASE_TIME
    options = dict(info.DHCPOptionGet())
    assert ipaddress.ip_address(options[1]) == lease.netmask
    assert ipaddress.ip_network("0.0.0.0/%s" % options[1]).prefixlen == lease.network.prefixlen
    assert ipaddress.ip_address(options[3]) == ipaddress.ip_address(ipv4.GatewayGet())
    assert ipaddress.ip_address(options[54]) == SERVICES_IPV4
    assert int(options[51]) * SECOND == info.LeaseTimeGet()
    assert options[53] == DHCP_ACK


def test_transaction_ids_are_unsigned_32_bit_numbers(bench):
    dhcp = bench.port(0).Layer3IPv4Set().ProtocolDhcpGet()
    info = dhcp.DHCPv4SessionInfoGet()
    sent = []
    # Exchanges until one id has its top bit set: the INT32 on the wire is
    # negative then (about every other exchange).
    while not any(raw < 0 for raw in sent):
        assert len(sent) < 32, "no transaction id of 2**31 or more in %s" % sent
        bench.held(dhcp.PerformAsync)
        bench.advance(DHCP_EXCHANGE)
        dhcp.Perform()
        transaction_id = info.TransactionIDGet()
        (raw,) = values(bench.ask("DHCPv4.SessionInfo.GetTransactionID", "DHCPv4.SessionInfo.GetTransactionID"))
        assert 0 <= transaction_id < 2 ** 32
        assert transaction_id == struct.unpack("<I", struct.pack("<i", raw))[0]
        assert "TransactionID: %d" % transaction_id in info.DescriptionGet()
        sent.append(raw)
        dhcp.Release()
    assert len(set(sent)) == len(sent)


def test_dhcpv4_fails_when_the_pool_is_empty_and_leases_again_once_an_address_is_released(bench, control):
    control.set_network("dhcpv4.leases", 1)
    configurations = [bench.port(i).Layer3IPv4Set() for i in range(2)]
    first, second = [ipv4.ProtocolDhcpGet() for ipv4 in configurations]
    bench.held(first.PerformAsync)
    bench.advance(DHCP_EXCHANGE)
    first.Perform()
    assert ipaddress.ip_address(configurations[0].IpGet()) == FIRST_DHCPV4_LEASE
    bench.held(second.PerformAsync)
    bench.advance(DHCPV4_GIVES_UP)
    with pytest.raises(trellimondll.DHCPFailed):
        second.Perform()
    assert ipaddress.ip_address(configurations[1].IpGet()) == UNSPECIFIED
    first.Release()
    bench.held(second.PerformAsync)
    bench.advance(DHCP_EXCHANGE)
    second.Perform()
    assert ipaddress.ip_address(configurations[1].IpGet()) == FIRST_DHCPV4_LEASE


# Settings of the DHCP clients, each a getter that asks the server, a good
# value and one the server refuses (times are nanoseconds).
DAY = 86400 * SECOND
DHCPV4_SETTINGS = [("DiscoverInitialTimeout", 2 * SECOND, 0), ("DiscoverMaxRetries", 7, 1001),
                   ("RequestInitialTimeout", DAY, DAY + 1), ("RequestMaxRetries", 0, -1)]
DHCPV6_SETTINGS = [(stage + setting, value, bad)
                   for stage in ("Solicit", "Request", "Confirm", "Renew", "Inform")
                   for setting, value, bad in (("InitialTimeout", SECOND // 2, 0), ("MaxTimeout", 0, DAY + 1),
                                               ("MaxRetries", 1000, 1001), ("MaxDuration", DAY, -1))]


def dhcp_client(bench, family):
    port = bench.port(0)
    return (port.Layer3IPv4Set() if family == 4 else port.Layer3IPv6Set()).ProtocolDhcpGet()


@pytest.mark.parametrize("family, name, value, bad", [(4,) + setting for setting in DHCPV4_SETTINGS]
                         + [(6,) + setting for setting in DHCPV6_SETTINGS],
                         ids=["v4 " + s[0] for s in DHCPV4_SETTINGS] + ["v6 " + s[0] for s in DHCPV6_SETTINGS])
def test_a_dhcp_setting_is_kept_by_the_server_and_checked_by_it(bench, family, name, value, bad):
    dhcp = dhcp_client(bench, family)
    getattr(dhcp, name + "Set")(value)
    assert getattr(dhcp, name + "Get")() == value
    with pytest.raises(trellimondll.ConfigError):
        getattr(dhcp, name + "Set")(bad)
    assert getattr(dhcp, name + "Get")() == value


@pytest.mark.parametrize("family", [4, 6])
def test_the_retransmission_policy_and_the_release_flag_are_kept_by_the_server(bench, family):
    dhcp = dhcp_client(bench, family)
    for policy in (trellimondll.RetransmissionPolicy_FixedTiming, trellimondll.RetransmissionPolicy_RfcSuggested):
        dhcp.RetransmissionPolicySet(policy)
        assert dhcp.RetransmissionPolicyGet() == policy
    for refused in (trellimondll.RetransmissionPolicy_Unknown, 99):
        with pytest.raises(trellimondll.ConfigError):
            dhcp.RetransmissionPolicySet(refused)
    assert dhcp.RetransmissionPolicyGet() == trellimondll.RetransmissionPolicy_RfcSuggested
    for enable in (False, True):
        dhcp.ReleaseEnable(enable)
        assert dhcp.ReleaseIsEnabled() is enable
    if family == 4:
        for enable in (True, False):
            dhcp.BroadcastFlagEnable(enable)
            assert dhcp.BroadcastFlagIsEnabled() is enable


# --- DHCPv6 ---------------------------------------------------------------

def test_dhcpv6_leases_distinct_addresses_that_neighbour_discovery_finds(bench):
    macs = random_macs(2, seed=8415)
    configurations = [bench.port(i, mac).Layer3IPv6Set() for i, mac in enumerate(macs)]
    clients = [ipv6.ProtocolDhcpGet() for ipv6 in configurations]
    started = bench.server.TimestampGet()
    bench.held(*[dhcp.PerformAsync for dhcp in clients])
    bench.advance(DHCP_EXCHANGE)
    for dhcp in clients:
        dhcp.Perform()
    leased = []
    for ipv6 in configurations:
        (address,) = ipv6.IpDhcpGet()
        assert address == canonical(address)
        assert ipaddress.ip_address(address) in PREFIX and ipaddress.ip_address(address) >= FIRST_DHCPV6_LEASE
        leased.append(address)
    assert leased[0] != leased[1]

    info = clients[0].DHCPv6SessionInfoGet()
    assert info.TxGet() >= 2 and info.RxGet() >= 2  # Solicit and Request, Advertise and Reply
    times = [info.SolicitTimestampLastGet(), info.AdvertiseTimestampLastGet(), info.RequestTimestampLastGet(),
             info.ReplyTimestampLastGet()]
    assert started <= times[0] <= times[1] <= times[2] <= times[3] <= info.RefreshTimestampGet()

    with bench.ticking(ROUND_TRIP):
        assert configurations[0].NeighborDiscovery(leased[1]) == macs[1]
    clients[1].Release()
    assert list(configurations[1].IpDhcpGet()) == []


# --- PPPoE with PAP and CHAP ----------------------------------------------

def pap(ppp, secret):
    protocol = ppp.AuthProtocolPapAdd()
    protocol.PeerIDSet("tester")
    protocol.PasswordSet(secret)
    return protocol


def chap(ppp, secret):
    protocol = ppp.AuthProtocolChapAdd()
    protocol.SecretSet(secret)
    return protocol


AUTHENTICATIONS = {"PAP": pap, "CHAP": chap}


class Session:
    """A PPPoE client on a port with one authentication protocol, IPCP and
    IPv6CP."""

    def __init__(self, bench, index, mac, authenticate, secret, service=None):
        self.port = bench.port(index, mac)
        self.pppoe = self.port.Layer25PPPoEAdd()
        if service is not None:
            self.pppoe.ServiceNameSet(service)
        self.ppp = self.pppoe.PppGet()
        self.auth = authenticate(self.ppp, secret)
        self.ipcp = self.ppp.NcpIpcpAdd()
        self.ipv6cp = self.ppp.NcpIpv6cpAdd()

    def descriptions(self):
        return [item.DescriptionGet() for item in (self.port, self.pppoe, self.ppp, self.auth)] + [
            item.DescriptionGet(trellimondll.DescriptionFormat_PlainText) for item in (self.port, self.auth)]


@pytest.mark.parametrize("authentication", AUTHENTICATIONS)
def test_a_pppoe_session_comes_up_and_negotiates_addresses(bench, authentication):
    macs = random_macs(2, seed=2516)
    secrets = ["secret-of-%s-%d" % (authentication, i) for i in range(2)]
    sessions = [Session(bench, i, mac, AUTHENTICATIONS[authentication], secret)
                for i, (mac, secret) in enumerate(zip(macs, secrets))]
    for session in sessions:
        assert session.pppoe.StatusGet() == trellimondll.PPPoEStatus_Initial
    bench.held(*[session.pppoe.StartAsync for session in sessions])
    bench.advance(PPPOE_LINK_UP)
    ids = [session.pppoe.Start() for session in sessions]
    assert len(set(ids)) == 2 and all(1 <= i <= 65535 for i in ids)
    for mac, secret, session, session_id in zip(macs, secrets, sessions, ids):
        assert session.pppoe.SessionIdGet() == session_id
        assert session.pppoe.StatusGet() == trellimondll.PPPoEStatus_SessionActive
        local = ipaddress.ip_address(session.ipcp.IpAddressGet())
        assert local == CONCENTRATOR_IPV4 + session_id
        assert ipaddress.ip_address(session.ipcp.IpAddressRemoteGet()) == CONCENTRATOR_IPV4
        assert int(ipaddress.ip_address("::" + session.ipv6cp.InterfaceIdentifierGet())) == eui64(mac)
        assert int(ipaddress.ip_address("::" + session.ipv6cp.InterfaceIdentifierRemoteGet())) \
            == eui64(CONCENTRATOR_MAC)
        for description in session.descriptions():
            assert secret not in description
            assert MASKED in description
    sessions[0].pppoe.Terminate()
    assert sessions[0].pppoe.StatusGet() == trellimondll.PPPoEStatus_Terminated
    assert sessions[1].pppoe.StatusGet() == trellimondll.PPPoEStatus_SessionActive


# How a session with the refused secret fails: the authentication
# protocol, the service name asked for, the service of the network that is
# missing, and the error raised.
FAILURES = {
    "PAP": (pap, None, None, trellimondll.InitializationError, "Initialization error: PPP authentication failed"),
    "CHAP": (chap, None, None, trellimondll.InitializationError, "Initialization error: PPP authentication failed"),
    "unknown service name": (chap, REFUSED_SERVICE, None, trellimondll.ConfigError,
                             "PPPoE service name error: " + REFUSED_SERVICE),
    "no access concentrator": (pap, None, "pppoe.concentrator", trellimondll.InitializationError,
                               "PPPoE discovery timed out"),
}


@pytest.mark.parametrize("authenticate, service, missing, error, message", FAILURES.values(), ids=list(FAILURES))
def test_a_pppoe_session_that_fails_shows_the_secret_nowhere(bench, control, authenticate, service, missing, error,
                                                             message):
    if missing:
        control.set_network(missing, 0)
    session = Session(bench, 0, "02:00:00:00:01:01", authenticate, REFUSED_SECRET, service)
    bench.held(session.pppoe.StartAsync)
    bench.advance(PPPOE_GIVES_UP)
    with pytest.raises(error) as caught:
        session.pppoe.Start()
    assert type(caught.value) is error and caught.value.getMessage().startswith(message)
    assert session.pppoe.StatusGet() == trellimondll.PPPoEStatus_Terminated
    descriptions = session.descriptions()
    assert all(MASKED in description for description in descriptions)
    for text in [str(caught.value), caught.value.getInfo(), caught.value.getMessage()] + descriptions:
        assert REFUSED_SECRET not in text


def test_ppp_settings_shape_the_session(bench):
    session = Session(bench, 0, "02:00:00:00:02:01", pap, "password")
    session.pppoe.ServiceNameSet("internet")
    assert session.pppoe.ServiceNameGet() == "internet"
    # A password the server refuses leaves the pair in force as it was.
    with pytest.raises(trellimondll.ConfigError):
        session.auth.PasswordSet("x" * 256)
    assert (session.auth.PeerIDGet(), session.auth.PasswordGet()) == ("tester", "password")
    session.ipcp.IpAddressSet("10.1.0.77")
    assert session.ipcp.IpAddressGet() == "10.1.0.77"
    bench.held(session.pppoe.StartAsync)
    bench.advance(PPPOE_LINK_UP)
    first = session.pppoe.Start()
    assert ipaddress.ip_address(session.ipcp.IpAddressGet()) == ipaddress.ip_address("10.1.0.77")
    session.pppoe.Terminate()
    session.ipcp.IpAddressPeerProvided()
    bench.held(session.pppoe.StartAsync)
    bench.advance(PPPOE_LINK_UP)
    second = session.pppoe.Start()
    assert second != first
    assert ipaddress.ip_address(session.ipcp.IpAddressGet()) == CONCENTRATOR_IPV4 + second


def test_a_session_terminated_while_it_starts_fails_and_starts_again(bench):
    session = Session(bench, 0, "02:00:00:00:02:02", chap, "secret")
    bench.held(session.pppoe.StartAsync)
    session.pppoe.Terminate()
    bench.advance(PPPOE_LINK_UP)
    with pytest.raises(trellimondll.ConfigError) as caught:
        session.pppoe.Start()
    assert caught.value.getMessage().startswith("Session is not available")
    assert session.pppoe.StatusGet() == trellimondll.PPPoEStatus_Terminated
    bench.held(session.pppoe.StartAsync)
    bench.advance(PPPOE_LINK_UP)
    session_id = session.pppoe.Start()
    assert session.pppoe.SessionIdGet() == session_id
    assert session.pppoe.StatusGet() == trellimondll.PPPoEStatus_SessionActive


# --- Replies held until the clock passes their time ----------------------

def dhcpv4(bench):
    ipv4 = bench.port(0).Layer3IPv4Set()
    dhcp = ipv4.ProtocolDhcpGet()
    return dict(background=dhcp.PerformAsync, blocking=dhcp.Perform, command="DHCPv4.Perform",
                due=DHCP_EXCHANGE, state=lambda: ipaddress.ip_address(ipv4.IpGet()) in DHCPV4_POOL)


def dhcpv6(bench):
    ipv6 = bench.port(0).Layer3IPv6Set()
    dhcp = ipv6.ProtocolDhcpGet()
    return dict(background=dhcp.PerformAsync, blocking=dhcp.Perform, command="DHCPv6.Perform",
                due=DHCP_EXCHANGE, state=lambda: len(ipv6.IpDhcpGet()) == 1)


def autoconfiguration(bench):
    ipv6 = bench.port(0).Layer3IPv6Set()
    return dict(background=ipv6.StatelessAutoconfigurationAsync, blocking=ipv6.StatelessAutoconfiguration,
                command="IPv6.StatelessAutoconfiguration", due=AUTOCONFIGURATION,
                state=lambda: len(ipv6.IpStatelessGet()) == 1)


def pppoe(bench):
    client = bench.port(0).Layer25PPPoEAdd()
    ipcp = client.PppGet().NcpIpcpAdd()
    # The session is active before PPP is up; IPCP's address comes last.
    return dict(background=client.StartAsync, blocking=client.Start, command="PPPoE.Client.Start",
                due=PPPOE_LINK_UP, state=lambda: ipaddress.ip_address(ipcp.IpAddressGet()) != UNSPECIFIED)


def arp(bench):
    holder, asker = [bench.port(i).Layer3IPv4Set() for i in range(2)]
    holder.IpSet("192.0.2.1/24")
    asker.IpSet("192.0.2.2/24")
    return dict(background=lambda: asker.ResolveAsync("192.0.2.1"), blocking=lambda: asker.Resolve("192.0.2.1"),
                command="IPv4.ResolveIP", due=ROUND_TRIP, state=lambda: True)


# operation, and how many requests two background calls send: one where the
# second joins the first, two where it replaces it.
OPERATIONS = {"DHCPv4": (dhcpv4, 1), "DHCPv6": (dhcpv6, 2), "autoconfiguration": (autoconfiguration, 1),
              "PPPoE": (pppoe, 1), "ARP": (arp, 1)}


@pytest.mark.parametrize("operation, requests", OPERATIONS.values(), ids=list(OPERATIONS))
def test_the_blocking_form_collects_what_the_background_form_started(bench, operation, requests):
    run = operation(bench)
    bench.held(run["background"], run["background"])
    assert len(bench.sent(run["command"])) == requests
    bench.advance(run["due"] - 1)
    assert not run["state"]() or run["command"] == "IPv4.ResolveIP"
    bench.advance(1)
    run["blocking"]()
    assert run["state"]()
    assert len(bench.sent(run["command"])) == requests


@pytest.mark.parametrize("operation", [dhcpv4, pppoe, autoconfiguration], ids=["DHCPv4", "PPPoE", "autoconfiguration"])
def test_with_nothing_pending_the_blocking_form_sends_and_waits_for_the_clock(bench, operation):
    run = operation(bench)
    with bench.ticking(run["due"]):
        run["blocking"]()
    assert run["state"]() and len(bench.sent(run["command"])) == 1


class Interrupted(Exception):
    """What the test's own alarm raises."""


@pytest.mark.parametrize("operation", [operation for operation, _ in OPERATIONS.values()], ids=list(OPERATIONS))
def test_an_interrupted_wait_leaves_the_request_to_be_collected_later(bench, operation):
    run = operation(bench)
    bench.held(run["background"])
    with pytest.raises(Interrupted):
        with alarm(0.05, Interrupted()):
            run["blocking"]()  # the clock stands: only the alarm ends the wait
    bench.advance(run["due"])
    run["blocking"]()
    assert run["state"]() and len(bench.sent(run["command"])) == 1


def test_a_failure_is_reported_once_and_the_next_call_sends_again(bench, control):
    control.set_network("dhcpv4.leases", 0)
    run = dhcpv4(bench)
    bench.held(run["background"])
    bench.advance(DHCPV4_GIVES_UP)
    with pytest.raises(trellimondll.DHCPFailed):
        run["blocking"]()
    control.set_network("dhcpv4.leases", 10)
    with bench.ticking(DHCP_EXCHANGE):
        run["blocking"]()
    assert run["state"]() and len(bench.sent(run["command"])) == 2


def test_resolutions_in_the_background_are_kept_per_address_and_cache_flag(bench):
    holder, other, asker = [bench.port(i).Layer3IPv4Set() for i in range(3)]
    holder.IpSet("192.0.2.1/24")
    other.IpSet("192.0.2.3/24")
    asker.IpSet("192.0.2.2/24")
    bench.held(lambda: asker.ResolveAsync("192.0.2.1"), lambda: asker.ProtocolArpAsync("192.0.2.1"),
               lambda: asker.ResolveAsync("192.0.2.1"), lambda: asker.ResolveAsync("192.0.2.3"))
    assert len(bench.sent("IPv4.ResolveIP")) == 3
    bench.advance(ROUND_TRIP)
    macs = [asker.Resolve("192.0.2.1"), asker.ProtocolArp("192.0.2.1"), asker.Resolve("192.0.2.3")]
    assert macs[0] == macs[1] != macs[2]
    assert len(bench.sent("IPv4.ResolveIP")) == 3


def test_a_removed_client_drops_the_reply_it_did_not_collect(bench):
    port = bench.port(0)
    removed, kept = port.Layer25PPPoEAdd(), port.Layer25PPPoEAdd()
    bench.held(removed.StartAsync, kept.StartAsync)
    port.Layer25PPPoERemove(removed)
    bench.advance(PPPOE_LINK_UP)  # both replies arrive; one has nobody to go to
    assert kept.Start() >= 1 and kept.StatusGet() == trellimondll.PPPoEStatus_SessionActive
    assert len(port.Layer25PPPoEGet()) == 1 and bench.server.TimestampGet() > 0


def test_uncollected_replies_are_dropped_with_their_objects(bench, root, virtual_server):
    runs = [operation(bench) for operation in (dhcpv4, dhcpv6, autoconfiguration, pppoe)]
    bench.held(*[run["background"] for run in runs])
    root.ServerRemoveAll()  # the replies are still held: nothing waits for them
    bench.advance(PPPOE_LINK_UP)
    again = root.ServerAdd("127.0.0.1", virtual_server.port)
    assert list(again.InterfaceNamesGet()) == bench.names
