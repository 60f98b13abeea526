#!/usr/bin/env bash
# Installs what the build and the tests need, and only what is missing:
# Debian packages for the C++ side, PyPI packages for the machine's python3.
# Quiet when everything is present.
set -euo pipefail

debian_packages=(
  g++ make
  libboost-dev libboost-system-dev
  libprotobuf-dev protobuf-compiler
  zlib1g-dev
  libpcap-dev  # compiles and runs the virtual server's receive filters
  libgtest-dev libgmock-dev libbenchmark-dev
  swig
  tshark  # decodes the transmit tests' captures as a second judge
)

missing=()
for pkg in "${debian_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$pkg")
  fi
done
# The Python module is built against the machine's python3: its headers.
if ! python3 -c "import os, sysconfig; raise SystemExit(not os.path.exists(os.path.join(sysconfig.get_paths()['include'], 'Python.h')))" 2>/dev/null; then
  missing+=(python3-dev)
fi
# cmake may come from PyPI instead of Debian: either will do.
command -v cmake >/dev/null 2>&1 || missing+=(cmake)

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

python_modules=(pytest google.protobuf scikit_build_core)
python_packages=(pytest protobuf scikit-build-core)
missing_py=()
for i in "${!python_modules[@]}"; do
  if ! python3 -c "import ${python_modules[$i]}" >/dev/null 2>&1; then
    missing_py+=("${python_packages[$i]}")
  fi
done
if [ "${#missing_py[@]}" -gt 0 ]; then
  echo "setup: installing Python packages: ${missing_py[*]}"
  python3 -m pip install -q "${missing_py[@]}"
fi
