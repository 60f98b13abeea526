"""The example scripts, each run as scripts/demo.sh runs them: a process of
its own against a virtual test server started with default options, through
the package of this build (the environment is passed on, sanitizer runtime
included). A script must finish cleanly and leave no object of the library
behind."""

import glob
import ipaddress
import os
import re
import subprocess
import sys

import pytest

import trellimondll
from pcap import read_pcap
from receive_bench import tshark_frames
from virtual_server import VirtualServer

EXAMPLES = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "..", "..", "..", "examples", "*.py")))
RUN_WAIT = 120  # seconds; the scripts wait a few seconds of real time themselves


def run_example(script, directory, *arguments):
    with VirtualServer() as server:
        run = subprocess.run([sys.executable, script, "127.0.0.1", str(server.port), *arguments],
                             capture_output=True, text=True, timeout=RUN_WAIT, env=os.environ, cwd=directory)
    assert run.returncode == 0, run.stderr
    assert run.stdout.strip(), run.stderr
    assert "Leaks detected" not in run.stderr, run.stderr
    return run.stdout


def counter_rows(output):
    """{label: (frames, bytes)} of the rows of a table of counters."""
    rows = re.findall(r"^  (\S.*?)\s+(\d+)\s+(\d+)\s+(?:\d+|-)\s+(?:\d+|-)$", output, re.MULTILINE)
    return [(label, int(frames), int(size)) for label, frames, size in rows]


def transmit_udp_keeps_count(output):
    # The stream has sent all its frames, which its frames share out, and
    # the receiving port has counted them on top of the server's own traffic.
    assert "Run-time status: Inactive (error status None, source None)" in output
    rows = counter_rows(output)
    stream = [(frames, size) for label, frames, size in rows if label == "stream sent"]
    frames = [(frames, size) for label, frames, size in rows if label.startswith("frame to")]
    unicast = [(frames, size) for label, frames, size in rows if label == "port received, unicast"]
    assert stream == [(2000, sum(size for _, size in frames))] and len(frames) == 2
    assert sum(count for count, _ in frames) == 2000
    assert len(unicast) == 2 and unicast[1][0] >= unicast[0][0] + 2000


def layers_report_what_the_network_gave(output):
    # Each port's addresses as ipaddress reads them; each resolution names
    # the MAC address of the port (or the services host) that holds the
    # address.
    holders = {"10.0.0.1": "02:00:00:fe:00:01"}
    for block in output.split("\nPort on ")[1:]:
        mac = re.search(r"MAC address\s+(\S+)", block).group(1)
        assert re.search(r"VLAN\s+100, priority 3, TPID 0x8100", block)
        if "(IPv4)" in block:
            address, netmask = re.search(r"address\s+(\S+), netmask (\S+)", block).groups()
            lease = ipaddress.ip_interface("%s/%s" % (address, netmask))
            assert lease.network == ipaddress.ip_network("10.0.0.0/24")
            assert lease.ip >= ipaddress.ip_address("10.0.0.100")
            assert re.search(r"gateway\s+10\.0\.0\.1\n", block)
            assert re.search(r"lease\s+3600 s from DHCP server 10\.0\.0\.1 \(transaction id 0x[0-9a-f]{8}\)", block)
            holders[address] = mac
        else:
            link_local, stateless = (ipaddress.ip_address(re.search(label + r"\s+(\S+)", block).group(1))
                                     for label in ("link-local", "autoconfigured"))
            octets = bytes.fromhex(mac.replace(":", ""))
            identifier = int.from_bytes(bytes([octets[0] ^ 2]) + octets[1:3] + b"\xff\xfe" + octets[3:], "big")
            assert link_local == ipaddress.ip_address(int(ipaddress.ip_address("fe80::")) | identifier)
            assert stateless == ipaddress.ip_address(int(ipaddress.ip_address("2001:db8::")) | identifier)
            assert re.search(r"routers\s+fe80::1\n", block)
            holders[str(link_local)] = holders[str(stateless)] = mac
    resolved = re.findall(r"^  IPv[46] from \S+: (\S+).*? is at (\S+)$", output, re.MULTILINE)
    assert len(resolved) == 4 and len(holders) == 7
    for address, mac in resolved:
        assert holders[address] == mac, address


