"""Schedules and schedule groups through the module's functions, against
virtual test servers: the group's status machine and the commands it sends
to each server, the members' group links, the argument and overload errors,
and handles of members whose objects are gone."""

import re

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import address, in_method as method_error, not_owned, null_reference
from virtual_server import lst, manual_server, resetting_control, text, wait_until

NOT_PREPARED = "You must prepare the ScheduleGroup before trying to start it"
STATUS_TEXTS = {0: "configure", 1: "prepared", 2: "started", 3: "stopped", 4: "error"}

ADD_TEXT = ("Wrong number or type of arguments for overloaded function 'ScheduleGroup_MembersAdd'.\n"
            "  Possible C/C++ prototypes are:\n"
            "    API::ScheduleGroup::MembersAdd(API::Schedule &)\n"
            "    API::ScheduleGroup::MembersAdd(API::HTTPClient &)\n"
            "    API::ScheduleGroup::MembersAdd(API::Stream &)\n")
REMOVE_TEXT = ("Wrong number or type of arguments for overloaded function 'ScheduleGroup_MembersRemove'.\n"
               "  Possible C/C++ prototypes are:\n"
               "    API::ScheduleGroup::MembersRemove(API::Schedule &)\n"
               "    API::ScheduleGroup::MembersRemove(API::HTTPClient &)\n"
               "    API::ScheduleGroup::MembersRemove(API::Stream &)\n"
               "    API::ScheduleGroup::MembersRemove(API::GroupSchedulableObject &)\n")


def commands(control, prefix):
    """[(command, [ids])] of the logged requests whose name starts with
    `prefix`, in arrival order; the ids are the INT64 values of the
    arguments."""
    found = []
    for _, _, command, arguments in control.requests():
        if command.startswith(prefix):
            numbers = re.findall(r"INT64\[([^\]]*)\]", arguments)
            found.append((command, [int(n) for part in numbers for n in part.split(",") if n.strip()]))
    return found


def remove_and_learn_id(control, remove, destroy_command):
    """Removes an object with `remove` and returns the id its destroy command
    carried: the server's own name for the object. The library does not wait
    for the reply of a destroy command, so the log is polled (bounded)."""
    control.clear_requests()
    remove()
    assert wait_until(lambda: len(commands(control, destroy_command)) == 1), control.requests()
    return commands(control, destroy_command)[0][1][0]


def expect_not_prepared(operation):
    with pytest.raises(trellimondll.ConfigError) as caught:
        operation()
    assert caught.value.getMessage() == NOT_PREPARED


def expect_status(group, status, members):
    assert group.StatusGet() == status
    assert group.MembersLengthGet() == members
    assert len(group.MembersGet()) == members
    description = T.AbstractObject_DescriptionGet(group)
    assert "Status: %s\n" % STATUS_TEXTS[status] in description
    assert "Number of members: %d\n" % members in description


@pytest.fixture(scope="module")
def second_virtual_server():
    with manual_server() as process:
        yield process


@pytest.fixture
def second_control(second_virtual_server):
    with resetting_control(second_virtual_server) as channel:
        yield channel
        trellimondll.Trellimond.InstanceGet().ServerRemoveAll()


@pytest.fixture
def second_server(root, second_virtual_server, second_control):
    return root.ServerAdd("127.0.0.1", second_virtual_server.port)


@pytest.fixture
def group(root):
    return root.ScheduleGroupCreate()


@pytest.fixture
def port(server):
    return server.PortCreate("trunk-1-1")


def test_the_module_has_every_function_of_the_four_classes():
    names = """Schedule_ServerGet Schedule_InitialTimeToWaitGet Schedule_InitialTimeToWaitSet Schedule_Prepare
        Schedule_Start Schedule_Stop Schedule_GetSchedulableObject Schedule_swigregister delete_SchedulableObject
        SchedulableObject_ScheduleStart SchedulableObject_ScheduleStop SchedulableObject_ScheduleRemove
        SchedulableObject_ScheduleRemoveAll SchedulableObject_ScheduleGet SchedulableObject_ServerGet
        SchedulableObject_swigregister delete_GroupSchedulableObject GroupSchedulableObject_SetScheduleGroup
        GroupSchedulableObject_UnsetScheduleGroup GroupSchedulableObject_swigregister ScheduleGroup_MembersGet
        ScheduleGroup_MembersLengthGet ScheduleGroup_MembersAdd ScheduleGroup_MembersRemove
        ScheduleGroup_MembersClear ScheduleGroup_Prepare ScheduleGroup_Start ScheduleGroup_Stop
        ScheduleGroup_StatusGet ScheduleGroup_swigregister""".split()
    assert [name for name in names if not callable(getattr(T, name, None))] == []
    # Schedules are not created by scripts, and groups only by the root.
    assert not hasattr(T, "new_Schedule") and not hasattr(T, "new_ScheduleGroup")
    assert not hasattr(T, "delete_Schedule") and not hasattr(T, "delete_ScheduleGroup")


