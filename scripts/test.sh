#!/usr/bin/env bash
# Builds the project and runs every test: a plain build with all tests, the
# Python checks, the Python binding's tests and the example scripts; the
# package as pip builds and installs it; the same tests under
# AddressSanitizer with UndefinedBehaviorSanitizer (the binding's tests and
# the examples through a module built with them, loaded by the machine's
# python3 with the sanitizer runtime preloaded); and the threaded RPC tests
# under ThreadSanitizer. The plain and the AddressSanitizer runs include the
# replays of the fuzz harnesses' seed corpora (fuzz/; scripts/fuzz.sh
# fuzzes). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

# configure_and_build DIR "TARGETS (empty: all)" [CMAKE OPTIONS...]
configure_and_build() {
  local dir=$1 targets=$2
  shift 2
  cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  # shellcheck disable=SC2086 # the target list is split on purpose
  cmake --build "$dir" --parallel "$jobs" ${targets:+--target $targets}
}

echo "== plain build"
# The interpreter named as pip names it, so that building the wheel from this
# build's configuration below finds every command unchanged and compiles
# nothing again.
# Without debug information: the tests are run here, not debugged, and it
# costs a good part of the compile.
configure_and_build build "" -DPython3_EXECUTABLE="$(python3 -c 'import sys; print(sys.executable)')" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== the package as pip installs it (from the plain build's configuration)"
TRELLIMOND_BUILD_DIR="$PWD/build" python3 -m pytest -q -p no:cacheprovider tests/python/test_wheel.py

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build build-asan "" -DTRELLIMOND_SANITIZER=address -DTRELLIMOND_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

echo "== ThreadSanitizer (the tests labelled threaded)"
configure_and_build build-tsan "rpc_client_tests sim_tests virtual_server_tests trellimond-virtual-server" -DTRELLIMOND_SANITIZER=thread -DTRELLIMOND_BUILD_BENCH=OFF -DTRELLIMOND_BUILD_PYTHON=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure --parallel "$jobs" -L threaded
