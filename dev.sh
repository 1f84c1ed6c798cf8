#!/usr/bin/env bash
# One entry point for setting up, building and checking Tovek.
#   ./dev.sh run        install what is missing, build, start Tovek
#   ./dev.sh test       install what is missing, build, run every test
#   ./dev.sh sanitize   the whole test suite again under address and UB sanitizers
#   ./dev.sh bench      build the benchmarks and print their figures
#   ./dev.sh gallery    draw the README's pictures again (docs/screens/*.svg)
#   ./dev.sh sheet-picture  the README's picture of a build sheet, taken in
#                       headless Chromium (docs/sheet-w2pv.webp)
#   ./dev.sh web        build the web page: build/web/tovek.html and build/web/site/
#   ./dev.sh test-web   build the web page and test it in headless Chromium
#   ./dev.sh bench-web  build the web page and print its size and speed figures
#   ./dev.sh package [--arch arm64|armhf]
#                       the Debian package and the portable archive, in
#                       build/package (for a Raspberry Pi with --arch: arm64
#                       for a 64-bit system, armhf for a 32-bit one)
#   ./dev.sh test-package [--arch arm64|armhf]   build them and check their contents
#   ./dev.sh windows    build/windows/tovek.exe and its zip in build/package
#   ./dev.sh test-cross the Windows, arm64 and armhf builds, checked under wine
#                       and qemu against the native program
#   ./dev.sh fuzz [s]   build the libFuzzer targets (clang, address and UB
#                       sanitizers), replay their seeds, then fuzz each for
#                       s seconds (default 30, or TOVEK_FUZZ_SECONDS)
#   ./dev.sh model-check  solve every design's NEC-2 model, write docs/model-check.md
#                       and its pattern and SWR plots in docs/models/
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

# Debian packages each command needs.
run_packages=(g++ cmake make libcli11-dev nlohmann-json3-dev)
test_packages=(g++ cmake make libcli11-dev nlohmann-json3-dev pkgconf libgtest-dev libvterm-dev libexpat1-dev nec2c)
web_packages=(cmake make emscripten nodejs)
browser_packages=(chromium fonts-dejavu-core fonts-liberation)
package_packages=("${run_packages[@]}" dpkg-dev lintian man-db binutils)
# clang++ uses g++'s C++ library; libFuzzer and the sanitizer runtimes come
# with libclang-rt-dev, the runtime of the release's default clang.
fuzz_packages=(g++ clang libclang-rt-dev cmake make pkgconf libvterm-dev libcli11-dev nlohmann-json3-dev)
model_check_packages=("${run_packages[@]}" nec2c)
# valgrind counts the instructions the benchmarks report; ncurses is the
# anchor of the page bytes.
bench_packages=("${test_packages[@]}" valgrind libncurses-dev)
# Cross builds: Debian's cross compilers, the target's libraries from its
# multiarch packages, and the emulators the checks run them under.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix libcli11-dev nlohmann-json3-dev groff-base)
arm64_packages=(g++-aarch64-linux-gnu qemu-user-static libstdc++6:arm64)
armhf_packages=(g++-arm-linux-gnueabihf qemu-user-static libstdc++6:armhf)
cross_test_packages=("${test_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}" wine64 unzip
  "${arm64_packages[@]}" "${armhf_packages[@]}")
# The emulator each architecture's programs run under here.
declare -A qemu=([arm64]=qemu-aarch64-static [armhf]=qemu-arm-static)

# A foreign architecture whose libraries a cross build links with.
ensure_architecture() {
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Adding the $1 architecture to dpkg"
    dpkg --add-architecture "$1"
  else
    echo "The $1 libraries need dpkg to know the architecture:" >&2
    echo "  sudo dpkg --add-architecture $1" >&2
    exit 1
  fi
}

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

# Packed by CPack from one folder whose libraries are compiled once: the
# portable archive from a program with every runtime linked in, the Debian
# package from one that shares the system's libraries, as Debian wants.
# With an architecture, both are cross-built (its preset and folder).
build_packages() {  # build_packages [ARCH]
  local arch=${1:-}
  local dir=build/${arch:-deb}
  cmake --preset "${arch:-deb}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  mkdir -p build/package
  rm -rf build/package/_CPack_Packages
  cpack --config "$dir/CPackConfig.cmake" -B build/package -G TGZ
  # dpkg-shlibdeps reads the target's libraries with its architecture.
  DEB_HOST_ARCH=${arch:-$(dpkg --print-architecture)} \
    cpack --config "$dir/CPackConfig.cmake" -B build/package -G DEB
  rm -rf build/package/_CPack_Packages
}