def test_argument_errors_name_the_function_argument_and_type(group, port):
    stream = port.TxStreamAdd()
    cases = [
        (lambda: T.ScheduleGroup_MembersAdd(group), TypeError, ADD_TEXT),
        (lambda: T.ScheduleGroup_MembersAdd(group, group), TypeError, ADD_TEXT),
        (lambda: T.ScheduleGroup_MembersAdd(group, None), TypeError, ADD_TEXT),
        (lambda: T.ScheduleGroup_MembersAdd(group, stream, stream), TypeError,
         "ScheduleGroup_MembersAdd expected at most 2 arguments, got 3\nAdditional information:\n" + ADD_TEXT),
        (lambda: T.ScheduleGroup_MembersRemove(group, port), TypeError, REMOVE_TEXT),
        (lambda: T.ScheduleGroup_MembersRemove(group, None), TypeError, REMOVE_TEXT),
        (lambda: T.ScheduleGroup_MembersRemove(group, stream, stream), TypeError,
         "ScheduleGroup_MembersRemove expected at most 2 arguments, got 3\nAdditional information:\n"
         + REMOVE_TEXT),
        (lambda: T.Schedule_InitialTimeToWaitSet(None, "1"), TypeError,
         method_error("Schedule_InitialTimeToWaitSet", 2, "int64_t")),
        (lambda: T.Schedule_InitialTimeToWaitSet(None, 2 ** 63), OverflowError,
         method_error("Schedule_InitialTimeToWaitSet", 2, "int64_t")),
        (lambda: T.Schedule_InitialTimeToWaitSet(None, -2 ** 63 - 1), OverflowError,
         method_error("Schedule_InitialTimeToWaitSet", 2, "int64_t")),
        (lambda: T.Schedule_InitialTimeToWaitSet(None), TypeError,
         "Schedule_InitialTimeToWaitSet expected 2 arguments, got 1"),
        (lambda: T.Schedule_InitialTimeToWaitSet(group, 1), TypeError,
         method_error("Schedule_InitialTimeToWaitSet", 1, "API::Schedule *")),
        (lambda: T.Schedule_InitialTimeToWaitGet(stream), TypeError,
         method_error("Schedule_InitialTimeToWaitGet", 1, "API::Schedule const *")),
        (lambda: T.Schedule_Start(None), ValueError, null_reference("Schedule_Start", 1, "API::Schedule *")),
        (lambda: T.SchedulableObject_ScheduleStart(stream), TypeError,
         method_error("SchedulableObject_ScheduleStart", 1, "API::SchedulableObject *")),
        (lambda: T.GroupSchedulableObject_UnsetScheduleGroup(group), TypeError,
         method_error("GroupSchedulableObject_UnsetScheduleGroup", 1, "API::GroupSchedulableObject *")),
        (lambda: T.GroupSchedulableObject_UnsetScheduleGroup(None), ValueError,
         null_reference("GroupSchedulableObject_UnsetScheduleGroup", 1, "API::GroupSchedulableObject *")),
        (lambda: T.GroupSchedulableObject_SetScheduleGroup(stream, None), ValueError,
         null_reference("GroupSchedulableObject_SetScheduleGroup", 2, "API::ScheduleGroup &")),
        (lambda: T.ScheduleGroup_MembersGet(stream), TypeError,
         method_error("ScheduleGroup_MembersGet", 1, "API::ScheduleGroup const *")),
        (lambda: T.ScheduleGroup_Prepare(None), ValueError,
         null_reference("ScheduleGroup_Prepare", 1, "API::ScheduleGroup *")),
        (lambda: T.delete_SchedulableObject(None), ValueError,
         null_reference("delete_SchedulableObject", 1, "API::SchedulableObject *")),
        (lambda: T.delete_GroupSchedulableObject(None), ValueError,
         null_reference("delete_GroupSchedulableObject", 1, "API::GroupSchedulableObject *")),
    ]
    for call, kind, message in cases:
        with pytest.raises(kind) as caught:
            call()
        assert str(caught.value) == message
    # Functions of one argument take it directly; the interpreter counts.
    with pytest.raises(TypeError):
        T.ScheduleGroup_StatusGet(group, group)
    assert group.StatusGet() == 0 and group.MembersLengthGet() == 0


