#!/usr/bin/env bash
# Runs the threaded test binaries many times under ThreadSanitizer on two
# cores that busy loops keep loaded, as on a small CI machine, and reports
# every failing run with its log. A test that fails only by chance shows up
# here long before it turns a CI run red.
#
#   scripts/stress-threaded.sh [RUNS] [BINARY...]
#
# RUNS defaults to 50; the binaries default to every test binary labelled
# threaded (rpc_client_tests sim_tests virtual_server_tests). STRESS_CORES
# chooses the cores (default "0,1"; give each of several concurrent
# invocations its own pair), STRESS_LOAD the number of busy loops (default
# 2), STRESS_BUILD the ThreadSanitizer build directory (default build-tsan,
# configured and built when needed). Logs of failing runs are kept under
# STRESS_LOGS (default a new directory under /tmp). Exits 1 when any run
# failed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-50}
shift || true
binaries=("$@")
[ "${#binaries[@]}" -gt 0 ] || binaries=(rpc_client_tests sim_tests virtual_server_tests)
cores=${STRESS_CORES:-0,1}
load=${STRESS_LOAD:-2}
build=${STRESS_BUILD:-build-tsan}
logs=${STRESS_LOGS:-$(mktemp -d /tmp/stress-threaded.XXXXXX)}
mkdir -p "$logs"

command -v taskset >/dev/null || { echo "stress: taskset (util-linux) is missing" >&2; exit 2; }
scripts/setup.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLIMOND_SANITIZER=thread \
  -DTRELLIMOND_BUILD_BENCH=OFF -DTRELLIMOND_BUILD_PYTHON=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${binaries[@]}" trellimond-virtual-server >/dev/null

loaders=()
stop_load() { [ "${#loaders[@]}" -eq 0 ] || kill "${loaders[@]}" 2>/dev/null || true; }
trap stop_load EXIT
for _ in $(seq "$load"); do
  taskset -c "$cores" bash -c 'while :; do :; done' &
  loaders+=("$!")
done

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
failed=0
for binary in "${binaries[@]}"; do
  failures=0
  for run in $(seq "$runs"); do
    log="$logs/$binary.$run.log"
    # A hang is a failure too: no run may take ten minutes.
    status=0
    taskset -c "$cores" timeout 600 "$build/tests/$binary" >"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
      rm -f "$log"
    else
      failures=$((failures + 1))
      echo "stress: $binary run $run FAILED (exit $status): $log"
      grep -m 3 -E "WARNING: ThreadSanitizer|\[  FAILED  \]|Failure" "$log" | sed 's/^/stress:   /' || true
    fi
  done
  echo "stress: $binary: $((runs - failures)) of $runs runs clean on cores $cores with $load busy loops"
  [ "$failures" -eq 0 ] || failed=1
done
[ "$failed" -eq 0 ] || echo "stress: logs of the failing runs are in $logs"
exit "$failed"
