"""The layer configurations of ports end to end, through the package alone,
against the virtual server's model of its switch on the manual clock: MAC
addresses as other ports resolve them, VLAN tags as the server keeps them,
static IPv4 settings with ARP, and IPv6 manual, link-local and
autoconfigured addresses with neighbour discovery. Python's ipaddress judges
every address, netmask and prefix."""

import ipaddress
import re

import pytest

import trellimondll
from network_bench import (AUTOCONFIGURATION, LINK_LOCAL, PREFIX, RESOLUTION_TIMEOUT, ROUND_TRIP, ROUTER,
                           SERVICES_MAC, SOLICITATION_TIMEOUT, Bench, canonical, hang_guard, in_network, random_macs,
                           values)
from layer_stack import connect
from virtual_server import int32

CUSTOMER_TAG = 0x8100
SERVICE_TAG = 0x88A8


@pytest.fixture
def bench(server, control, virtual_server):
    with hang_guard():
        yield Bench(server, control, virtual_server)


# --- Ethernet -------------------------------------------------------------

MAC_FORMS = {
    "six groups": ("02:1a:2B:3c:4D:5e", "02:1a:2b:3c:4d:5e"),
    "six groups, single digits": ("2-0-0-a-b-c", "02:00:00:0a:0b:0c"),
    "three groups": ("021a.2b3c.4d5e", "02:1a:2b:3c:4d:5e"),
    "twelve digits": ("0A1B2C3D4E5F", "0a:1b:2c:3d:4e:5f"),
}


@pytest.mark.parametrize("written, canonical_mac", MAC_FORMS.values(), ids=list(MAC_FORMS))
def test_a_mac_address_is_what_link_local_addresses_carry_and_other_ports_resolve(bench, written, canonical_mac):
    ethernet = bench.port(0).Layer2EthIIGet()
    ethernet.MacSet(written)
    assert ethernet.MacGet() == ethernet.AddressGet() == written
    assert written in ethernet.DescriptionGet()
    owner = ethernet.PortGet().Layer3IPv6Set()
    link_local = owner.IpLinkLocalGet()
    assert ipaddress.ip_address(link_local) == in_network(LINK_LOCAL, canonical_mac)
    asker = bench.port(1, "02:00:00:00:00:99").Layer3IPv6Set()
    with bench.ticking(ROUND_TRIP):
        assert asker.NeighborDiscovery(link_local) == canonical_mac


@pytest.mark.parametrize("refused", ["03:00:00:00:00:01", "02:00.00-00:00:01", "ff:ff:ff:ff:ff:ff"],
                         ids=["group", "mixed separators", "broadcast"])
def test_a_mac_address_the_server_refuses_leaves_the_one_in_force(bench, refused):
    ethernet = bench.port(0, "02:00:00:00:00:01").Layer2EthIIGet()
    with pytest.raises(trellimondll.ConfigError) as caught:
        ethernet.MacSet(refused)
    assert caught.value.getMessage() == "Bad MAC address: " + refused
    assert ethernet.MacGet() == "02:00:00:00:00:01"
    assert "02:00:00:00:00:01" in ethernet.DescriptionGet()


# --- VLAN tags ------------------------------------------------------------

def test_stacked_tags_reach_the_server_by_their_index(bench):
    port = bench.port(0)
    settings = [(10, 1, False, SERVICE_TAG), (4094, 7, True, CUSTOMER_TAG)]
    tags = [port.Layer25VlanAdd() for _ in settings]
    for tag, (vlan_id, priority, drop_eligible, protocol_id) in zip(tags, settings):
        tag.IDSet(vlan_id)
        tag.PrioritySet(priority)
        tag.DropEligibleSet(drop_eligible)
        tag.ProtocolIDSet(protocol_id)
    assert values(bench.ask("VLAN.GetCount", "VLAN.AddVLANTag")) == [2]
    for index, (tag, expected) in enumerate(zip(tags, settings)):
        assert (tag.IDGet(), tag.PriorityGet(), tag.DropEligibleGet(), tag.ProtocolIDGet()) == expected
        model = tuple(values(bench.ask("VLAN.Get%sByIndex" % field, "VLAN.AddVLANTag", int32(index)))[0]
                      for field in ("Id", "Priority", "DropEligible", "ProtocolId"))
        assert model == (expected[0], expected[1], int(expected[2]), expected[3]), "tag %d" % index
        assert "0x%04x" % expected[3] in tag.DescriptionGet()
    # The interface stacks two tags: a third is refused and leaves no tag.
    with pytest.raises(trellimondll.ConfigError) as refused:
        port.Layer25VlanAdd()
    assert refused.value.getMessage() == "Too many VLAN tags. Maximum allowed number of VLAN tags is 2."
    assert [tag.IDGet() for tag in port.Layer25VlanGet()] == [10, 4094]