def test_a_group_without_members_walks_the_status_table_and_sends_nothing(group, server, control):
    assert group.MembersGet() == ()
    expect_status(group, 0, 0)
    # (operation, refused?, status afterwards)
    steps = [
        ("Start", True, 0), ("Stop", True, 0), ("Prepare", False, 1), ("Stop", True, 1),
        ("Prepare", False, 1), ("Start", False, 2), ("Start", True, 2), ("Prepare", False, 1),
        ("Start", False, 2), ("Stop", False, 3), ("Stop", True, 3), ("Start", True, 3),
        ("Prepare", False, 1),
    ]
    control.clear_requests()
    for operation, refused, status in steps:
        call = getattr(group, operation)
        if refused:
            expect_not_prepared(call)
        else:
            call()
        assert group.StatusGet() == status, (operation, status)
    expect_status(group, 1, 0)
    assert commands(control, "Schedule") == []


def test_adding_removing_and_clearing_members_follow_the_status_table(group, port):
    client = port.ProtocolHttpClientAdd()
    stream = port.TxStreamAdd()
    late = port.TxStreamAdd()

    group.MembersAdd(client)
    group.MembersAdd(client)
    expect_status(group, 0, 1)
    group.Prepare()
    group.MembersAdd(stream)  # prepared -> configure
    expect_status(group, 0, 2)
    group.Prepare()
    group.Start()
    expect_not_prepared(lambda: group.MembersAdd(late))
    expect_not_prepared(lambda: group.MembersAdd(client))
    expect_status(group, 2, 2)
    group.Stop()
    group.MembersAdd(late)  # stopped -> configure
    expect_status(group, 0, 3)

    group.Prepare()
    group.MembersRemove(stream)
    group.MembersRemove(stream)  # not a member any more: nothing
    expect_status(group, 1, 2)
    group.Start()
    group.MembersRemove(late)  # removing is allowed while started
    expect_status(group, 2, 1)
    group.MembersClear()
    expect_status(group, 2, 0)
    assert group.MembersGet() == ()


def test_members_are_listed_http_clients_first_then_streams_in_creation_order(group, port):
    first_stream = port.TxStreamAdd()
    first_client = port.ProtocolHttpClientAdd()
    second_stream = port.TxStreamAdd()
    second_client = port.ProtocolHttpClientAdd()
    for member in (second_stream, second_client, first_stream, first_client):
        group.MembersAdd(member)

    members = group.MembersGet()

    assert isinstance(members, tuple)
    assert all(type(member) is trellimondll.AbstractObject for member in members)
    assert not any(member.this.own() for member in members)
    assert [address(m) for m in members] == [
        address(first_client), address(second_client), address(first_stream), address(second_stream)]


def test_each_server_gets_one_command_with_the_ids_of_its_members(
        group, server, control, port, second_server, second_control):
    other_port = second_server.PortCreate("trunk-1-1")
    client = port.ProtocolHttpClientAdd()
    stream = port.TxStreamAdd()
    other_stream = other_port.TxStreamAdd()
    for member in (client, other_stream, stream):
        group.MembersAdd(member)
    control.clear_requests()
    second_control.clear_requests()

    group.Prepare()
    group.Start()
    group.Stop()

    on_first = commands(control, "ScheduleGroup.")
    on_second = commands(second_control, "ScheduleGroup.")
    # Learn each member's id from the server's destroy command.
    stream_id = remove_and_learn_id(control, lambda: port.TxStreamRemove(stream), "Stream.Destroy")
    client_id = remove_and_learn_id(control, lambda: port.ProtocolHttpClientRemove(client), "HTTP.Client.Destroy")
    other_id = remove_and_learn_id(second_control, lambda: other_port.TxStreamRemove(other_stream),
                                   "Stream.Destroy")
    # Streams first, then HTTP clients.
    assert on_first == [("ScheduleGroup." + name, [stream_id, client_id]) for name in ("Prepare", "Start", "Stop")]
    assert on_second == [("ScheduleGroup." + name, [other_id]) for name in ("Prepare", "Start", "Stop")]
    # The removed members are gone from the group; the others' servers get
    # nothing more.
    expect_status(group, 3, 0)
    control.clear_requests()
    group.Prepare()
    assert commands(control, "ScheduleGroup.") == []


