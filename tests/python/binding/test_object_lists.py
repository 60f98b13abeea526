"""Lists of tree objects (TrellimondServerList, TrellimondPortList, ...)
kept while their objects are destroyed. A list records each element's
instance id when the element enters it; every way of reading an element
checks that id before it touches the object, and raises ReferenceError for
an object that no longer exists, also when a newer object has since been
built at the same address. Under the sanitizer build this also shows that
no freed memory is read."""

import pytest

import trellimondll as M
from expectations import address, raised

LIST_TYPE = "std::vector< API::TrellimondServer * > *"


def dead_element(function, index):
    return "in method 'TrellimondServerList_%s', argument 1 of type '%s': element %d no longer exists" % (
        function, LIST_TYPE, index)


# (what is read, how, the function named in the error, the element's index)
READERS = [
    ("index", lambda servers: servers[0], "__getitem__", 0),
    ("negative index", lambda servers: servers[-1], "__getitem__", 1),
    ("iteration", lambda servers: list(servers), "iterator", 0),
    ("membership", lambda servers: None in servers, "iterator", 0),
    ("pop", lambda servers: servers.pop(), "pop", 1),
    ("front", lambda servers: servers.front(), "front", 0),
    ("back", lambda servers: servers.back(), "back", 1),
    ("begin", lambda servers: servers.begin().value(), "begin", 0),
    ("rbegin", lambda servers: servers.rbegin().value(), "rbegin", 1),
    ("end, stepped back", lambda servers: servers.end().previous(), "end", 1),
    ("slice", lambda servers: servers[1:][0], "__getitem__", 0),
    ("reversed slice", lambda servers: servers[::-1][1], "__getitem__", 1),
    ("copy", lambda servers: M.TrellimondServerList(servers)[1], "__getitem__", 1),
]


@pytest.mark.parametrize("how,read,function,index", READERS, ids=[r[0] for r in READERS])
def test_reading_a_list_copied_before_its_servers_were_removed_raises(root, virtual_server, control, how, read,
                                                                      function, index):
    for _ in range(2):
        root.ServerAdd("127.0.0.1", virtual_server.port)
    servers = root.ServerGet()
    root.ServerRemoveAll()
    error = raised(read, servers)
    assert type(error) is ReferenceError
    assert str(error) == dead_element(function, index)
    # What touches no object still works, and nothing was taken out.
    assert len(servers) == 2 and len(servers[0:1]) == 1
    servers.pop_back()
    del servers[0]
    assert len(servers) == 0


def test_an_entry_of_a_removed_server_does_not_pass_for_a_new_server(root, virtual_server, control):
    servers = M.TrellimondServerList()
    servers.append(root.ServerAdd("127.0.0.1", virtual_server.port))
    root.ServerRemoveAll()
    # Usually built where the removed one was (not under AddressSanitizer,
    # whose allocator holds freed memory back).
    new = root.ServerAdd("127.0.0.1", virtual_server.port)
    servers.append(new)
    assert type(raised(servers.__getitem__, 0)) is ReferenceError
    assert type(raised(list, servers)) is ReferenceError
    assert address(servers[1]) == address(new) and servers[1].ServiceInfoGet() is not None
    del servers[0]
    assert [address(s) for s in servers] == [address(new)]


def test_an_api_function_refuses_a_list_whose_port_was_replaced(root, server, control):
    ports = M.TrellimondPortList([server.PortCreate("trunk-1-1")])
    server.PortDestroy(ports[0])
    server.PortCreate("trunk-1-1")  # usually where the destroyed port was
    control.clear_requests()
    error = raised(root.PortsStart, ports)
    assert type(error) is ReferenceError
    assert str(error).endswith("argument 2 of type 'std::vector< API::TrellimondPort *,std::allocator< "
                               "API::TrellimondPort * > > const &': element 0 no longer exists")
    assert "Server.StartPorts" not in [c for _, _, c, _ in control.requests()]


# Ways a Python script puts a server into a list: each records the id of the
# handle it was given.
BUILDERS = [
    ("append", lambda s: _built(lambda l: l.append(s))),
    ("push_back", lambda s: _built(lambda l: l.push_back(s))),
    ("from a Python list", lambda s: M.TrellimondServerList([s])),
    ("from a tuple", lambda s: M.TrellimondServerList((s,))),
    ("filled", lambda s: M.TrellimondServerList(1, s)),
    ("assign", lambda s: _built(lambda l: l.assign(1, s))),
    ("resize", lambda s: _built(lambda l: l.resize(1, s))),
    ("insert", lambda s: _built(lambda l: l.insert(l.begin(), s))),
    ("insert n", lambda s: _built(lambda l: l.insert(l.end(), 1, s))),
    ("item assignment", lambda s: _built(lambda l: l.__setitem__(0, s), 1)),
    ("slice assignment", lambda s: _built(lambda l: l.__setitem__(slice(0, 0), [s]))),
    ("setslice", lambda s: _built(lambda l: l.__setslice__(0, 0, (s,)))),
    ("swap", lambda s: _built(lambda l: l.swap(M.TrellimondServerList([s])))),
]


def _built(fill, size=0):
    servers = M.TrellimondServerList(size)
    fill(servers)
    return servers


@pytest.mark.parametrize("how,build", BUILDERS, ids=[b[0] for b in BUILDERS])
def test_a_list_built_in_python_records_the_servers_it_was_given(root, virtual_server, control, how, build):
    server = root.ServerAdd("127.0.0.1", virtual_server.port)
    servers = build(server)
    assert [address(s) for s in servers] == [address(server)]
    root.ServerRemoveAll()
    error = raised(servers.__getitem__, 0)
    assert type(error) is ReferenceError and str(error) == dead_element("__getitem__", 0)


def test_a_removed_servers_handle_given_in_a_sequence_counts_as_removed(root, virtual_server, control):
    server = root.ServerAdd("127.0.0.1", virtual_server.port)
    root.ServerRemoveAll()
    servers = M.TrellimondServerList([None, server])
    assert servers[0] is None
    assert str(raised(servers.__getitem__, 1)) == dead_element("__getitem__", 1)


def test_iterators_follow_the_list_as_it_changes(server):
    # The iterator reads the list anew at each step: after the list grew
    # (and moved its elements) or shrank, it reads what is there.
    interfaces = server.PhysicalInterfacesGet()
    first = interfaces[0]
    iterator = iter(interfaces)
    assert address(next(iterator)) == address(first)
    for _ in range(64):
        interfaces.append(first)
    assert address(next(iterator)) == address(interfaces[1])
    interfaces.clear()
    with pytest.raises(StopIteration):
        next(iterator)
    # Erase and insert take iterators of their own list only.
    other = server.PhysicalInterfacesGet()
    for function, arguments in ((interfaces.erase, (other.begin(),)), (interfaces.insert, (other.begin(), first)),
                                (other.erase, (other.end(),))):
        with pytest.raises((TypeError, ValueError)):
            function(*arguments)
    size = len(other)
    assert address(other.erase(other.begin()).value()) == address(server.PhysicalInterfacesGet()[1])
    assert len(other) == size - 1


@pytest.mark.parametrize("function", ["front", "back", "pop_back", "pop"])
def test_an_empty_list_has_no_element_to_give(function):
    with pytest.raises(IndexError):
        getattr(M.TrellimondServerList(), function)()