def test_without_stacking_one_tag_takes_the_plain_commands(root, virtual_server, control):
    server = connect(root, virtual_server, control, absent=("VLAN.GetCount",))
    bench = Bench(server, control, virtual_server)
    port = bench.port(0)
    tag = port.Layer25VlanAdd()
    tag.IDSet(100)
    tag.PrioritySet(5)
    tag.DropEligibleSet(True)
    tag.ProtocolIDSet(CUSTOMER_TAG)
    with pytest.raises(trellimondll.UnsupportedFeature):
        tag.ProtocolIDSet(SERVICE_TAG)
    assert (tag.IDGet(), tag.PriorityGet(), tag.DropEligibleGet(), tag.ProtocolIDGet()) == (100, 5, True, CUSTOMER_TAG)
    assert [values(bench.ask("VLAN.Get" + field, "VLAN.SetId"))[0] for field in ("Id", "Priority", "DropEligible")] \
        == [100, 5, 1]
    sent = [name for _, _, name, _ in control.requests() if name.startswith("VLAN.")]
    assert not [name for name in sent if name.endswith("ByIndex")]


@pytest.mark.parametrize("setter, value", [("IDSet", 4096), ("IDSet", -1), ("PrioritySet", 8)])
def test_a_tag_value_the_server_refuses_leaves_the_one_in_force(bench, setter, value):
    tag = bench.port(0).Layer25VlanAdd()
    tag.IDSet(7)
    tag.PrioritySet(3)
    before = (tag.IDGet(), tag.PriorityGet())
    with pytest.raises(trellimondll.ConfigError):
        getattr(tag, setter)(value)
    assert (tag.IDGet(), tag.PriorityGet()) == before
    assert [values(bench.ask("VLAN.Get%sByIndex" % field, "VLAN.AddVLANTag", int32(0)))[0]
            for field in ("Id", "Priority")] == list(before)


# --- IPv4 -----------------------------------------------------------------

@pytest.mark.parametrize("length", range(33))
def test_an_address_with_a_prefix_length_sets_the_netmask_of_that_length(bench, length):
    ipv4 = bench.port(0).Layer3IPv4Set()
    ipv4.IpSet("198.51.100.77/%d" % length)
    interface = ipaddress.ip_interface("198.51.100.77/%d" % length)
    assert ipaddress.ip_address(ipv4.IpGet()) == interface.ip
    assert ipaddress.ip_address(ipv4.NetmaskGet()) == interface.netmask
    assert ipv4.NetmaskGet() == str(interface.netmask)


def test_static_settings_are_kept_by_the_server_and_checked_by_the_library(bench):
    ipv4 = bench.port(0).Layer3IPv4Set()
    assert [ipv4.IpGet(), ipv4.NetmaskGet(), ipv4.GatewayGet()] == ["0.0.0.0"] * 3
    ipv4.IpSet("192.0.2.20")
    ipv4.NetmaskSet("255.255.255.128")
    ipv4.GatewaySet("192.0.2.1")
    network = ipaddress.ip_interface("%s/%s" % (ipv4.IpGet(), ipv4.NetmaskGet())).network
    assert network == ipaddress.ip_network("192.0.2.0/25")
    assert ipaddress.ip_address(ipv4.GatewayGet()) in network
    description = ipv4.DescriptionGet()
    for shown in ("192.0.2.20", "255.255.255.128", "192.0.2.1"):
        assert shown in description
    for bad in ("192.0.2.300", "192.0.2", "2001:db8::1", "", "192.0.2.21/33", "192.0.2.21/"):
        with pytest.raises(trellimondll.ConfigError):
            ipv4.GatewaySet(bad)
        with pytest.raises(trellimondll.ConfigError):
            ipv4.IpSet(bad)
    with pytest.raises(trellimondll.ConfigError):
        ipv4.NetmaskSet("255.0.255.0")  # the server's refusal
    assert (ipv4.IpGet(), ipv4.NetmaskGet(), ipv4.GatewayGet()) == ("192.0.2.20", "255.255.255.128", "192.0.2.1")


