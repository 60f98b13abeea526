"""A port's layer configurations against the virtual server, for the
binding's tests that decide the replies themselves: a test names the layer
commands it uses (they join the server's command set before the library
connects) and scripts their replies through the control channel, in place of
what the server's own model would answer."""

import re

from virtual_server import Connection, int64, lst, text

# The ids the scripted creating commands answer with.
PPP_ID = 7100
DHCPV4_ID = 7200
DHCPV6_ID = 7300
SESSION_ID = 7400

# The remote error of a refusal, as the server sends it.
def error(*type_names, message="refused"):
    return lst(text(*type_names), text(message))


def served_commands(virtual_server):
    with Connection(virtual_server.port) as raw:
        return [name.decode() for name in raw.call("RPC.Server.GetCommands")[1]]


def connect(root, virtual_server, control, *commands, absent=()):
    """A server connected after `commands` joined the virtual server's
    command set (and `absent` left it)."""
    names = [name for name in served_commands(virtual_server) if name not in absent]
    control.set_commands(*(names + list(commands)))
    return root.ServerAdd("127.0.0.1", virtual_server.port)


def answer(control, command, value=lst()):
    """Answers every `command` from now on with code 100 and `value`."""
    control.script(command, "value", value, 0)


def refuse(control, command, *type_names, message="refused"):
    control.script(command, "error", error(*type_names, message=message), 0)


def arguments(control, command):
    """The argument texts of the logged requests for `command`, in order."""
    return [args for _, _, name, args in control.requests() if name == command]


def receiver(control, command):
    """The receiver id text ("INT64[5]") of the first logged `command`."""
    return re.match(r"LIST\[([A-Z0-9]+\[[^\]]*\])", arguments(control, command)[0]).group(1)


# The layer commands whose replies these tests script.
LAYER_COMMANDS = (
    ["VLAN." + verb + value + index for verb in ("Get", "Set") for value in ("Id", "Priority", "DropEligible")
     for index in ("", "ByIndex")]
    + ["VLAN.GetProtocolIdByIndex", "VLAN.SetProtocolIdByIndex"]
    + ["PPPoE.Client." + c for c in ("SetServiceName", "Start", "Terminate", "GetStatus")]
    + ["PPP.CreateOnTopOfPPPoE", "PPP.PAP.SetConfig", "PPP.CHAP.SetSecret"]
    + ["PPP.IPv4CP." + c for c in ("GetLocalIPAddress", "SetLocalIPAddress", "GetRemoteIPAddress",
                                   "SetLocalIPAddressPeerProvided", "Open", "Close")]
    + ["PPP.IPv6CP." + c for c in ("GetLocalInterfaceId", "GetRemoteInterfaceId", "Open", "Close")]
    + ["IPv4." + c for c in ("SetIP", "GetIP", "SetNetmask", "GetNetmask", "SetGateway", "GetGateway", "ResolveIP",
                             "SendGratuitousARPRequest", "SendGratuitousARPReply")]
    + ["IPv6." + c for c in ("AddManualIP", "RemoveManualIP", "ClearManualIPs", "GetManualIPs", "GetStatelessIPs",
                             "GetDHCPIPs", "GetLinkLocalIP", "SetGateway", "GetGateway", "GetRouters",
                             "StatelessAutoconfiguration", "NeighborDiscovery", "Resolve", "SelectSourceAddress")]
    + ["DHCPv4." + c for c in ("Create", "Perform", "Release", "SetReleaseEnabled", "GetReleaseEnabled",
                               "SetRetransmissionPolicy", "GetRetransmissionPolicy", "SetInitialDiscoverTimeout",
                               "GetInitialDiscoverTimeout", "SetMaximumDiscoverRetries", "GetMaximumDiscoverRetries",
                               "SetInitialRequestTimeout", "GetInitialRequestTimeout", "SetMaximumRequestRetries",
                               "GetMaximumRequestRetries")]
    + ["DHCPv4.SessionInfo." + c for c in ("CreateSessionInfo", "GetCurrentStats", "GetDHCPOptions", "GetSiAddr",
                                           "GetGiAddr", "GetDHCPServerAddr", "GetLeaseTime", "GetTransactionID")]
    + ["DHCPv6." + c for c in ("Create", "Perform", "Release", "SetReleaseEnabled", "GetReleaseEnabled",
                               "SetRetransmissionPolicy", "GetRetransmissionPolicy")]
    + ["DHCPv6.%s%s%s" % (verb, stage, setting) for verb in ("Set", "Get")
       for stage in ("Solicit", "Request", "Confirm", "Renew", "Inform")
       for setting in ("InitialTimeout", "MaxTimeout", "MaxRetries", "MaxDuration")]
    + ["DHCPv6.SessionInfo.CreateSessionInfo", "DHCPv6.SessionInfo.GetCurrentStats"])


def stats(timestamp, counters):
    return lst(int64(timestamp), lst(text(*counters), int64(*counters.values())))


def script_stack(control):
    answer(control, "PPP.CreateOnTopOfPPPoE", int64(PPP_ID))
    answer(control, "DHCPv4.Create", int64(DHCPV4_ID))
    answer(control, "DHCPv6.Create", int64(DHCPV6_ID))
    answer(control, "DHCPv4.SessionInfo.CreateSessionInfo", int64(SESSION_ID))
    answer(control, "DHCPv6.SessionInfo.CreateSessionInfo", int64(SESSION_ID + 1))
    answer(control, "DHCPv4.SessionInfo.GetCurrentStats", stats(1000, {"Tx": 3, "Rx": 4}))
    answer(control, "DHCPv6.SessionInfo.GetCurrentStats", stats(1000, {"Tx": 5, "Rx": 6}))


class Stack:
    """Every kind of layer object on two ports of one server."""

    def __init__(self, server):
        self.server = server
        interface = server.InterfaceGetByName("trunk-1-1")
        self.port = interface.PortCreate()
        self.ethernet = self.port.Layer2EthIISet()
        self.vlan = self.port.Layer25VlanAdd()
        self.pppoe = self.port.Layer25PPPoEAdd()
        self.ppp = self.pppoe.PppGet()
        self.pap = self.ppp.AuthProtocolPapAdd()
        self.chap = self.ppp.AuthProtocolChapAdd()
        self.ipcp = self.ppp.NcpIpcpAdd()
        self.ipv6cp = self.ppp.NcpIpv6cpAdd()
        self.ipv4 = self.port.Layer3IPv4Set()
        self.dhcpv4 = self.ipv4.ProtocolDhcpGet()
        self.info4 = self.dhcpv4.DHCPv4SessionInfoGet()
        self.port6 = interface.PortCreate()
        self.port6.Layer2EthIISet()
        self.ipv6 = self.port6.Layer3IPv6Set()
        self.dhcpv6 = self.ipv6.ProtocolDhcpGet()
        self.info6 = self.dhcpv6.DHCPv6SessionInfoGet()
