"""A first traffic test: send UDP frames from one port to another at a set
rate and judge what arrives.

    python3 examples/traffic_test.py [HOST [PORT [PCAP]]]

HOST and PORT name the test server (127.0.0.1 and 9002 by default); the
capture of the received frames is written to PCAP (traffic_test.pcap in
the current directory by default) and left there to be opened with any
pcap reader.

The script creates a port on each of the first two test interfaces, gives
each a MAC address and a static IPv4 address and resolves the receiver's
MAC address with ARP from the sender. The sender's stream sends UDP frames
(Ethernet II, IPv4 and UDP written here with struct) 1000 a second for
three seconds; each frame carries a sequence number and a time stamp. On
the receiving port a trigger counts the frames that match a BPF filter, a
latency receiver measures how long they took, an out-of-sequence detector
follows their sequence numbers and a capture keeps them. The script then
prints frames sent and received, the loss, the latency (minimum, average,
maximum) and jitter, and where the capture was saved.
"""

import os
import struct
import sys
import time

import trellimondll

SENDER_MAC, RECEIVER_MAC = "02:00:00:00:00:01", "02:00:00:00:00:02"
SENDER_IP, RECEIVER_IP, NETMASK = "198.18.1.1", "198.18.1.2", "255.255.255.0"
SOURCE_PORT, DESTINATION_PORT = 55001, 55000
FRAME_SIZE = 128  # bytes, the check sequence not counted
RATE = 1000  # frames a second
SECONDS = 3
STATUS_WAIT = 10  # s beyond the run's own time
# What the receivers judge: the stream's frames, none of the other traffic
# that reaches the port.
FILTER = "udp and src host %s and dst host %s and dst port %d" % (SENDER_IP, RECEIVER_IP, DESTINATION_PORT)


def udp_frame(destination_mac):
    """Ethernet II, IPv4 and UDP, padded with zeros to FRAME_SIZE bytes;
    lengths and checksums are left 0 for the server to fill in."""
    ethernet = mac_bytes(destination_mac) + mac_bytes(SENDER_MAC) + struct.pack("!H", 0x0800)
    ip = struct.pack("!BBHHHBBH4s4s", 0x45, 0, 0, 0, 0, 64, 17, 0, ip_bytes(SENDER_IP), ip_bytes(RECEIVER_IP))
    udp = struct.pack("!HHHH", SOURCE_PORT, DESTINATION_PORT, 0, 0)
    header = ethernet + ip + udp
    return header + bytes(FRAME_SIZE - len(header))


def mac_bytes(text):
    return bytes.fromhex(text.replace(":", ""))


def ip_bytes(text):
    return bytes(int(part) for part in text.split("."))


def main(host="127.0.0.1", port=9002, pcap="traffic_test.pcap"):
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
    names = list(server.InterfaceNamesGet())[:2]
    sender, receiver = ports = [server.PortCreate(name) for name in names]
    configurations = []
    for port, mac, ip in ((sender, SENDER_MAC, SENDER_IP), (receiver, RECEIVER_MAC, RECEIVER_IP)):
        port.Layer2EthIISet().MacSet(mac)
        ipv4 = port.Layer3IPv4Set()
        ipv4.IpSet(ip)
        ipv4.NetmaskSet(NETMASK)
        configurations.append(ipv4)
    server.PortsStart(port_list(ports))
    destination = configurations[0].ProtocolArp(RECEIVER_IP)
    print("\nSender   %s: %s, %s/%s" % (names[0], SENDER_MAC, SENDER_IP, NETMASK))
    print("Receiver %s: %s, %s/%s (ARP from the sender: %s)" % (names[1], RECEIVER_MAC, RECEIVER_IP, NETMASK,
                                                               destination))

    stream, frame = build_stream(sender, destination)
    receivers = Receivers(receiver, frame)
    print("Stream: %d frames of %d bytes, %d a second, each with a sequence number and a time stamp"
          % (stream.NumberOfFramesGet(), FRAME_SIZE, RATE))
    print("Receivers' filter: %s" % FILTER)

    stream.Start()
    print("Sending for %d s..." % SECONDS)
    wait_for_the_end(stream)
    receivers.capture.Stop()
    server.PortsStop(port_list(ports))
    receivers.report(stream, pcap)


