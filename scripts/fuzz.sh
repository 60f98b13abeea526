#!/usr/bin/env bash
# Fuzzes the harnesses of fuzz/ with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer:
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# SECONDS is the time for each harness (default 60); without harness names
# every harness runs (fuzz/<name>_fuzzer.cc). Installs clang and its
# sanitizer runtimes when missing, builds the harnesses with clang in
# build-fuzz/ and fuzzes each one seeded with fuzz/corpus/<name>/. New inputs
# go to build-fuzz/findings/<name>/corpus/, never into the tree; a crash, leak,
# time-out or memory blow-up leaves its input in
# build-fuzz/findings/<name>/artifacts/ (emptied at the start of each run) and
# makes the script exit with 1.
#
# Environment: JOBS (compile jobs, default nproc), FUZZ_PARALLEL (harnesses
# fuzzed at once, default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
case $seconds in
  '' | *[!0-9]*) echo "fuzz: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

all=()
for source in fuzz/*_fuzzer.cc; do
  name=${source#fuzz/}
  all+=("${name%_fuzzer.cc}")
done
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=("${all[@]}")
for h in "${harnesses[@]}"; do
  if [ ! -f "fuzz/${h}_fuzzer.cc" ]; then
    echo "fuzz: no harness '$h' (there are: ${all[*]})" >&2
    exit 2
  fi
done

scripts/setup.sh

# clang, and the runtimes of libFuzzer and the sanitizers for its version.
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
apt_updated=0
install_packages() {
  if [ $apt_updated -eq 0 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    apt_updated=1
  fi
  echo "fuzz: installing Debian packages: $*"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$@" >/dev/null
}
command -v clang++ >/dev/null 2>&1 || install_packages clang
clang_major=$(clang++ -dumpversion | cut -d. -f1)
runtime=libclang-rt-${clang_major}-dev
installed "$runtime" || install_packages "$runtime"

jobs=${JOBS:-$(nproc)}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTRELLIMOND_SANITIZER=fuzzer -DTRELLIMOND_BUILD_TESTS=OFF -DTRELLIMOND_BUILD_BENCH=OFF \
  -DTRELLIMOND_BUILD_PYTHON=OFF >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("${h}_fuzzer"); done
cmake --build build-fuzz --parallel "$jobs" --target "${targets[@]}"

# fuzz_one NAME: fuzzes one harness; its status is that of libFuzzer.
fuzz_one() {
  local name=$1
  local dir=build-fuzz/findings/$name
  # The artifacts are those of this run; the scratch corpus grows run by run.
  rm -rf "$dir/artifacts"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  echo "fuzz: $name for ${seconds}s (log: $dir/fuzz.log)"
  # The scratch corpus comes first: libFuzzer writes new inputs there only.
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" "fuzz/corpus/$name" \
    >"$dir/fuzz.log" 2>&1
}

parallel=${FUZZ_PARALLEL:-1}
failed=()
pids=()
names=()
# reap: waits for the first running harness to end and records a failure.
reap() {
  local ended status=0 i
  wait -n -p ended "${pids[@]}" || status=$?
  for i in "${!pids[@]}"; do
    if [ "${pids[$i]}" = "$ended" ]; then
      [ "$status" -ne 0 ] && failed+=("${names[$i]}")
      unset 'pids[i]' 'names[i]'
    fi
  done
  pids=("${pids[@]}")
  names=("${names[@]}")
}
for h in "${harnesses[@]}"; do
  [ ${#pids[@]} -ge "$parallel" ] && reap
  fuzz_one "$h" &
  pids+=($!)
  names+=("$h")
done
while [ ${#pids[@]} -gt 0 ]; do reap; done

status=0
for h in "${harnesses[@]}"; do
  dir=build-fuzz/findings/$h
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz.log" | tail -n 1)
  found=$(find "$dir/artifacts" -type f | sort)
  if [ -n "$found" ] || [[ " ${failed[*]-} " == *" $h "* ]]; then
    status=1
    echo "fuzz: FAILED $h after ${runs:-?} runs; log: $dir/fuzz.log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|fuzz check failed)' "$dir/fuzz.log" | head -n 5 | sed 's/^/  /'
    for f in $found; do echo "  input: $f (replay: build-fuzz/fuzz/${h}_fuzzer $f)"; done
  else
    echo "fuzz: ok $h: ${runs:-?} runs, $(find "$dir/corpus" -type f | wc -l) inputs in $dir/corpus"
  fi
done
exit $status
