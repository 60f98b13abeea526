"""Send a stream of UDP frames from one port to another, then read what
both sides counted.

    python3 examples/transmit_udp.py [HOST [PORT]]

HOST and PORT name the test server (127.0.0.1 and 9002 by default). The
script creates a port on each of the first two test interfaces and gives
the receiving one a MAC address. On the sending port it builds a stream of
two UDP frames towards that address, written here byte by byte (Ethernet
II, IPv4, UDP); each frame carries a sequence number and counts its IPv4
identification up, and the server fills in the lengths and checksums. The
stream sends 1000 frames a second for two seconds; the script then prints
the stream's and the frames' transmit counters and both ports' receive
counters.

The ports of the virtual test server (trellimond-virtual-server) also
receive traffic of their own, 1000 unicast and 10 broadcast frames a
second, which the ports count on top of what the stream sends.
"""

import struct
import sys
import time

import trellimondll

SENDER_MAC = "02:00:00:00:00:01"
RECEIVER_MAC = "02:00:00:00:00:02"
SENDER_IP, RECEIVER_IP = "192.0.2.1", "192.0.2.2"
FRAMES = [(5001, 90), (5002, 98)]  # UDP destination port and frame size
GAP = 1000000  # ns between two frames
COUNT = 2000
STATUS_WAIT = 10  # s beyond the run's own time


def udp_frame(destination_port, size):
    """Ethernet II, IPv4 and UDP from port 4000, padded with zeros to `size`
    bytes; lengths and checksums are left 0 for the server to fill in."""
    ethernet = bytes.fromhex(RECEIVER_MAC.replace(":", "") + SENDER_MAC.replace(":", "")) + struct.pack("!H", 0x0800)
    ip = struct.pack("!BBHHHBBH4s4s", 0x45, 0, 0, 0, 0, 64, 17, 0, address(SENDER_IP), address(RECEIVER_IP))
    udp = struct.pack("!HHHH", 4000, destination_port, 0, 0)
    header = ethernet + ip + udp
    return header + bytes(size - len(header))


def address(text):
    return bytes(int(part) for part in text.split("."))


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
    sender, receiver = ports = [server.PortCreate(name) for name in names]
    sender.Layer2EthIISet().MacSet(SENDER_MAC)
    receiver.Layer2EthIISet().MacSet(RECEIVER_MAC)

    stream = build_stream(sender)
    print("\nStream on %s towards %s (%s): %d frames, %d a second" % (
        names[0], RECEIVER_MAC, names[1], stream.NumberOfFramesGet(), 1000000000 // stream.InterFrameGapGet()))
    tag = stream.FrameGet()[0].FrameTagSequenceGet()
    print("Each frame: a sequence number (%s, %d bytes, %d from the end), an IPv4 identification counting up"
          % (tag.FormatStringGet(), tag.MetricsGet().LengthGet(), tag.PositionGet()))

    server.PortsStart(port_list(ports))
    stream.Start()
    print("Sending for %g s..." % (COUNT * GAP / 1e9))
    status = wait_for_the_end(stream)
    server.PortsStop(port_list(ports))
    print("Run-time status: %s (error status %s, source %s)" % (
        trellimondll.ConvertRuntimeTransmitStatus(status.StatusGet()),
        trellimondll.ConvertRuntimeTransmitErrorStatus(status.ErrorStatusGet()),
        trellimondll.ConvertRuntimeTransmitErrorSource(status.ErrorSourceGet())))
    print_counters(stream, names, ports)


def build_stream(port):
    stream = port.TxStreamAdd()
    stream.NumberOfFramesSet(COUNT)
    stream.InterFrameGapSet(GAP)
    for destination_port, size in FRAMES:
        frame = stream.FrameAdd()
        frame.BytesSet(udp_frame(destination_port, size).hex())
        for enable in (frame.L3AutoLengthEnable, frame.L3AutoChecksumEnable, frame.L4AutoLengthEnable,
                       frame.L4AutoChecksumEnable):
            enable(True)
        frame.FrameTagSequenceGet().Enable(True)
        identification = frame.ModifierFieldIncrementalAdd()
        identification.OffsetSet(18)  # the IPv4 identification, after 14 bytes of Ethernet header
        identification.LengthSet(2)
        identification.MinimumSet(0)
        identification.MaximumSet(65535)
        identification.StepSet(1)
    return stream


def wait_for_the_end(stream):
    """Refreshes the run-time status until the stream has sent its frames;
    returns the status."""
    status = stream.StatusGet()
    deadline = time.monotonic() + COUNT * GAP / 1e9 + STATUS_WAIT
    while True:
        time.sleep(0.25)
        status.Refresh()
        if status.StatusGet() != trellimondll.StreamRuntimeStatus_transmit_status_ACTIVE:
            return status
        if time.monotonic() > deadline:
            stream.Stop()
            status.Refresh()
            return status


def print_counters(stream, names, ports):
    frames = stream.FrameGet()
    refresh([stream.ResultGet()] + [frame.ResultGet() for frame in frames] + [port.ResultGet() for port in ports])
    print("\n%-34s %8s %10s %9s %8s" % ("", "frames", "bytes", "smallest", "largest"))
    for side, name, port in (("Sending", names[0], ports[0]), ("Receiving", names[1], ports[1])):
        print("%s side, %s" % (side, name))
        if port is ports[0]:
            row("  stream sent", stream.ResultGet())
            for (destination_port, _), frame in zip(FRAMES, frames):
                row("  frame to UDP port %d sent" % destination_port, frame.ResultGet())
        snapshot = port.ResultGet()
        for label, counters in (("unicast", snapshot.RxUnicastGet()), ("broadcast", snapshot.RxBroadcastGet()),
                                ("all", snapshot.RxAllGet())):
            row("  port received, " + label, counters)


def row(label, counters):
    count = counters.PacketCountGet()
    sizes = (counters.FramesizeMinimumGet(), counters.FramesizeMaximumGet()) if count else ("-", "-")
    print("%-34s %8d %10d %9s %8s" % (label, count, counters.ByteCountGet(), sizes[0], sizes[1]))


def refresh(results):
    batch = trellimondll.AbstractRefreshableResultList()
    for result in results:
        batch.push_back(result)
    trellimondll.Trellimond.InstanceGet().ResultsRefresh(batch)


def port_list(ports):
    result = trellimondll.TrellimondPortList()
    for port in ports:
        result.push_back(port)
    return result


if __name__ == "__main__":
    main(*(sys.argv[1:2] + [int(a) for a in sys.argv[2:3]]))