# The architecture of `package --arch ARCH`, checked, with its packages.
package_arch() {  # package_arch [--arch ARCH]
  [ $# -eq 0 ] && return 0
  if [ "$1" != --arch ] || [[ ! "${2:-}" =~ ^(arm64|armhf)$ ]]; then
    echo "usage: $0 package|test-package [--arch arm64|armhf]" >&2
    exit 2
  fi
  local packages="$2_packages[@]"
  ensure_architecture "$2" >&2
  ensure_packages "${!packages}" >&2
  echo "$2"
}

# tovek.exe and build/package/tovek-1.6-windows-x86_64.zip.
build_windows() {
  cmake --preset windows >/dev/null
  cmake --build build/windows -j "$jobs"
  mkdir -p build/package
  rm -rf build/package/_CPack_Packages
  cpack --config build/windows/CPackConfig.cmake -B build/package -G ZIP
  rm -rf build/package/_CPack_Packages
}

# The web page: Emscripten for the program, npm for xterm.js (and the
# test driver), both from what the lock file pins.
npm_modules() {
  command -v npm >/dev/null || ensure_packages npm
  if [ ! node_modules/.package-lock.json -nt package-lock.json ]; then
    npm ci --no-audit --no-fund
  fi
}

build_web() {
  ensure_packages "${web_packages[@]}"
  npm_modules
  # Emscripten's own JavaScript tools load Debian's modules (acorn), which
  # a Node.js not from Debian finds only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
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
    ensure_packages "${bench_packages[@]}"
    cmake --preset bench
    cmake --build --preset bench -j "$jobs"
    if [ -x bench/run.sh ]; then bench/run.sh build/bench; fi
    ;;
  gallery)
    ensure_packages "${test_packages[@]}"
    cmake --preset release
    cmake --build --preset release --target tovek_gallery -j "$jobs"
    build/release/tests/tovek_gallery docs/screens
    ;;
  sheet-picture)
    ensure_packages "${test_packages[@]}" "${browser_packages[@]}" nodejs
    npm_modules
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target tovek
    build/release/tovek sheet w2pv 20m > build/release/sheet-w2pv.html
    node tests/web/sheet_picture.mjs build/release/sheet-w2pv.html docs/sheet-w2pv.webp
    ;;
  web)
    build_web
    echo "Open build/web/tovek.html in a browser; build/web/site/ is the same page for a web server."
    ;;
  test-web)
    ensure_packages "${test_packages[@]}" "${browser_packages[@]}"
    build_web
    # The native page model the browser's pages are compared with, and the
    # program whose build sheets are printed.
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target tovek_page_dump tovek
    node --test tests/web/*.test.mjs
    ;;
  bench-web)
    ensure_packages "${browser_packages[@]}"
    build_web
    node bench/web.mjs
    ;;
  package)
    ensure_packages "${package_packages[@]}"
    arch=$(package_arch "${@:2}") || exit 2
    build_packages $arch
    ;;
  test-package)
    ensure_packages "${package_packages[@]}"
    arch=$(package_arch "${@:2}") || exit 2
    build_packages $arch
    TOVEK_RUN=${arch:+${qemu[$arch]}} tests/package/check_packages.sh build/package $arch
    ;;
  windows)
    ensure_packages "${windows_packages[@]}"
    build_windows
    ;;
  test-cross)
    ensure_architecture arm64
    ensure_architecture armhf
    ensure_packages "${cross_test_packages[@]}"
    # The native program is what both are held to; its pseudo-terminal
    # harness runs the Windows one under wine.
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target tovek tovek_cross_tests
    build_windows
    # The Windows runner's tests and the stand-in they run for nec2c.exe.
    cmake --build build/windows -j "$jobs" --target tovek_windows_tests
    build_packages arm64
    build_packages armhf
    # One private wine prefix, made on the first run; its server is kept
    # up for the run's many starts and stopped at the end.
    export WINEPREFIX=$PWD/build/wine WINEDEBUG=-all
    wine=/usr/lib/wine/wine64
    "$wine" build/windows/tovek.exe --version >/dev/null
    /usr/lib/wine/wineserver -p 2>/dev/null || true
    trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
    failed=0
    "$wine" build/windows/tests/cross/tovek_windows_tests.exe || failed=1
    tests/cross/check_windows.sh build/windows/tovek.exe build/package "$wine" build/release/tovek \
      build/windows/tests/cross/tovek_stand_in.exe || failed=1
    tests/cross/check_cross.sh build/release/tovek build/windows/tovek.exe "$wine" || failed=1
    TOVEK_WINE=$wine TOVEK_WINDOWS_EXE=build/windows/tovek.exe build/release/tests/tovek_cross_tests || failed=1
    for arch in arm64 armhf; do
      tests/cross/check_cross.sh build/release/tovek "build/$arch/portable/tovek" "${qemu[$arch]}" || failed=1
      TOVEK_RUN=${qemu[$arch]} tests/package/check_packages.sh build/package "$arch" || failed=1
    done
    exit $failed
    ;;
  fuzz)
    ensure_packages "${fuzz_packages[@]}"
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    ctest --preset fuzz
    tests/fuzz/run.sh build/fuzz "${2:-${TOVEK_FUZZ_SECONDS:-30}}"
    ;;
  model-check)
    ensure_packages "${model_check_packages[@]}"
    cmake --preset app >/dev/null
    cmake --build build/app --target tovek_model_check -j "$jobs"
    mkdir -p docs
    # The document and its plots are kept together, or neither.
    rm -rf docs/models.new
    if ! build/app/tovek_model_check "$(nec2c -v)" docs/models.new > docs/model-check.md.new; then
      rm -rf docs/model-check.md.new docs/models.new
      exit 1
    fi
    rm -rf docs/models
    mv docs/models.new docs/models
    mv docs/model-check.md.new docs/model-check.md
    echo "Wrote docs/model-check.md and its plots in docs/models/"
    ;;
  *)
    echo "usage: $0 run|test|sanitize|bench|fuzz [seconds]|gallery|sheet-picture|web|test-web|bench-web|package|test-package|windows|test-cross|model-check" >&2
    exit 2
    ;;
esac