@pytest.fixture
def arp_pair(bench):
    """Two ports of 192.0.2.0/24 with MAC addresses of their own."""
    macs = random_macs(2, seed=826)
    configurations = []
    for index, (mac, host) in enumerate(zip(macs, ("192.0.2.10", "192.0.2.11"))):
        ipv4 = bench.port(index, mac).Layer3IPv4Set()
        ipv4.IpSet(host + "/24")
        configurations.append(ipv4)
    return configurations, macs


@pytest.mark.parametrize("background, blocking, cache_flag",
                         [("ResolveAsync", "Resolve", 1), ("ProtocolArpAsync", "ProtocolArp", 0)])
def test_arp_finds_the_mac_of_the_port_that_holds_the_address(bench, arp_pair, background, blocking, cache_flag):
    (asker, _), macs = arp_pair
    bench.held(lambda: getattr(asker, background)("192.0.2.11"))
    bench.advance(ROUND_TRIP)
    assert getattr(asker, blocking)("192.0.2.11") == macs[1]
    assert [re.sub(r"^LIST\[[A-Z0-9]+\[[^\]]*\], ", "", arguments) for arguments in bench.sent("IPv4.ResolveIP")] \
        == ['STRING["192.0.2.11"], INT32[%d]]' % cache_flag]


def test_arp_for_an_address_that_no_port_holds_fails_once_the_time_is_up(bench, arp_pair):
    (asker, _), _ = arp_pair
    bench.held(lambda: asker.ProtocolArpAsync("192.0.2.12"))
    bench.advance(RESOLUTION_TIMEOUT)
    with pytest.raises(trellimondll.AddressResolutionFailed):
        asker.ProtocolArp("192.0.2.12")
    with pytest.raises(trellimondll.ConfigError):
        asker.Resolve("198.51.100.1")  # no host of the port's network: refused at once
    with pytest.raises(trellimondll.ConfigError):
        asker.Resolve("192.0.2.256")  # not an address: refused before sending
    assert len(bench.sent("IPv4.ResolveIP")) == 2


def test_gratuitous_arp_needs_an_address(bench):
    ipv4 = bench.port(0).Layer3IPv4Set()
    with pytest.raises(trellimondll.ConfigError):
        ipv4.ProtocolGratuitousArpRequest()
    ipv4.IpSet("192.0.2.30/24")
    ipv4.ProtocolGratuitousArpRequest()
    ipv4.ProtocolGratuitousArpReply()


# --- IPv6 -----------------------------------------------------------------

MANUAL_ADDRESSES = {
    "default prefix": ("2001:db8:0:1::5", "2001:db8:0:1::5", 64),
    "host prefix": ("2001:db8:0:1::6/128", "2001:db8:0:1::6", 128),
    "written long": ("2001:0DB8:0000:0001:0000:0000:0000:0007/48", "2001:db8:0:1::7", 48),
    "zero run at the end": ("2001:db8:1:0:0:0:0:0/64", "2001:db8:1::", 64),
    "IPv4-mapped": ("::ffff:c000:208/96", "::ffff:192.0.2.8", 96),
}


@pytest.mark.parametrize("written, address, length", MANUAL_ADDRESSES.values(), ids=list(MANUAL_ADDRESSES))
def test_a_manual_address_reaches_the_server_with_its_prefix_length(bench, written, address, length):
    ipv6 = bench.port(0).Layer3IPv6Set()
    ipv6.IpManualAdd(written)
    (kept,) = ipv6.IpManualGet()
    assert ipaddress.ip_address(kept) == ipaddress.ip_address(address)
    assert kept == canonical(kept)
    (arguments,) = bench.sent("IPv6.AddManualIP")
    sent_address, sent_length = re.search(r'STRING\["([^"]*)"\], INT32\[(\d+)\]\]$', arguments).groups()
    assert ipaddress.ip_address(sent_address) == ipaddress.ip_address(address)
    assert int(sent_length) == length


def test_manual_addresses_are_added_removed_and_cleared(bench):
    ipv6 = bench.port(0).Layer3IPv6Set()
    added = [ipaddress.ip_address("2001:db8::%x" % n) for n in (0xa, 0xb, 0xc)]
    for address in added:
        ipv6.IpManualAdd(address.exploded)
    assert [ipaddress.ip_address(a) for a in ipv6.IpManualGet()] == added
    ipv6.IpManualRemove(str(added[1]))
    assert [ipaddress.ip_address(a) for a in ipv6.IpManualGet()] == [added[0], added[2]]
    assert ipaddress.ip_address(ipv6.SelectSourceAddressFor("2001:db8::ffff")) in added
    with pytest.raises(trellimondll.ConfigError):
        ipv6.IpManualRemove(str(added[1]))
    for bad in ("2001:db8::9/129", "/48", "2001:db8::g", "192.0.2.1"):
        with pytest.raises(trellimondll.ConfigError):
            ipv6.IpManualAdd(bad)
    ipv6.IpManualClear()
    assert list(ipv6.IpManualGet()) == []


