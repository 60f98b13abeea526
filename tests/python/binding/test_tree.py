"""The object tree from Python: the root, servers, test and physical
interfaces, users, service information, the object bases and capabilities,
each run against the virtual test server; remote errors as Python classes;
and handles of destroyed objects, which raise instead of reaching freed
memory.

What the server reports is read back through a raw connection of the test
helpers (Python's own protocol code), not through the library under test."""

import socket
import time

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import address, logged as commands, raised
from virtual_server import Connection, int64, lst, text, wait_until

DEFAULT_TIMEOUT = 10_000_000_000
ONE_SECOND = 1_000_000_000


def addresses(objects):
    return [address(o) for o in objects]


def reported_interfaces(port):
    """The physical interfaces as the server reports them:
    [(type, link status, MAC, vendor, product, number of test interfaces)]."""
    with Connection(port) as raw:
        kind, records = raw.call("Server.GetInterfaces")
    assert kind == "LIST"
    result = []
    for _, fields in records:
        ids = fields[2][1]
        strings = [f[1][0].decode() for f in fields[3:8]]
        result.append((*strings, len(ids)))
    return result


def expected_names(reported):
    """Physical and test interface names as the library gives them: each kind
    numbered on its own, a trunk's test interfaces numbered from 1."""
    counters = {}
    names = []
    for kind, *_, count in reported:
        counters[kind] = counters.get(kind, 0) + 1
        physical = "%s-%d" % (kind, counters[kind])
        tests = ["%s-%d" % (physical, i) for i in range(1, count + 1)] if kind == "trunk" else [physical]
        names.append((physical, tests))
    return names


def served_commands(port):
    with Connection(port) as raw:
        return [c.decode() for c in raw.call("RPC.Server.GetCommands")[1]]


def destroyed_once(server, control):
    """Whether exactly one port destruction reached the server. It is sent
    without waiting for the reply: a later request on the same connection
    has arrived only after it."""
    T.TrellimondServer_TimestampGet(server)
    return commands(control).count("Port.Destroy") == 1


