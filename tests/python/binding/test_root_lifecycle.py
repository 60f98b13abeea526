"""The life of the process-wide root, each case in a Python process of its
own (the root cannot come back once destroyed): Trellimond_DestroyInstance
is final, later requests for the root raise, and the handles of the old
tree raise instead of reaching freed memory."""

import os
import subprocess
import sys
import textwrap

import pytest

from virtual_server import wait_until

PRELUDE = """
import sys
sys.path.insert(0, {helpers!r})
import trellimondll
from trellimondll import _trellimond as T

def raised(function, *arguments):
    try:
        function(*arguments)
    except Exception as error:
        return error
    raise AssertionError("%s raised nothing" % function.__name__)

DESTROYED = "Trel Instance already destroyed."
"""

CASES = {
    "destroy_first": """
        # Destroying before anything else creates the root and ends it at once.
        assert T.Trellimond_DestroyInstance() is None
        for get in (T.Trel, T.Trellimond_InstanceGet, trellimondll.Trellimond.InstanceGet):
            error = raised(get)
            assert type(error) is RuntimeError and str(error).endswith(DESTROYED), repr(error)
        assert T.Trellimond_DestroyInstance() is None
    """,
    "destroy_with_servers": """
        root = T.Trel()
        server = T.Trellimond_ServerAdd(root, "127.0.0.1", {port})
        interface = T.TrellimondServer_InterfaceGetByName(server, "trunk-1-1")
        port = T.TrellimondInterface_PortCreate(interface)
        group = T.Trellimond_ScheduleGroupCreate(root)
        T.Trellimond_DestroyInstance()
        for function, obj in ((T.Trellimond_ServerCount, root), (T.TrellimondServer_PortGet, server),
                              (T.TrellimondInterface_PortCountGet, interface),
                              (T.AbstractObject_DescriptionGet, port), (T.AbstractObject_ParentGet, group)):
            error = raised(function, obj)
            assert type(error) is ReferenceError, (function.__name__, repr(error))
            assert str(error).endswith(": the object no longer exists")
        error = raised(T.Trel)
        assert type(error) is RuntimeError and str(error).endswith(DESTROYED)
    """,
}


@pytest.mark.parametrize("case", sorted(CASES))
def test_root_life(case, virtual_server, control):
    helpers = os.path.join(os.path.dirname(__file__), "..")
    code = textwrap.dedent(PRELUDE).format(helpers=helpers) + textwrap.dedent(CASES[case]).format(
        port=virtual_server.port)
    control.clear_requests()
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60, env=os.environ)
    assert run.returncode == 0, run.stderr
    # The tree was finalised when the root went, not left for the exit.
    assert "Leaks detected" not in run.stderr
    if case == "destroy_with_servers":
        # The destruction is sent without waiting for its reply.
        assert wait_until(lambda: [e[2] for e in control.requests()].count("Port.Destroy") == 1)
        assert [e[2] for e in control.requests()].count("Port.Create") == 1
