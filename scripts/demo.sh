#!/usr/bin/env bash
# The main job: builds the Python module and the virtual test server,
# starts the server on a free loopback port, runs the traffic test example
# against it (leaving its capture in build/traffic_test.pcap) and stops the
# server. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target _trellimond trellimond-virtual-server

output=$(mktemp)
build/sim/trellimond-virtual-server --port 0 >"$output" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$output"' EXIT
for _ in $(seq 100); do
  [ -s "$output" ] && break
  kill -0 "$server" 2>/dev/null || { echo "demo: the virtual server did not start" >&2; exit 1; }
  sleep 0.1
done
port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$output")
[ -n "$port" ] || { echo "demo: the virtual server printed no port" >&2; exit 1; }
echo "Virtual test server on 127.0.0.1:$port"

PYTHONPATH="$PWD/build/python${PYTHONPATH:+:$PYTHONPATH}" \
  python3 examples/traffic_test.py 127.0.0.1 "$port" "$PWD/build/traffic_test.pcap"
