"""The example scripts, each run as scripts/demo.sh runs them: a process of
its own against a virtual test server started with default options, through
the package of this build (the environment is passed on, sanitizer runtime
included). A script must finish cleanly and leave no object of the library
behind."""

import glob
import os
import re
import subprocess
import sys

import pytest

import trellimondll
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


@pytest.mark.parametrize("script", EXAMPLES, ids=[os.path.basename(e) for e in EXAMPLES])
def test_example_runs_against_the_virtual_server(script, tmp_path):
    run_example(script, tmp_path)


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