def test_the_link_local_address_and_the_gateway(bench):
    mac = random_macs(1, seed=4291)[0]
    ipv6 = bench.port(0, mac).Layer3IPv6Set()
    link_local = ipv6.IpLinkLocalGet()
    assert link_local == canonical(link_local)
    assert ipaddress.ip_address(link_local) == in_network(LINK_LOCAL, mac)
    # No gateway reads as the unspecified address written out in full.
    assert ipv6.GatewayGet() == ipaddress.ip_address("::").exploded
    ipv6.GatewaySet("FE80:0:0:0:0:0:0:1")
    assert ipaddress.ip_address(ipv6.GatewayGet()) == ROUTER
    assert ipv6.GatewayGet() == canonical(ipv6.GatewayGet())
    with pytest.raises(trellimondll.ConfigError):
        ipv6.GatewaySet("fe80::1::2")
    assert ipaddress.ip_address(ipv6.GatewayGet()) == ROUTER


def test_stateless_autoconfiguration_takes_the_routers_prefix(bench):
    macs = random_macs(3, seed=2462)
    configurations = [bench.port(i, mac).Layer3IPv6Set() for i, mac in enumerate(macs)]
    for ipv6 in configurations:
        assert list(ipv6.IpStatelessGet()) == []
    bench.held(*[ipv6.StatelessAutoconfigurationAsync for ipv6 in configurations])
    bench.advance(AUTOCONFIGURATION)
    for mac, ipv6 in zip(macs, configurations):
        ipv6.StatelessAutoconfiguration()
        (stateless,) = ipv6.IpStatelessGet()
        assert stateless == canonical(stateless)
        assert ipaddress.ip_address(stateless) in PREFIX
        assert ipaddress.ip_address(stateless) == in_network(PREFIX, mac)
        assert list(ipv6.GatewayAdvertisedGet()) == [canonical(ROUTER)]


def test_a_second_port_with_the_same_mac_fails_duplicate_address_detection(bench):
    first, second = [bench.port(i, "02:00:00:00:00:11").Layer3IPv6Set() for i in range(2)]
    bench.held(first.StatelessAutoconfigurationAsync)
    bench.advance(AUTOCONFIGURATION)
    first.StatelessAutoconfiguration()
    bench.held(second.StatelessAutoconfigurationAsync)
    bench.advance(AUTOCONFIGURATION)
    with pytest.raises(trellimondll.ConfigError) as caught:
        second.StatelessAutoconfiguration()
    (taken,) = first.IpStatelessGet()
    assert caught.value.getMessage() == "Duplicate address detected: " + taken
    assert list(second.IpStatelessGet()) == []


def test_without_a_router_autoconfiguration_fails_after_its_solicitations(bench, control):
    control.set_network("router", 0)
    ipv6 = bench.port(0).Layer3IPv6Set()
    bench.held(ipv6.StatelessAutoconfigurationAsync)
    bench.advance(SOLICITATION_TIMEOUT)
    with pytest.raises(trellimondll.RouterSolicitationFailed):
        ipv6.StatelessAutoconfiguration()
    assert list(ipv6.IpStatelessGet()) == [] and list(ipv6.GatewayAdvertisedGet()) == []


@pytest.mark.parametrize("method", ["NeighborDiscovery", "Resolve"])
def test_neighbour_discovery_finds_the_port_that_holds_the_address(bench, method):
    macs = random_macs(2, seed=4861)
    asker, holder = [bench.port(i, mac).Layer3IPv6Set() for i, mac in enumerate(macs)]
    holder.IpManualAdd("2001:db8::2:1")
    targets = {holder.IpLinkLocalGet(): macs[1], "2001:db8::2:1": macs[1], str(ROUTER): SERVICES_MAC}
    with bench.ticking(ROUND_TRIP):
        for target, mac in targets.items():
            assert getattr(asker, method)(target) == mac
        with pytest.raises(trellimondll.ConfigError):
            getattr(asker, method)("ff02::1")  # not unicast: refused at once
    with bench.ticking(RESOLUTION_TIMEOUT):
        with pytest.raises(trellimondll.AddressResolutionFailed):
            getattr(asker, method)("2001:db8::dead")