def build_stream(port, destination):
    """The stream and its one frame: UDP towards `destination`, RATE frames
    a second for SECONDS, with both tags and the server's lengths and
    checksums."""
    stream = port.TxStreamAdd()
    stream.NumberOfFramesSet(RATE * SECONDS)
    stream.InterFrameGapSet(1000000000 // RATE)
    frame = stream.FrameAdd()
    frame.BytesSet(udp_frame(destination).hex())
    for enable in (frame.L3AutoLengthEnable, frame.L3AutoChecksumEnable, frame.L4AutoLengthEnable,
                   frame.L4AutoChecksumEnable):
        enable(True)
    frame.FrameTagSequenceGet().Enable(True)
    frame.FrameTagTimeGet().Enable(True)
    return stream, frame


class Receivers:
    """What the receiving port runs: a trigger, a latency receiver, an
    out-of-sequence detector and a capture, all with FILTER; the latter
    two read the frame's tags where the frame puts them."""

    def __init__(self, port, frame):
        self.trigger = port.RxTriggerBasicAdd()
        self.latency = port.RxLatencyBasicAdd()
        self.sequence = port.RxOutOfSequenceBasicAdd()
        self.capture = port.RxCaptureBasicAdd()
        for receiver in (self.trigger, self.latency, self.sequence, self.capture):
            receiver.FilterSet(FILTER)
        self.latency.FrameTagSet(frame.FrameTagTimeGet())
        self.sequence.FrameTagSet(frame.FrameTagSequenceGet())
        self.capture.Start()

    def report(self, stream, pcap):
        sent, counted, latency, sequence = results = [
            stream.ResultGet(), self.trigger.ResultGet(), self.latency.ResultGet(), self.sequence.ResultGet()]
        refresh(results)
        # A capture's own refresh brings its status and every frame it holds.
        captured = self.capture.ResultGet()
        captured.Refresh()
        frames_sent, received = sent.PacketCountGet(), counted.PacketCountGet()
        lost = frames_sent - received
        print()
        line("Frames sent", "%d" % frames_sent)
        line("Frames received", "%d" % received)
        line("Loss", "%d (%.3f %%)" % (lost, 100.0 * lost / frames_sent if frames_sent else 0.0))
        line("Out of sequence", "%d" % sequence.PacketCountOutOfSequenceGet())
        line("Missing from sequence", "%d" % sequence.PacketCountMissingGet())
        if latency.PacketCountValidGet():
            for label, value in (("minimum", latency.LatencyMinimumGet()), ("average", latency.LatencyAverageGet()),
                                 ("maximum", latency.LatencyMaximumGet())):
                line("Latency " + label, "%.3f us" % (value / 1000.0))
            line("Jitter", "%.3f us" % (latency.JitterGet() / 1000.0))
        else:
            print("Latency: no frame with a valid time stamp arrived")
        captured.PcapSave(pcap)
        print("\nCapture: %d frames, %d bytes, saved to %s" % (captured.PacketCountGet(), captured.ByteCountGet(),
                                                              captured.PcapLastFileNameGet()))


def line(label, value):
    print("%-22s %s" % (label, value))


def wait_for_the_end(stream):
    """Refreshes the stream's run-time status until it has sent its frames
    (or the run takes STATUS_WAIT longer than it should, when it is
    stopped)."""
    status = stream.StatusGet()
    deadline = time.monotonic() + SECONDS + STATUS_WAIT
    while True:
        time.sleep(0.25)
        status.Refresh()
        if status.StatusGet() != trellimondll.StreamRuntimeStatus_transmit_status_ACTIVE:
            return
        if time.monotonic() > deadline:
            stream.Stop()
            return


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
    main(*(sys.argv[1:2] + [int(a) for a in sys.argv[2:3]] + sys.argv[3:4]))
