"""Ping one port from another, then join and leave a multicast group on a
schedule, and print what both counted.

    python3 examples/multicast_icmp.py [HOST [PORT]]

HOST and PORT name the test server (127.0.0.1 and 9002 by default). The
script creates a port on each of the first two test interfaces, each with
an IPv6 configuration. The first port sends ten echo requests, a tenth of
a second apart, to the link-local address of the second one and prints
its echo counters. Then an MLD version 1 listener session of the first
port joins the group ff0e::db8:1 half a second after its start schedule
starts and leaves it a second later with its stop schedule; the script
prints the listener's and the MLD protocol's counters.

On the virtual test server (trellimond-virtual-server), the second port
answers every request, and a querier on the switch sends a general query
every 125 s, which members answer.
"""

import sys
import time

import trellimondll

NS = 1000000000  # per second
ECHO_COUNT = 10
ECHO_INTERVAL = NS // 10
GROUP = "ff0e::db8:1"
JOIN_WAIT, LEAVE_WAIT = NS // 2, 3 * NS // 2
SETTLE = 0.5  # s of real time beyond what the server needs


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
    pinging, pinged = [configure(server, name) for name in names]
    ping(pinging, pinged.IpLinkLocalGet())
    listen(pinging.ProtocolMldGet())


def configure(server, name):
    """A port on interface `name` with an IPv6 configuration."""
    port = server.InterfaceGetByName(name).PortCreate()
    port.Layer2EthIISet()
    return port.Layer3IPv6Set()


def ping(configuration, address):
    session = configuration.ProtocolIcmpGet().SessionAdd()
    session.RemoteAddressSet(address)
    session.EchoLoopIntervalSet(ECHO_INTERVAL)
    session.EchoLoopCountSet(ECHO_COUNT)
    print("\nPinging %s: %d requests, %g s apart (ICMP identifier %d)" % (
        session.RemoteAddressGet(), ECHO_COUNT, ECHO_INTERVAL / NS, session.IdentifierGet()))
    session.EchoLoopStart()
    time.sleep(ECHO_COUNT * ECHO_INTERVAL / NS + SETTLE)
    counters = session.SessionInfoGet()
    counters.Refresh()
    print("  echo requests sent      %d" % counters.TxEchoRequestsGet())
    print("  echo replies received   %d" % counters.RxEchoRepliesGet())
    print("  echo requests received  %d" % counters.RxEchoRequestsGet())
    print("  echo replies sent       %d" % counters.TxEchoRepliesGet())


def listen(mld):
    session = mld.SessionV1Add(GROUP)
    join = trellimondll.MLDv1StartListening(session)
    leave = trellimondll.MLDv1StopListening(session)
    join.InitialTimeToWaitSet(JOIN_WAIT)
    leave.InitialTimeToWaitSet(LEAVE_WAIT)
    print("\nListening to %s (MLD version %s) from %g s to %g s after the start" % (
        session.MulticastAddressGet(), trellimondll.MLDVersionToString(session.VersionGet()), JOIN_WAIT / NS,
        LEAVE_WAIT / NS))
    join.Start()
    leave.Start()
    time.sleep(LEAVE_WAIT / NS + SETTLE)
    counters = session.SessionInfoGet()
    protocol = mld.ProtocolInfoGet()
    trellimondll.Trellimond.InstanceGet().ResultsRefresh(result_list([counters, protocol]))
    print("  listener: queries received %d, reports sent %d, dones sent %d, all sent %d" % (
        counters.RxListenerQueriesGet(), counters.TxVersion1ListenerReportsGet(),
        counters.TxVersion1ListenerDonesGet(), counters.TxGet()))
    print("  protocol: queries received %d, reports sent %d, dones sent %d, all sent %d" % (
        protocol.RxListenerQueriesGet(), protocol.TxListenerReportsGet(), protocol.TxVersion1ListenerDonesGet(),
        protocol.TxGet()))
    # The schedules belong to the script; they leave the server with it.
    del join, leave


def result_list(results):
    batch = trellimondll.AbstractRefreshableResultList()
    for result in results:
        batch.push_back(result)
    return batch


if __name__ == "__main__":
    main(*(sys.argv[1:2] + [int(a) for a in sys.argv[2:3]]))
