#!/usr/bin/env bash
# One entry point for setting up, building and checking Tovek.
#   ./dev.sh run        install what is missing, build, start Tovek
#   ./dev.sh test       install what is missing, build, run every test
#   ./dev.sh sanitize   the whole test suite again under address and UB sanitizers
#   ./dev.sh bench      build the benchmarks and print their figures
#   ./dev.sh model-check  solve every design's NEC-2 model, write docs/model-check.md
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

# Debian packages each command needs.
run_packages=(g++ cmake make libcli11-dev nlohmann-json3-dev)
test_packages=(g++ cmake make libcli11-dev nlohmann-json3-dev pkgconf libgtest-dev libvterm-dev nec2c)
model_check_packages=("${run_packages[@]}" nec2c python3)

ensure_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

case "${1:-}" in
  run)
    ensure_packages "${run_packages[@]}"
    cmake --preset app >/dev/null
    cmake --build --preset app -j "$jobs"
    exec build/app/tovek
    ;;
  test)
    ensure_packages "${test_packages[@]}"
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    ctest --preset release
    ;;
  sanitize)
    ensure_packages "${test_packages[@]}"
    cmake --preset sanitize
    cmake --build --preset sanitize -j "$jobs"
    ctest --preset sanitize
    ;;
  bench)
    ensure_packages "${test_packages[@]}"
    cmake --preset bench
    cmake --build --preset bench -j "$jobs"
    if [ -x bench/run.sh ]; then bench/run.sh build/bench; fi
    ;;
  model-check)
    ensure_packages "${model_check_packages[@]}"
    cmake --preset app >/dev/null
    cmake --build --preset app -j "$jobs"
    mkdir -p docs
    if ! python3 tools/model_check.py build/app/tovek > docs/model-check.md.new; then
      rm -f docs/model-check.md.new
      exit 1
    fi
    mv docs/model-check.md.new docs/model-check.md
    echo "Wrote docs/model-check.md"
    ;;
  *)
    echo "usage: $0 run|test|sanitize|bench|model-check" >&2
    exit 2
    ;;
esac