def test_a_failing_server_keeps_the_status_and_the_later_servers_get_nothing(
        group, server, control, port, second_server, second_control):
    stream = port.TxStreamAdd()
    other_stream = second_server.PortCreate("trunk-1-1").TxStreamAdd()
    group.MembersAdd(stream)
    group.MembersAdd(other_stream)
    group.Prepare()
    control.script("ScheduleGroup.Start", "error", lst(text("ConfigError"), text("refused here")), 1)
    control.clear_requests()
    second_control.clear_requests()

    with pytest.raises(trellimondll.ConfigError) as caught:
        group.Start()

    assert "refused here" in caught.value.getMessage()
    assert [c for c, _ in commands(control, "ScheduleGroup.")] == ["ScheduleGroup.Start"]
    assert commands(second_control, "ScheduleGroup.") == []
    expect_status(group, 1, 2)
    group.Start()  # the script is used up: both servers now
    assert len(commands(control, "ScheduleGroup.Start")) == 2
    assert len(commands(second_control, "ScheduleGroup.Start")) == 1
    expect_status(group, 2, 2)


def test_the_group_link_is_set_apart_from_the_membership(root, port):
    stream = port.TxStreamAdd()
    holding, linked = root.ScheduleGroupCreate(), root.ScheduleGroupCreate()
    holding.MembersAdd(stream)

    # Linking to a group adds nothing to it and leaves the other group alone.
    stream.SetScheduleGroup(linked)
    assert (holding.MembersLengthGet(), linked.MembersLengthGet()) == (1, 0)
    # Linking to the holding group moves the link away from `linked`, of
    # which the stream was no member; linking there again changes nothing.
    stream.SetScheduleGroup(holding)
    stream.SetScheduleGroup(holding)
    assert (holding.MembersLengthGet(), linked.MembersLengthGet()) == (1, 0)
    # Moving the link away from the holding group takes the member out.
    stream.SetScheduleGroup(linked)
    assert (holding.MembersLengthGet(), linked.MembersLengthGet()) == (0, 0)

    # Unlinking keeps the membership; so does linking anew afterwards.
    linked.MembersAdd(stream)
    stream.UnsetScheduleGroup()
    stream.SetScheduleGroup(holding)
    assert (holding.MembersLengthGet(), linked.MembersLengthGet()) == (0, 1)
    # A group that drops the member clears its link: linking elsewhere later
    # takes nothing out of `holding`.
    holding.MembersAdd(stream)
    holding.MembersRemove(stream)
    holding.MembersAdd(stream)
    stream.SetScheduleGroup(linked)
    assert (holding.MembersLengthGet(), linked.MembersLengthGet()) == (1, 1)


def test_an_http_client_as_schedulable_object(server, control, port):
    client = port.ProtocolHttpClientAdd()
    assert address(client.ServerGet()) == address(server)
    assert address(T.SchedulableObject_ServerGet(client)) == address(server)
    schedules = client.ScheduleGet()
    assert type(schedules) is trellimondll.ScheduleList and len(schedules) == 0 and schedules.this.own()

    control.clear_requests()
    client.ScheduleStart()
    client.ScheduleStop()
    client.ScheduleRemoveAll()
    assert commands(control, "Schedule") == []
    with pytest.raises(ValueError) as caught:
        T.SchedulableObject_ScheduleRemove(client, None)
    assert str(caught.value) == null_reference("SchedulableObject_ScheduleRemove", 2, "API::Schedule &")