def closed_port():
    """A loopback port on which nothing listens."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


OVERLOAD_SERVER_ADD = (
    "Wrong number or type of arguments for overloaded function 'Trellimond_ServerAdd'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    API::Trellimond::ServerAdd(std::string const &,int,int64_t)\n"
    "    API::Trellimond::ServerAdd(std::string const &,int)\n"
    "    API::Trellimond::ServerAdd(std::string const &)\n")
OVERLOAD_HUB_ADD = (
    "Wrong number or type of arguments for overloaded function 'Trellimond_AssemblariumAdd'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    API::Trellimond::AssemblariumAdd(std::string const &,int,int64_t)\n"
    "    API::Trellimond::AssemblariumAdd(std::string const &,int)\n"
    "    API::Trellimond::AssemblariumAdd(std::string const &)\n")
OVERLOAD_PORT_CREATE = (
    "Wrong number or type of arguments for overloaded function 'TrellimondServer_PortCreate'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    API::TrellimondServer::PortCreate(std::string const &)\n"
    "    API::TrellimondServer::PortCreate(API::TrellimondInterface &)\n"
    "    API::TrellimondServer::PortCreate(API::PhysicalInterface &,int)\n")
OVERLOAD_DUMP_CREATE = (
    "Wrong number or type of arguments for overloaded function 'TrellimondServer_PacketDumpCreate'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    API::TrellimondServer::PacketDumpCreate(std::string const &)\n"
    "    API::TrellimondServer::PacketDumpCreate(API::TrellimondInterface &)\n")
OVERLOAD_DESCRIPTION = (
    "Wrong number or type of arguments for overloaded function 'AbstractObject_DescriptionGet'.\n"
    "  Possible C/C++ prototypes are:\n"
    "    API::AbstractObject::DescriptionGet(API::DescriptionFormat)\n"
    "    API::AbstractObject::DescriptionGet()\n")


def count_text(name, expected, got, overload=None):
    text_ = "%s expected at most %d arguments, got %d" % (name, expected, got)
    return text_ + "\nAdditional information:\n" + overload if overload else text_


PORT_LIST = "std::vector< API::TrellimondPort *,std::allocator< API::TrellimondPort * > > const &"


# --- Root -------------------------------------------------------------------------


def test_root_is_one_object_that_holds_its_servers_in_order(root, virtual_server, control):
    assert address(T.Trel()) == address(T.Trellimond_InstanceGet()) == address(root)
    assert T.Trellimond_APIVersionGet(root) == "2.21.0"
    assert T.Trellimond_ServerCount(root) == 0 and list(T.Trellimond_ServerGet(root)) == []
    first = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port)
    second = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port, DEFAULT_TIMEOUT)
    assert isinstance(first, trellimondll.TrellimondServer)
    assert T.Trellimond_ServerCount(root) == 2
    listed = T.Trellimond_ServerGet(root)
    assert addresses(listed) == [address(first), address(second)]
    assert T.AbstractObject_ParentGet(root) is None
    assert address(T.AbstractObject_ParentGet(first)) == address(root)

    T.Trellimond_ServerRemove(root, first)
    assert T.Trellimond_ServerCount(root) == 1
    # The list is a copy made at the call.
    assert len(listed) == 2
    # Removing again, or a server the root does not hold, changes nothing.
    assert T.Trellimond_ServerRemove(root, first) is None
    assert addresses(T.Trellimond_ServerGet(root)) == [address(second)]
    T.Trellimond_ServerRemoveAll(root)
    assert T.Trellimond_ServerCount(root) == 0
    # Its elements now stand for removed servers.
    assert type(raised(listed.__getitem__, 1)) is ReferenceError


def test_classes_call_the_functions(server, virtual_server):
    physical = server.PhysicalInterfacesGet()[0]
    interface = physical.TrellimondInterfaceGet()[0]
    port = interface.PortCreate()
    assert isinstance(port, trellimondll.TrellimondPort)
    assert interface.PortCountGet() == 1 and address(interface.PortGet()[0]) == address(port)
    assert interface.GetPhysicalInterface().NameGet() == physical.NameGet() == "trunk-1"
    info = physical.GetTrellimondServer().ServiceInfoGet()
    assert info.ConnectionPortNumberGet() == virtual_server.port
    assert info.VersionGet() == info.VersionGet()
    assert server.DescriptionGet() == server.DescriptionGet(trellimondll.DescriptionFormat_PlainText)
    assert address(port.ParentGet()) == address(interface)
    server.PortDestroy(port)
    assert interface.PortCountGet() == 0


def test_server_add_connects_within_the_timeout_and_reports_failures(root):
    port = closed_port()
    for arguments in ((port,), (port, ONE_SECOND)):
        error = raised(T.Trellimond_ServerAdd, root, "127.0.0.1", *arguments)
        assert type(error) is trellimondll.TrellimondServerUnreachable
        assert error.getMessage().endswith("127.0.0.1:%d" % port)
    error = raised(T.Trellimond_AssemblariumAdd, root, "127.0.0.1", port, ONE_SECOND)
    assert type(error) is trellimondll.AssemblariumUnreachable
    assert T.Trellimond_ServerCount(root) == 0
    assert list(T.Trellimond_AssemblariumGet(root)) == []


@pytest.mark.parametrize("function,overload", [("Trellimond_ServerAdd", OVERLOAD_SERVER_ADD),
                                               ("Trellimond_AssemblariumAdd", OVERLOAD_HUB_ADD)])
def test_add_forms_refuse_what_fits_none(root, function, overload):
    add = getattr(T, function)
    cases = [
        ((), overload),
        ((root,), overload),
        ((root, "h", "9002"), overload),
        ((root, "h", 2**31), overload),
        ((root, "h", 1, 2**63), overload),
        ((root, b"h"), overload),
        ((root, "h", 1, 2, 3), count_text(function, 4, 5, overload)),
    ]
    for arguments, message in cases:
        error = raised(add, *arguments)
        assert type(error) is TypeError and str(error) == message, arguments


def test_root_list_arguments_take_wrapped_lists_only(root, server, control):
    port = T.TrellimondServer_PortCreate(server, "trunk-1-1")
    for function in ("Trellimond_PortsStart", "Trellimond_PortsStop"):
        error = raised(getattr(T, function), root, [port])
        assert type(error) is TypeError
        assert str(error) == "in method '%s', argument 2 of type '%s'" % (function, PORT_LIST)
        error = raised(getattr(T, function), root, None)
        assert type(error) is ValueError
        assert str(error) == "invalid null reference in method '%s', argument 2 of type '%s'" % (function, PORT_LIST)
    for function, type_ in (("Trellimond_ServerRemove", "API::TrellimondServer &"),
                            ("Trellimond_AssemblariumRemove", "API::Assemblarium &")):
        error = raised(getattr(T, function), root, None)
        assert type(error) is ValueError
        assert str(error) == "invalid null reference in method '%s', argument 2 of type '%s'" % (function, type_)
        error = raised(getattr(T, function), root, port)
        assert type(error) is TypeError
        assert str(error) == "in method '%s', argument 2 of type '%s'" % (function, type_)
    assert "Server.StartPorts" not in commands(control)


def test_root_starts_and_stops_ports_per_server(root, virtual_server, server, control):
    other = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port)
    ports = [T.TrellimondServer_PortCreate(server, "trunk-1-1"), T.TrellimondServer_PortCreate(other, "nontrunk-1"),
             T.TrellimondServer_PortCreate(server, "usb-1")]
    control.clear_requests()
    T.Trellimond_PortsStart(root, trellimondll.TrellimondPortList())
    assert commands(control) == []
    selection = trellimondll.TrellimondPortList()
    for port in ports:
        selection.append(port)
    T.Trellimond_PortsStart(root, selection)
    T.Trellimond_PortsStop(root, selection)
    assert sorted(commands(control)) == ["Server.StartPorts"] * 2 + ["Server.StopPorts"] * 2
    control.clear_requests()
    T.Trellimond_PortsStartAll(root)
    T.Trellimond_PortsStopAll(root)
    assert commands(control) == ["Server.StartPorts"] * 2 + ["Server.StopPorts"] * 2


def test_root_schedule_groups_agents_and_results(root):
    groups = [T.Trellimond_ScheduleGroupCreate(root), T.Trellimond_ScheduleGroupCreate(root)]
    assert addresses(T.Trellimond_ScheduleGroupGet(root))[-2:] == addresses(groups)
    before = time.time_ns()
    start = T.Trellimond_WandernodesStart(root, trellimondll.WandernodeList())
    assert before <= start <= time.time_ns()
    assert T.Trellimond_WandernodesPrepare(root, trellimondll.WandernodeList()) is None
    assert T.Trellimond_ResultsRefresh(root, trellimondll.AbstractRefreshableResultList()) is None
    assert T.Trellimond_SchedulesStart(root, trellimondll.ScheduleList()) is None


# --- Servers ----------------------------------------------------------------------


def test_server_interfaces_follow_the_servers_report(server, virtual_server):
    reported = reported_interfaces(virtual_server.port)
    names = expected_names(reported)
    physicals = list(T.TrellimondServer_PhysicalInterfacesGet(server))
    assert [T.PhysicalInterface_NameGet(p) for p in physicals] == [n for n, _ in names]
    assert list(T.TrellimondServer_InterfaceNamesGet(server)) == [t for _, tests in names for t in tests]

    kinds = {"trunk": T.PhysicalInterfaceType_Trunk, "nontrunk": T.PhysicalInterfaceType_NonTrunk,
             "usb": T.PhysicalInterfaceType_NonTrunkUSB}
    for value in (0, 1, 2, 7):
        expected = [address(p) for p, r in zip(physicals, reported) if kinds[r[0]] == value]
        assert addresses(T.TrellimondServer_PhysicalInterfacesGetByType(server, value)) == expected

    for name in [t for _, tests in names for t in tests]:
        interface = T.TrellimondServer_InterfaceGetByName(server, name)
        assert T.TrellimondInterface_NameGet(interface) == name
    error = raised(T.TrellimondServer_InterfaceGetByName, server, "nowhere-1")
    assert type(error) is trellimondll.ConfigError
    assert error.getMessage() == "Trellimond interface not found: nowhere-1"


def test_server_creates_ports_in_every_form(server, control):
    physicals = {T.PhysicalInterface_NameGet(p): p for p in T.TrellimondServer_PhysicalInterfacesGet(server)}
    on = {}
    on["trunk-1-2"] = T.TrellimondServer_PortCreate(server, "trunk-1-2")
    on["trunk-1-3"] = T.TrellimondServer_PortCreate(server, physicals["trunk-1"], 3)
    on["nontrunk-1"] = T.TrellimondServer_PortCreate(server, physicals["nontrunk-1"], 99)
    usb = T.TrellimondServer_InterfaceGetByName(server, "usb-1")
    on["usb-1"] = T.TrellimondServer_PortCreate(server, usb)
    for name, port in on.items():
        interface = T.TrellimondServer_InterfaceGetByName(server, name)
        assert addresses(T.TrellimondInterface_PortGet(interface)) == [address(port)], name
    assert sorted(addresses(T.TrellimondServer_PortGet(server))) == sorted(addresses(on.values()))
    assert commands(control).count("Port.Create") == 4

    error = raised(T.TrellimondServer_PortCreate, server, "trunk-9-1")
    assert type(error) is trellimondll.ConfigError
    assert error.getMessage() == "Trellimond interface not found: trunk-9-1"
    error = raised(T.TrellimondServer_PortCreate, server, physicals["trunk-1"], 9)
    assert error.getMessage() == "Trellimond interface not found: trunk-1-9"

    T.TrellimondServer_PortDestroy(server, on["trunk-1-2"])
    assert address(on["trunk-1-2"]) not in addresses(T.TrellimondServer_PortGet(server))
    assert destroyed_once(server, control)
    assert T.TrellimondServer_PortDestroy(server, on["trunk-1-2"]) is None
    assert destroyed_once(server, control)


@pytest.mark.parametrize("function,overload,longest", [("TrellimondServer_PortCreate", OVERLOAD_PORT_CREATE, 3),
                                                       ("TrellimondServer_PacketDumpCreate", OVERLOAD_DUMP_CREATE, 2)])
def test_server_creators_refuse_what_fits_no_form(server, control, function, overload, longest):
    create = getattr(T, function)
    cases = [((server,), overload), ((server, None), overload), ((server, 5), overload),
             ((server, b"trunk-1-1"), overload), ((server, server), overload),
             ((server, "a", "b", "c")[:longest + 1], count_text(function, longest, longest + 1, overload))]
    for arguments, message in cases:
        error = raised(create, *arguments)
        assert type(error) is TypeError and str(error) == message, arguments
    assert "Port.Create" not in commands(control) and "PacketDump.Create" not in commands(control)


def test_server_packet_dumps_by_name_and_interface(server, control):
    interface = T.TrellimondServer_InterfaceGetByName(server, "trunk-1-4")
    first = T.TrellimondServer_PacketDumpCreate(server, "trunk-1-4")
    second = T.TrellimondServer_PacketDumpCreate(server, interface)
    assert isinstance(first, trellimondll.PacketDump)
    assert commands(control).count("PacketDump.Create") == 2
    T.TrellimondServer_PacketDumpDestroy(server, first)
    T.TrellimondInterface_PacketDumpDestroy(interface, second)
    # The destruction is sent without waiting for its reply.
    assert wait_until(lambda: commands(control).count("PacketDump.Destroy") == 2)
    assert T.TrellimondServer_PacketDumpDestroy(server, first) is None
    assert T.TrellimondInterface_PacketDumpDestroy(interface, second) is None
    T.TrellimondServer_TimestampGet(server)
    assert commands(control).count("PacketDump.Destroy") == 2


def test_server_clock_users_and_update(server, control, virtual_server):
    now = control.advance(1234)
    assert T.TrellimondServer_TimestampGet(server) == now

    interface = T.TrellimondServer_InterfaceGetByName(server, "nontrunk-1")
    T.TrellimondInterface_PortCreate(interface)
    users = T.TrellimondServer_UsersGet(server)
    assert len(users) == 1
    # Each listing replaces the users of the one before.
    earlier = users[0]
    user = T.TrellimondServer_UsersGet(server)[0]
    assert type(raised(T.User_NameGet, earlier)) is ReferenceError
    assert "@" in T.User_NameGet(user)
    assert address(T.User_InterfaceGet(user)) == address(interface)

    # The user keeps what it was listed with after the connection is lost.
    control.script("Server.GetCurrentTimestamp", "drop")
    assert type(raised(T.TrellimondServer_TimestampGet, server)) is trellimondll.TrellimondServerUnreachable
    assert "@" in T.User_NameGet(user)
    assert address(T.User_InterfaceGet(user)) == address(interface)


def test_update_replaces_what_the_server_reports(server, control, virtual_server):
    with Connection(virtual_server.port) as raw:
        _, records = raw.call("Server.GetInterfaces")
    physicals = list(T.TrellimondServer_PhysicalInterfacesGet(server))
    trunk = physicals[0]
    assert T.PhysicalInterface_TypeGet(trunk) == T.PhysicalInterfaceType_Trunk
    # The trunk now reports another letter case and an unknown link status,
    # and a second non-trunk interface appears.
    fields = list(records[0][1])
    fields[3] = text("Trunk")
    fields[4] = text("Flapping")
    fields[7] = text("Replacement Adapter")
    changed = [lst(*fields)] + list(records[1:])
    extra = list(records[1][1])
    extra[1] = int64(77)
    extra[2] = int64(78)
    extra[5] = text("02:00:00:00:00:77")
    changed.append(lst(*extra))
    control.script("Server.GetInterfaces", "value", lst(*changed))
    T.TrellimondServer_Update(server)

    assert T.PhysicalInterface_ProductNameGet(trunk) == "Replacement Adapter"
    assert T.PhysicalInterface_NameGet(trunk) == "trunk-1"
    assert T.PhysicalInterface_TypeGet(trunk) == T.PhysicalInterfaceType_Trunk
    error = raised(T.PhysicalInterface_LinkTypeGet, trunk)
    assert type(error) is trellimondll.ConfigError
    assert error.getMessage().endswith("Invalid InterfaceType: Trunk")
    error = raised(T.PhysicalInterface_LinkStatusGet, trunk)
    assert type(error) is trellimondll.ConfigError
    assert error.getMessage().endswith("LinkStatus: Flapping")
    assert T.PhysicalInterface_TrellimondInterfaceCountGet(trunk) == 4

    after = list(T.TrellimondServer_PhysicalInterfacesGet(server))
    assert addresses(after[:len(physicals)]) == addresses(physicals)
    assert [T.PhysicalInterface_NameGet(p) for p in after[len(physicals):]] == ["nontrunk-2"]
    assert T.PhysicalInterface_IdGet(after[-1]) == len(physicals)
    assert "nontrunk-2" in list(T.TrellimondServer_InterfaceNamesGet(server))


def test_server_refreshes_all_its_results_in_batches(server, control):
    control.clear_requests()
    T.TrellimondServer_ResultsRefreshAll(server)
    assert commands(control) == []
    ports = [T.TrellimondServer_PortCreate(server, name) for name in ("trunk-1-1", "trunk-1-2", "usb-1")]
    for port in ports[:2]:
        T.TrellimondPort_ResultGet(port)
    control.clear_requests()
    T.TrellimondServer_ResultsRefreshAll(server)
    assert commands(control) == ["Port.GetCounters/Batch"]


# --- Service information ----------------------------------------------------------


def test_service_information_is_fetched_once(server, control):
    info = T.TrellimondServer_ServiceInfoGet(server)
    assert isinstance(info, trellimondll.TrellimondServerServiceInfo)
    with Connection(control_port(control)) as raw:
        version = raw.call("Server.GetVersion")[1][0].decode()
        machine = raw.call("Server.GetMachineId")[1][0].decode()
        service = raw.call("Server.GetServiceID")[1][0].decode()
    control.clear_requests()
    control.script("Server.GetVersion", "error",
                   lst(text("DomainError", "ConfigError", "InvalidConfig"), text("later")))
    error = raised(T.ServiceInfo_VersionGet, info)
    assert type(error) is trellimondll.ConfigError
    # Nothing was kept from the failure: the next call asks again, and the
    # one after that does not.
    assert T.ServiceInfo_VersionGet(info) == version
    assert T.ServiceInfo_VersionGet(info) == version
    assert commands(control).count("Server.GetVersion") == 2
    assert T.ServiceInfo_MachineIDGet(info) == machine
    assert T.ServiceInfo_ServiceIDGet(info) == service
    assert T.ServiceInfo_TypeGet(info) and T.ServiceInfo_SeriesGet(info)


def control_port(control):
    return control.sock.getpeername()[1]


@pytest.mark.parametrize("host", ["127.0.0.1", "localhost"])
def test_connection_record_of_the_service_information(root, virtual_server, control, host):
    server = T.Trellimond_ServerAdd(root, host, virtual_server.port)
    info = T.TrellimondServer_ServiceInfoGet(server)
    assert T.TrellimondServerServiceInfo_ConnectionHostGet(info) == host
    ip = socket.getaddrinfo(host, None, socket.AF_INET)[0][4][0]
    assert T.TrellimondServerServiceInfo_ConnectionIPAddressGet(info) == ip
    assert list(T.TrellimondServerServiceInfo_ManagementIPAddressGet(info)) == [ip]
    assert T.TrellimondServerServiceInfo_ConnectionPortNumberGet(info) == virtual_server.port
    assert address(T.AbstractObject_ParentGet(info)) == address(server)


# --- Test interfaces --------------------------------------------------------------


def test_interfaces_hold_their_ports_in_creation_order(server, control):
    for physical in T.TrellimondServer_PhysicalInterfacesGet(server):
        interfaces = list(T.PhysicalInterface_TrellimondInterfaceGet(physical))
        assert T.PhysicalInterface_TrellimondInterfaceCountGet(physical) == len(interfaces)
        name = T.PhysicalInterface_NameGet(physical)
        trunk = T.PhysicalInterface_TypeGet(physical) == T.PhysicalInterfaceType_Trunk
        for index, interface in enumerate(interfaces, start=1):
            assert T.TrellimondInterface_PortIdGet(interface) == (index if trunk else 0)
            assert T.TrellimondInterface_NameGet(interface) == ("%s-%d" % (name, index) if trunk else name)
            assert address(T.TrellimondInterface_GetPhysicalInterface(interface)) == address(physical)
            assert address(T.AbstractObject_ParentGet(interface)) == address(physical)

    interface = T.TrellimondServer_InterfaceGetByName(server, "trunk-1-1")
    assert T.TrellimondInterface_PortCountGet(interface) == 0
    assert list(T.TrellimondInterface_PortGet(interface)) == []
    first = T.TrellimondInterface_PortCreate(interface)
    second = T.TrellimondInterface_PortCreate(interface)
    assert T.TrellimondInterface_PortCountGet(interface) == 2
    before = T.TrellimondInterface_PortGet(interface)
    assert addresses(before) == [address(first), address(second)]

    # A port of another interface is not this interface's to destroy.
    elsewhere = T.TrellimondServer_PortCreate(server, "trunk-1-2")
    T.TrellimondInterface_PortDestroy(interface, elsewhere)
    assert addresses(T.TrellimondServer_PortGet(server))[-1] == address(elsewhere)

    T.TrellimondInterface_PortDestroy(interface, first)
    assert addresses(T.TrellimondInterface_PortGet(interface)) == [address(second)]
    assert T.TrellimondInterface_PortDestroy(interface, first) is None
    assert T.TrellimondInterface_PortCountGet(interface) == 1
    assert len(before) == 2
    assert destroyed_once(server, control)


def test_interface_argument_errors(server):
    interface = T.TrellimondServer_InterfaceGetByName(server, "trunk-1-1")
    cases = [
        (T.TrellimondInterface_PortDestroy, (interface, None), ValueError,
         "invalid null reference in method 'TrellimondInterface_PortDestroy', "
         "argument 2 of type 'API::TrellimondPort &'"),
        (T.TrellimondInterface_PortDestroy, (interface, interface), TypeError,
         "in method 'TrellimondInterface_PortDestroy', argument 2 of type 'API::TrellimondPort &'"),
        (T.TrellimondInterface_PacketDumpDestroy, (interface, None), ValueError,
         "invalid null reference in method 'TrellimondInterface_PacketDumpDestroy', "
         "argument 2 of type 'API::PacketDump &'"),
        (T.TrellimondInterface_PortDestroy, (server, interface), TypeError,
         "in method 'TrellimondInterface_PortDestroy', argument 1 of type 'API::TrellimondInterface *'"),
        (T.TrellimondInterface_NameGet, (server,), TypeError,
         "in method 'TrellimondInterface_NameGet', argument 1 of type 'API::TrellimondInterface const *'"),
        (T.TrellimondInterface_PortDestroy, (interface,), TypeError,
         "TrellimondInterface_PortDestroy expected 2 arguments, got 1"),
    ]
    for function, arguments, kind, message in cases:
        error = raised(function, *arguments)
        assert type(error) is kind and str(error) == message, message


def test_interface_speed_and_switch_id(root, virtual_server, control):
    control.script("Interface.GetSpeed", "value", int64(123456789), 0)
    control.script("Interface.GetSwitchId", "value", int64(0x1_FFFF_FFFB), 0)
    served = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port)
    interface = T.TrellimondServer_InterfaceGetByName(served, "trunk-1-1")
    assert T.TrellimondInterface_SpeedGet(interface) == 123456789
    assert T.TrellimondInterface_SwitchIdGet(interface) == -5

    # A server without the two commands: the defaults, without a request.
    control.set_commands(*[c for c in served_commands(virtual_server.port)
                           if c not in ("Interface.GetSpeed", "Interface.GetSwitchId", "PacketDump.Create")])
    older = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port)
    interface = T.TrellimondServer_InterfaceGetByName(older, "trunk-1-1")
    control.clear_requests()
    assert T.TrellimondInterface_SpeedGet(interface) == 1000000000
    assert T.TrellimondInterface_SwitchIdGet(interface) == 1
    assert commands(control) == []
    error = raised(T.TrellimondInterface_PacketDumpCreate, interface)
    assert type(error) is trellimondll.UnsupportedFeature
    assert error.getMessage() == "Feature not supported by Trellimond server: PacketDump"
    assert commands(control) == []


# --- Physical interfaces ----------------------------------------------------------


def test_physical_interfaces_report_what_the_server_said(server, virtual_server):
    reported = reported_interfaces(virtual_server.port)
    physicals = list(T.TrellimondServer_PhysicalInterfacesGet(server))
    assert len(physicals) == len(reported)
    kinds = {"trunk": (0, 0), "nontrunk": (1, 0), "usb": (2, 1)}
    statuses = {"offline": 0, "online": 1, "unplugged": 2, "unknown": 3}
    for index, (physical, (kind, status, mac, vendor, product, count)) in enumerate(zip(physicals, reported)):
        assert T.PhysicalInterface_IdGet(physical) == index
        assert (T.PhysicalInterface_TypeGet(physical), T.PhysicalInterface_LinkTypeGet(physical)) == kinds[kind]
        assert T.PhysicalInterface_LinkStatusGet(physical) == statuses[status.lower()]
        assert T.PhysicalInterface_MacAddressGet(physical) == mac
        assert T.PhysicalInterface_VendorNameGet(physical) == vendor
        assert T.PhysicalInterface_ProductNameGet(physical) == product
        assert T.PhysicalInterface_TrellimondInterfaceCountGet(physical) == count
        assert address(T.PhysicalInterface_GetTrellimondServer(physical)) == address(server)
    for function, receiver in (("PhysicalInterface_NameGet", "API::PhysicalInterface const *"),
                               ("PhysicalInterface_GetTrellimondServer", "API::PhysicalInterface *")):
        error = raised(getattr(T, function), server)
        assert str(error) == "in method '%s', argument 1 of type '%s'" % (function, receiver)


# --- Bases and capabilities -------------------------------------------------------


def test_parent_description_and_refresh(server):
    port = T.TrellimondServer_PortCreate(server, "trunk-1-1")
    parent = T.AbstractObject_ParentGet(port)
    assert type(parent) is trellimondll.AbstractObject
    interface = T.TrellimondServer_InterfaceGetByName(server, "trunk-1-1")
    assert address(parent) == address(interface)
    # Typed as the base: the interface's own functions refuse it.
    error = raised(T.TrellimondInterface_NameGet, parent)
    assert type(error) is TypeError
    assert T.AbstractObject_DescriptionGet(parent).startswith("TrellimondInterface")

    text_ = T.AbstractObject_DescriptionGet(server)
    assert T.AbstractObject_DescriptionGet(server, 0) == text_
    assert T.AbstractObject_DescriptionGet(server, 5).startswith("TrellimondServer")
    for name in T.TrellimondServer_InterfaceNamesGet(server):
        assert name in text_
    for arguments, message in [((server, "0"), OVERLOAD_DESCRIPTION), ((), OVERLOAD_DESCRIPTION),
                               ((server, 0, 0), count_text("AbstractObject_DescriptionGet", 2, 3,
                                                           OVERLOAD_DESCRIPTION))]:
        error = raised(T.AbstractObject_DescriptionGet, *arguments)
        assert type(error) is TypeError and str(error) == message
    assert T.AbstractObject_Refresh(server) is None


def test_capabilities_and_their_values(server):
    port = T.TrellimondServer_PortCreate(server, "trunk-1-1")
    ipv4 = T.TrellimondPort_CapabilityGetByName(port, "IPv4")
    assert isinstance(ipv4, trellimondll.Capability)
    assert T.Capability_NameGet(ipv4) == "IPv4"
    assert isinstance(T.Capability_CapabilityDescriptionGet(ipv4), str)
    assert T.Capability_VersionAddedGet(ipv4).count(".") == 2
    value = T.Capability_ValueGet(ipv4)
    assert address(T.AbstractObject_ParentGet(value)) == address(ipv4)
    assert T.CapabilityValue_TypeGet(value) == T.CapabilityValue_Type_BOOLEAN
    assert T.CapabilityValue_BooleanGet(value) is True
    assert T.CapabilityValue_IntegerGet(value) == 1
    error = raised(T.CapabilityValue_StringGet, value)
    assert type(error) is trellimondll.TechnicalError
    assert "BadCastException" in error.getMessage()

    stacking = T.Capability_ValueGet(T.TrellimondPort_CapabilityGetByName(port, "Vlan.Stacking"))
    assert T.CapabilityValue_TypeGet(stacking) == T.CapabilityValue_Type_INTEGER
    assert T.CapabilityValue_IntegerGet(stacking) >= 0
    assert type(raised(T.CapabilityValue_BooleanGet, stacking)) is trellimondll.TechnicalError

    assert T.__lshift__(None, 0) is NotImplemented
    assert T.__lshift__(None) is NotImplemented


def test_tree_owned_capabilities_and_results_are_not_destroyed_from_python(server, control):
    port = T.TrellimondServer_PortCreate(server, "trunk-1-1")
    capability = T.TrellimondPort_CapabilityGetByName(port, "IPv4")
    snapshot = T.TrellimondPort_ResultGet(port)
    for function, obj, type_ in ((T.delete_Capability, capability, "API::Capability *"),
                                 (T.delete_AbstractRefreshableResult, snapshot, "API::AbstractRefreshableResult *")):
        # Also when the script claims ownership of the object.
        for claim in (False, True):
            obj.this.own(claim)
            error = raised(function, obj)
            assert type(error) is RuntimeError
            assert str(error) == ("in method '%s', cannot release ownership as memory is not owned for argument 1 "
                                  "of type '%s'" % (function.__name__, type_))
            assert obj.this.own() is False
    # Both still work.
    assert T.Capability_NameGet(capability) == "IPv4"
    T.AbstractObject_Refresh(snapshot)
    assert "Port.GetCounters" in commands(control)


# --- Remote errors ----------------------------------------------------------------

# Remote error names, most general first, the class they arrive as and the
# message composed for the info "boom 7".
REMOTE_ERRORS = [
    (["TechnicalError"], "TechnicalError", "Technical error: boom 7"),
    (["DomainError"], "DomainError", "Domain error: boom 7"),
    (["DomainError", "ConfigError"], "ConfigError", "Config error: boom 7"),
    (["DomainError", "InitializationError"], "InitializationError", "Initialization error: boom 7"),
    (["DomainError", "InProgressError"], "InProgressError", "In Progress error: boom 7"),
    (["DomainError", "InitializationError", "AddressResolutionFailed"], "AddressResolutionFailed",
     "Address resolution failed: boom 7"),
    (["DomainError", "InitializationError", "DHCPFailed"], "DHCPFailed", "DHCP failed: boom 7"),
    (["DomainError", "InitializationError", "RouterRequired"], "RouterRequired",
     "A router is required to reach boom 7"),
    (["DomainError", "InitializationError", "RouterSolicitationFailed"], "RouterSolicitationFailed",
     "Router solicitation failed. Info: boom 7"),
    (["DomainError", "InitializationError", "TCPAlreadyConnected"], "TCPAlreadyConnected",
     "TCP connection already exists. Info: boom 7"),
    (["DomainError", "InitializationError", "TCPConnectionRefused"], "TCPConnectionRefused",
     "TCP connection refused. Info: boom 7"),
    (["DomainError", "InitializationError", "TCPConnectionTimout"], "TCPConnectionTimout",
     "TCP connection attempt timed out. Info: boom 7"),
    (["DomainError", "TCPConnectionResetByPeer"], "TCPConnectionResetByPeer",
     "TCP connection was reset by peer. Info: boom 7"),
    (["DomainError", "TCPConnectionAborted"], "TCPConnectionAborted", "TCP connection was aborted. Info: boom 7"),
    (["DomainError", "ConfigError", "PortNumberAlreadyUsed"], "PortNumberAlreadyUsed",
     "Port number already in use: boom 7"),
    (["ConnectionError"], "TrellimondServerUnreachable", "Failed to connect with the Trellimond server: boom 7"),
    # A private kind arrives as its public family, its own format kept.
    (["DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"], "ConfigError", "Bad IPv4 address: boom 7"),
    # Names the server has no entry for: the most specific one, as a technical error.
    (["DomainError", "Unheard"], "DomainError", "Domain error: boom 7"),
    (["Unheard", "Unknown"], "TechnicalError", "Technical error: Unknown (boom 7)"),
] + [([name], "TechnicalError", "Technical error: %s (boom 7)" % name)
     for name in ("TrellimondServerUnreachable", "AssemblariumUnreachable", "TrellimondServerIncompatible",
                  "UnsupportedFeature", "ResponseTimeout")]


@pytest.mark.parametrize("names,kind,message", REMOTE_ERRORS, ids=lambda v: v[-1] if isinstance(v, list) else None)
def test_remote_errors_arrive_as_their_python_class(server, control, names, kind, message):
    control.script("Server.GetCurrentTimestamp", "error", lst(text(*names), text("boom 7")))
    error = raised(T.TrellimondServer_TimestampGet, server)
    assert type(error) is getattr(trellimondll, kind)
    assert isinstance(error, trellimondll.TrellimondAPIException)
    assert error.getPublicName() == kind
    assert error.getMessage() == message


def test_remote_errors_of_each_family(server, control):
    """One remote failure per family of objects, each raised as the class the
    server named, with the tree unchanged."""
    interface = T.TrellimondServer_InterfaceGetByName(server, "trunk-1-1")
    port = T.TrellimondInterface_PortCreate(interface)
    info = T.TrellimondServer_ServiceInfoGet(server)
    cases = [
        ("Port.Create", T.TrellimondInterface_PortCreate, (interface,)),
        ("Port.Create", T.TrellimondServer_PortCreate, (server, "usb-1")),
        ("PacketDump.Create", T.TrellimondInterface_PacketDumpCreate, (interface,)),
        ("Interface.GetSpeed", T.TrellimondInterface_SpeedGet, (interface,)),
        ("Interface.GetSwitchId", T.TrellimondInterface_SwitchIdGet, (interface,)),
        ("Server.GetUsers", T.TrellimondServer_UsersGet, (server,)),
        ("Server.GetInterfaces", T.TrellimondServer_Update, (server,)),
        ("Server.StartPorts", T.TrellimondServer_PortsStartAll, (server,)),
        ("Server.StopPorts", T.TrellimondServer_PortsStopAll, (server,)),
        ("Server.GetSeries", T.ServiceInfo_SeriesGet, (info,)),
    ]
    for command, function, arguments in cases:
        control.script(command, "error", lst(text("DomainError", "InProgressError", "ConfigAttemptedDuringRun"),
                                             text(command)))
        error = raised(function, *arguments)
        assert type(error) is trellimondll.InProgressError, command
        assert error.getMessage() == "Config attempted during run. Info: " + command
        control.script(command, "normal")
    assert addresses(T.TrellimondServer_PortGet(server)) == [address(port)]


# --- Destroyed objects ------------------------------------------------------------


def test_handles_of_a_removed_server_raise(root, server, control, virtual_server):
    live = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port)
    interface = T.TrellimondServer_InterfaceGetByName(server, "trunk-1-1")
    port = T.TrellimondInterface_PortCreate(interface)
    physical = T.TrellimondInterface_GetPhysicalInterface(interface)
    info = T.TrellimondServer_ServiceInfoGet(server)
    user = list(T.TrellimondServer_UsersGet(server))[0]
    capability = T.TrellimondPort_CapabilityGetByName(port, "IPv4")
    T.Trellimond_ServerRemove(root, server)
    assert wait_until(lambda: "Port.Destroy" in commands(control))

    cases = [
        (T.TrellimondServer_PortGet, (server,), "API::TrellimondServer *"),
        (T.TrellimondServer_TimestampGet, (server,), "API::TrellimondServer const *"),
        (T.AbstractObject_DescriptionGet, (server,), "API::AbstractObject *"),
        (T.TrellimondInterface_PortCreate, (interface,), "API::TrellimondInterface *"),
        (T.PhysicalInterface_NameGet, (physical,), "API::PhysicalInterface const *"),
        (T.ServiceInfo_VersionGet, (info,), "API::ServiceInfo const *"),
        (T.User_NameGet, (user,), "API::User const *"),
        (T.Capability_NameGet, (capability,), "API::Capability const *"),
        (T.delete_Capability, (capability,), "API::Capability *"),
        (T.AbstractObject_ParentGet, (port,), "API::AbstractObject const *"),
    ]
    for function, arguments, type_ in cases:
        error = raised(function, *arguments)
        assert type(error) is ReferenceError, function.__name__
        assert str(error) == "in method '%s', argument 1 of type '%s': the object no longer exists" % (
            function.__name__, type_)
    # As an argument of another object's function.
    error = raised(T.TrellimondServer_PortCreate, live, interface)
    assert type(error) is ReferenceError
    assert str(error) == ("in method 'TrellimondServer_PortCreate', argument 2 of type "
                          "'API::TrellimondInterface &': the object no longer exists")
    # Removing what no longer exists is removing what is not in the list.
    assert T.Trellimond_ServerRemove(root, server) is None
    assert T.TrellimondServer_PortDestroy(live, port) is None
    assert T.Trellimond_ServerCount(root) == 1


def test_handle_of_a_removed_server_does_not_reach_a_new_server_at_its_address(root, virtual_server, control):
    # A new server is usually built where the removed one was.
    old = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port)
    T.Trellimond_ServerRemove(root, old)
    new = T.Trellimond_ServerAdd(root, "127.0.0.1", virtual_server.port)
    with pytest.raises(ReferenceError):
        T.TrellimondServer_PortGet(old)
    assert T.Trellimond_ServerRemove(root, old) is None
    assert addresses(T.Trellimond_ServerGet(root)) == [address(new)]
    assert T.TrellimondServer_PortGet(new) is not None


def test_user_taken_by_iteration_does_not_pass_for_its_successor(server):
    T.TrellimondServer_PortCreate(server, "trunk-1-1")
    earlier = next(iter(T.TrellimondServer_UsersGet(server)))
    later = next(iter(T.TrellimondServer_UsersGet(server)))
    if address(later) != address(earlier):
        pytest.skip("the new user was built elsewhere")
    with pytest.raises(ReferenceError):
        T.User_NameGet(earlier)
