"""A first script: connect to a test server, look at its interfaces, create
two ports, set their maximum frame size, let them count what arrives for a
few seconds, read their counters and histories, and record what one
interface sees into a pcap file.

    python3 examples/port_counters.py [HOST [PORT [PCAP]]]

HOST and PORT name the test server (127.0.0.1 and 9002 by default); the
packet dump is written to PCAP (port_counters.pcap in the current
directory by default) and left there to be opened with any pcap reader.
"""

import os
import sys
import time

import trellimondll

SECONDS = 3
SHOWN_SAMPLES = 3


def main(host="127.0.0.1", port=9002, pcap="port_counters.pcap"):
    root = trellimondll.Trellimond.InstanceGet()
    print("Trellimond API", root.APIVersionGet())
    server = root.ServerAdd(host, port)
    try:
        run(server, os.path.abspath(pcap))
    finally:
        root.ServerRemoveAll()


def run(server, pcap):
    info = server.ServiceInfoGet()
    print("Server %s:%d: %s %s, version %s" % (info.ConnectionHostGet(), info.ConnectionPortNumberGet(),
                                               info.TypeGet(), info.SeriesGet(), info.VersionGet()))
    print("\nPhysical interfaces:")
    for physical in server.PhysicalInterfacesGet():
        names = [interface.NameGet() for interface in physical.TrellimondInterfaceGet()]
        print("  %-10s %-8s %s  %s" % (physical.NameGet(), trellimondll.ConvertLinkStatusToString(
            physical.LinkStatusGet()), physical.MacAddressGet(), ", ".join(names)))

    names = list(server.InterfaceNamesGet())
    ports = [server.PortCreate(names[0]), server.PortCreate(names[1])]
    for port in ports:
        port.MDLSet(9000)
        print("\nPort on %s: MDL %d (at most %d)" % (port.InterfaceNameGet(), port.MDLGet(), port.MDLMaximumGet()))

    dump = server.PacketDumpCreate(names[0])
    dump.Start(pcap)

    server.PortsStart(ports_list(ports))
    print("\nCounting for %d s..." % SECONDS)
    time.sleep(SECONDS)
    server.PortsStop(ports_list(ports))
    dump.Stop()

    for port in ports:
        result = port.ResultGet()
        result.Refresh()
        print("\n%s after %d s:" % (port.InterfaceNameGet(), SECONDS))
        for label, counters in (("unicast", result.RxUnicastGet()), ("broadcast", result.RxBroadcastGet()),
                                ("all", result.RxAllGet())):
            print("  %-10s %8d frames %12d bytes" % (label, counters.PacketCountGet(), counters.ByteCountGet()))
        history = port.ResultHistoryGet()
        history.Refresh()
        samples = list(history.IntervalGet())
        shown = samples[-SHOWN_SAMPLES:]
        print("  history: the last %d of %d interval samples" % (len(shown), len(samples)))
        for sample in shown:
            print("    %d ns: %d frames" % (sample.TimestampGet(), sample.RxAllGet().PacketCountGet()))

    print("\nPacket dump of %s: %d bytes in %s" % (names[0], dump.FileSizeGet(), dump.FileNameGet()))
    print("(open it with any pcap reader, for example: tshark -r %s)" % dump.FileNameGet())


def ports_list(ports):
    result = trellimondll.TrellimondPortList()
    for port in ports:
        result.push_back(port)
    return result


if __name__ == "__main__":
    main(*(sys.argv[1:2] + [int(a) for a in sys.argv[2:3]] + sys.argv[3:4]))