def multicast_icmp_keeps_count(output):
    # The pinged port answered every request; the listener reported when
    # its start schedule joined and sent a done when its stop schedule left,
    # and the protocol counted the same.
    rows = re.findall(r"^  (echo [a-z ]+?)\s+(\d+)$", output, re.MULTILINE)
    counts = {label: int(count) for label, count in rows}
    assert counts == {"echo requests sent": 10, "echo replies received": 10, "echo requests received": 0,
                      "echo replies sent": 0}
    for side in ("listener", "protocol"):
        assert "%s: queries received 0, reports sent 1, dones sent 1, all sent 2" % side in output


def traffic_test_loses_nothing(output):
    # Every frame sent arrived, in sequence, one link delay later (and less
    # than a time stamp's unit more); the capture holds them all.
    report = dict(re.findall(r"^(\S.*?) {2,}(\S.*)$", output, re.MULTILINE))
    assert (report["Frames sent"], report["Frames received"]) == ("3000", "3000")
    assert report["Loss"] == "0 (0.000 %)"
    assert (report["Out of sequence"], report["Missing from sequence"]) == ("0", "0")
    latencies = [float(report["Latency " + name].split()[0]) for name in ("minimum", "average", "maximum")]
    assert 1.0 <= latencies[0] <= latencies[1] <= latencies[2] < 1.01
    assert float(report["Jitter"].split()[0]) < 0.01
    count, name = re.search(r"^Capture: (\d+) frames, \d+ bytes, saved to (\S+)$", output, re.MULTILINE).groups()
    _, _, records = read_pcap(open(name, "rb").read())
    assert int(count) == len(records) == 3000
    assert all(len(data) == 128 for *_, data in records)
    assert len(tshark_frames(name, "udp.dstport == 55000 && ip.src == 198.18.1.1")) == 3000
    # Plain UDP to tshark: no dissector claims the ports.
    assert tshark_frames(name, "udp && !data") == []


# What a script's output must show, beyond a clean run.
OUTPUT_CHECKS = {"transmit_udp.py": transmit_udp_keeps_count, "layers.py": layers_report_what_the_network_gave,
                 "multicast_icmp.py": multicast_icmp_keeps_count, "traffic_test.py": traffic_test_loses_nothing}


@pytest.mark.parametrize("script", EXAMPLES, ids=[os.path.basename(e) for e in EXAMPLES])
def test_example_runs_against_the_virtual_server(script, tmp_path):
    output = run_example(script, tmp_path)
    OUTPUT_CHECKS.get(os.path.basename(script), lambda _: None)(output)


def test_the_first_example_keeps_what_it_reports(tmp_path):
    script = next(e for e in EXAMPLES if e.endswith("port_counters.py"))
    output = run_example(script, tmp_path)
    # The dump stays where the script says it is, as large as it says.
    size, name = re.search(r"Packet dump of \S+: (\d+) bytes in (\S+)", output).groups()
    assert name == str(tmp_path / "port_counters.pcap")
    assert os.path.getsize(name) == int(size) > 24
    # Each history announces as many sample lines as it prints.
    lines = output.split("\n")
    announced = [i for i, line in enumerate(lines) if "history: the last" in line]
    assert announced
    for i in announced:
        count = int(re.search(r"the last (\d+) of (\d+)", lines[i]).group(1))
        following = lines[i + 1:i + 1 + count + 1]
        assert sum(1 for line in following if re.match(r"^    \d+ ns: \d+ frames$", line)) == count


def test_the_packages_first_script_works_as_written(tmp_path):
    # The literal block: the indented lines after "::".
    lines = []
    for line in trellimondll.__doc__.split("::\n\n", 1)[1].split("\n"):
        if line and not line.startswith("    "):
            break
        lines.append(line[4:])
    script = "\n".join(lines)
    with VirtualServer() as server:
        script = script.replace("9002", str(server.port))
        run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=RUN_WAIT,
                             env=os.environ, cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    assert "received:" in run.stdout
