"""The package as a script author installs it: `pip install .` builds a
wheel (here from the build tree's own configuration, so nothing is compiled
twice), which installs into a fresh virtual environment the package and the
command trellimond-virtual-server; that program starts and serves, and the
installed package runs the first example against it with no build tree in
sight."""

import os
import shutil
import signal
import subprocess
import sys
import venv

import pytest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("TRELLIMOND_BUILD_DIR", os.path.join(ROOT, "build"))
WAIT = 120  # seconds


def clean_environment():
    """The environment without any path into the build tree."""
    return {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "TRELLIMOND_VIRTUAL_SERVER")}


@pytest.fixture(scope="module")
def installed(tmp_path_factory):
    """A virtual environment with the wheel installed: its bin directory."""
    base = tmp_path_factory.mktemp("wheel")
    wheels = base / "dist"
    subprocess.run([sys.executable, "-m", "pip", "wheel", ROOT, "--no-build-isolation", "--no-deps", "-q",
                    "-w", str(wheels), "-C", "build-dir=" + BUILD, "-C", "cmake.build-type=RelWithDebInfo",
                    "-C", "cmake.define.TRELLIMOND_BUILD_TESTS=ON", "-C", "cmake.define.TRELLIMOND_BUILD_BENCH=ON"],
                   check=True, timeout=1800, cwd=ROOT)
    (wheel,) = list(wheels.glob("trellimondll-*.whl"))
    environment = base / "venv"
    venv.EnvBuilder(with_pip=True).create(environment)
    bin_dir = environment / "bin"
    subprocess.run([str(bin_dir / "python"), "-m", "pip", "install", "-q", "--no-deps", "--no-index", str(wheel)],
                   check=True, timeout=WAIT, env=clean_environment())
    return bin_dir


@pytest.fixture
def server(installed):
    """The installed trellimond-virtual-server on a free port."""
    program = installed / "trellimond-virtual-server"
    assert program.exists(), "the wheel installs the server program as a command"
    process = subprocess.Popen([str(program), "--port", "0"], stdout=subprocess.PIPE, text=True,
                               env=clean_environment())
    try:
        line = process.stdout.readline()
        assert line.startswith("listening on 127.0.0.1:"), line
        yield int(line.rsplit(":", 1)[1])
    finally:
        process.send_signal(signal.SIGTERM)
        assert process.wait(timeout=WAIT) == 0


def test_the_installed_package_connects_to_the_installed_server(installed, server, tmp_path):
    script = ("import trellimondll\n"
              "root = trellimondll.Trellimond.InstanceGet()\n"
              "server = root.ServerAdd('127.0.0.1', %d)\n"
              "print(trellimondll.__file__)\n"
              "print(len(server.InterfaceNamesGet()))\n" % server)
    run = subprocess.run([str(installed / "python"), "-c", script], capture_output=True, text=True,
                         timeout=WAIT, cwd=tmp_path, env=clean_environment())
    assert run.returncode == 0, run.stderr
    location, interfaces = run.stdout.split()
    assert location.startswith(str(installed.parent)), "the package comes from the environment"
    assert int(interfaces) > 0


def test_the_installed_package_runs_the_first_example(installed, server, tmp_path):
    example = shutil.copy(os.path.join(ROOT, "examples", "port_counters.py"), tmp_path)
    run = subprocess.run([str(installed / "python"), example, "127.0.0.1", str(server)], capture_output=True,
                         text=True, timeout=WAIT, cwd=tmp_path, env=clean_environment())
    assert run.returncode == 0, run.stderr
    assert (tmp_path / "port_counters.pcap").stat().st_size > 24
