"""Fixtures of the binding's tests: the package trellimondll from the build
tree (PYTHONPATH), the virtual test server as a subprocess on a free port
with its control channel, and the process-wide root, left without servers
after every test."""

import os
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))

from virtual_server import manual_server, resetting_control  # noqa: E402

import trellimondll  # noqa: E402
from trellimondll import _trellimond as T  # noqa: E402,F401


@pytest.fixture(scope="session")
def virtual_server():
    with manual_server() as process:
        yield process


@pytest.fixture
def control(virtual_server):
    """The control channel; the model is reset after the test, once the
    root has let go of its servers and the server has served what their
    connections sent."""
    with resetting_control(virtual_server) as channel:
        yield channel
        trellimondll.Trellimond.InstanceGet().ServerRemoveAll()


@pytest.fixture
def root():
    instance = trellimondll.Trellimond.InstanceGet()
    yield instance
    instance.ServerRemoveAll()


@pytest.fixture
def server(root, virtual_server, control):
    """A server of the root, connected to the virtual server."""
    return root.ServerAdd("127.0.0.1", virtual_server.port)
