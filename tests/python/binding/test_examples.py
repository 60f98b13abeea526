"""The example scripts, each run as scripts/demo.sh runs them: a process of
its own against a virtual test server started with default options, through
the package of this build (the environment is passed on, sanitizer runtime
included). A script must finish cleanly and leave no object of the library
behind."""

import glob
import os
import subprocess
import sys

import pytest

from virtual_server import VirtualServer

EXAMPLES = sorted(glob.glob(os.path.join(os.path.dirname(__file__), "..", "..", "..", "examples", "*.py")))
RUN_WAIT = 120  # seconds; the scripts wait a few seconds of real time themselves


@pytest.mark.parametrize("script", EXAMPLES, ids=[os.path.basename(e) for e in EXAMPLES])
def test_example_runs_against_the_virtual_server(script):
    with VirtualServer() as server:
        run = subprocess.run([sys.executable, script, "127.0.0.1", str(server.port)], capture_output=True,
                             text=True, timeout=RUN_WAIT, env=os.environ)
    assert run.returncode == 0, run.stderr
    assert run.stdout.strip(), run.stderr
    assert "Leaks detected" not in run.stderr, run.stderr
