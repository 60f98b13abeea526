"""Configure the layers of ports: Ethernet, a VLAN tag, IPv4 by DHCP and IPv6
by stateless autoconfiguration; then let the ports find each other.

    python3 examples/layers.py [HOST [PORT]]

HOST and PORT name the test server (127.0.0.1 and 9002 by default). A port
has one layer-3 configuration, IPv4 or IPv6, so the script creates two
pairs of ports on the first two test interfaces: on each interface one port
for IPv4 and one for IPv6, all of them with a MAC address of their own and
VLAN 100. The IPv4 ports ask the network's DHCP server for a lease, the IPv6
ports autoconfigure an address from the prefix their router advertises;
all four start at once and the script then collects the results. It prints
what each port got (addresses, netmask, gateway, the lease and who gave it,
the link-local address and the routers), then resolves each port's partner
on the other interface: by ARP for IPv4, by neighbour discovery for IPv6,
and the IPv4 gateway too.

The virtual test server (trellimond-virtual-server) puts a services host on
its switch: a DHCP server leasing 10.0.0.100 on with 10.0.0.1 as gateway,
and a router advertising 2001:db8::/64.
"""

import sys

import trellimondll

VLAN_ID = 100
VLAN_PRIORITY = 3
# interface index, layer 3 and MAC address of each port
PORTS = [(0, "IPv4", "02:00:00:00:04:01"), (1, "IPv4", "02:00:00:00:04:02"),
         (0, "IPv6", "02:00:00:00:06:01"), (1, "IPv6", "02:00:00:00:06:02")]
NANOSECONDS = 1000000000


def main(host="127.0.0.1", port=9002):
    root = trellimondll.Trellimond.InstanceGet()
    print("Trellimond API", root.APIVersionGet())
    server = root.ServerAdd(host, port)
    try:
        run(server)
    finally:
        root.ServerRemoveAll()


def run(server):
    info = server.ServiceInfoGet()
    print("Server %s:%d: %s %s, version %s" % (info.ConnectionHostGet(), info.ConnectionPortNumberGet(),
                                               info.TypeGet(), info.SeriesGet(), info.VersionGet()))
    names = list(server.InterfaceNamesGet())[:2]
    ports = [configure(server, names[index], family, mac) for index, family, mac in PORTS]

    # Both families at once: the background forms start the exchanges, the
    # blocking forms collect them.
    print("\nDHCP on the IPv4 ports, autoconfiguration on the IPv6 ports...")
    operations = [operation(port, family) for port, (_, family, _) in zip(ports, PORTS)]
    for background, _ in operations:
        background()
    for _, blocking in operations:
        blocking()

    for port, (index, family, _) in zip(ports, PORTS):
        show(port, names[index], family)

    print("\nResolved")
    ipv4 = [port.Layer3IPv4Get() for port in ports[:2]]
    ipv6 = [port.Layer3IPv6Get() for port in ports[2:]]
    resolve("IPv4", names[0], ipv4[1].IpGet(), ipv4[0].Resolve)
    resolve("IPv4", names[0], ipv4[0].GatewayGet(), ipv4[0].Resolve, "gateway")
    resolve("IPv6", names[0], ipv6[1].IpStatelessGet()[0], ipv6[0].NeighborDiscovery)
    resolve("IPv6", names[0], ipv6[1].IpLinkLocalGet(), ipv6[0].NeighborDiscovery, "link-local")


def configure(server, interface, family, mac):
    """A port on `interface` with its MAC address, one VLAN tag and an IPv4
    or IPv6 configuration."""
    port = server.PortCreate(interface)
    port.Layer2EthIISet().MacSet(mac)
    tag = port.Layer25VlanAdd()
    tag.IDSet(VLAN_ID)
    tag.PrioritySet(VLAN_PRIORITY)
    if family == "IPv4":
        port.Layer3IPv4Set()
    else:
        port.Layer3IPv6Set()
    return port


def operation(port, family):
    """The background and the blocking form of what gives the port its
    address: DHCP for IPv4, autoconfiguration for IPv6."""
    if family == "IPv4":
        dhcp = port.Layer3IPv4Get().ProtocolDhcpGet()
        return dhcp.PerformAsync, dhcp.Perform
    ipv6 = port.Layer3IPv6Get()
    return ipv6.StatelessAutoconfigurationAsync, ipv6.StatelessAutoconfiguration


def show(port, interface, family):
    tag = port.Layer25VlanGet()[0]
    print("\nPort on %s (%s)" % (interface, family))
    print("  MAC address      %s" % port.Layer2EthIIGet().MacGet())
    print("  VLAN             %d, priority %d, TPID 0x%04x" % (tag.IDGet(), tag.PriorityGet(), tag.ProtocolIDGet()))
    if family == "IPv4":
        ipv4 = port.Layer3IPv4Get()
        lease = ipv4.ProtocolDhcpGet().DHCPv4SessionInfoGet()
        print("  address          %s, netmask %s" % (ipv4.IpGet(), ipv4.NetmaskGet()))
        print("  gateway          %s" % ipv4.GatewayGet())
        print("  lease            %d s from DHCP server %s (transaction id 0x%08x)" % (
            lease.LeaseTimeGet() // NANOSECONDS, lease.DHCPServerAddrGet(), lease.TransactionIDGet()))
    else:
        ipv6 = port.Layer3IPv6Get()
        print("  link-local       %s" % ipv6.IpLinkLocalGet())
        print("  autoconfigured   %s" % ", ".join(ipv6.IpStatelessGet()))
        print("  routers          %s" % ", ".join(ipv6.GatewayAdvertisedGet()))


def resolve(family, interface, address, method, what=None):
    """Prints the MAC address that `method` (ARP or neighbour discovery of
    the port on `interface`) finds for `address`."""
    label = "%s (%s)" % (address, what) if what else address
    print("  %s from %s: %-34s is at %s" % (family, interface, label, method(address)))


if __name__ == "__main__":
    main(*(sys.argv[1:2] + [int(a) for a in sys.argv[2:3]]))