def test_delete_leaves_objects_of_the_tree_to_their_owner(group, control, port):
    client = port.ProtocolHttpClientAdd()
    stream = port.TxStreamAdd()
    control.clear_requests()
    cases = [
        (T.delete_SchedulableObject, client, "API::SchedulableObject *"),
        (T.delete_GroupSchedulableObject, client, "API::GroupSchedulableObject *"),
        (T.delete_GroupSchedulableObject, stream, "API::GroupSchedulableObject *"),
    ]
    for delete, handle, type_name in cases:
        # Borrowed, and borrowed but marked as owned by the script: both are
        # still the port's.
        for forced in (False, True):
            handle.this.own(forced)
            try:
                with pytest.raises(RuntimeError) as caught:
                    delete(handle)
                assert str(caught.value) == not_owned(delete.__name__, type_name)
                assert handle.this.own() == forced
            finally:
                handle.this.disown()

    # Nothing was destroyed: both still work as members, and each is
    # destroyed once, by the port.
    group.MembersAdd(client)
    group.MembersAdd(stream)
    assert group.MembersLengthGet() == 2
    assert commands(control, "Stream.") + commands(control, "HTTP.Client.") == []
    port.TxStreamRemove(stream)
    port.ProtocolHttpClientRemove(client)
    destroyed = ["Stream.Destroy", "HTTP.Client.Destroy"]
    assert wait_until(lambda: [c for _, _, c, _ in control.requests()] == destroyed), control.requests()
    assert group.MembersLengthGet() == 0


def test_members_whose_objects_are_destroyed_leave_their_groups_and_their_handles_raise(
        root, server, control, port):
    client = port.ProtocolHttpClientAdd()
    stream = port.TxStreamAdd()
    kept = server.PortCreate("trunk-1-2").TxStreamAdd()
    first, second = root.ScheduleGroupCreate(), root.ScheduleGroupCreate()
    for group in (first, second):
        for member in (client, stream, kept):
            group.MembersAdd(member)
    stream.SetScheduleGroup(first)
    client.SetScheduleGroup(second)
    first.Prepare()
    first.Start()

    server.PortDestroy(port)

    for group in (first, second):
        assert group.MembersLengthGet() == 1
        assert address(group.MembersGet()[0]) == address(kept)
    control.clear_requests()
    first.Stop()
    second.Prepare()
    sent = commands(control, "ScheduleGroup.")
    assert [c for c, _ in sent] == ["ScheduleGroup.Stop", "ScheduleGroup.Prepare"]
    assert sent[0][1] == sent[1][1] and len(sent[0][1]) == 1

    calls = [
        ("ScheduleGroup_MembersAdd", lambda: T.ScheduleGroup_MembersAdd(second, stream), 2),
        ("ScheduleGroup_MembersRemove", lambda: T.ScheduleGroup_MembersRemove(second, client), 2),
        ("GroupSchedulableObject_SetScheduleGroup", lambda: T.GroupSchedulableObject_SetScheduleGroup(stream, first),
         1),
        ("GroupSchedulableObject_UnsetScheduleGroup", lambda: T.GroupSchedulableObject_UnsetScheduleGroup(client), 1),
        ("SchedulableObject_ScheduleGet", lambda: T.SchedulableObject_ScheduleGet(client), 1),
        ("SchedulableObject_ServerGet", lambda: T.SchedulableObject_ServerGet(client), 1),
        ("SchedulableObject_ScheduleRemoveAll", lambda: client.ScheduleRemoveAll(), 1),
        ("delete_SchedulableObject", lambda: T.delete_SchedulableObject(client), 1),
        ("delete_GroupSchedulableObject", lambda: T.delete_GroupSchedulableObject(stream), 1),
    ]
    for function, call, argument in calls:
        with pytest.raises(ReferenceError) as caught:
            call()
        assert str(caught.value).startswith("in method '%s', argument %d of type" % (function, argument))
    assert commands(control, "Schedule") == sent
    assert second.MembersLengthGet() == 1


def test_a_removed_server_takes_its_members_out_of_every_group(
        root, group, server, control, port, second_server, second_control):
    stream = port.TxStreamAdd()
    gone = [second_server.PortCreate("trunk-1-1").TxStreamAdd(),
            second_server.PortCreate("nontrunk-1").ProtocolHttpClientAdd()]
    for member in [stream] + gone:
        group.MembersAdd(member)
    group.Prepare()
    group.Start()

    root.ServerRemove(second_server)

    expect_status(group, 2, 1)
    assert address(group.MembersGet()[0]) == address(stream)
    control.clear_requests()
    group.Stop()
    assert [c for c, _ in commands(control, "ScheduleGroup.")] == ["ScheduleGroup.Stop"]
    with pytest.raises(ReferenceError):
        group.MembersRemove(gone[1])
