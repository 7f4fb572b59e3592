#!/usr/bin/env bash
# Tavel's one entry point: installs what the build needs, builds, runs.
#   ./build.sh run    build and start Tavel
#   ./build.sh test   build and run every test headless
#   ./build.sh check  the same tests under the address, leak and undefined-behaviour sanitizers
#   ./build.sh screenshots   remake the README's pictures in docs/screenshots
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

BUILD_DIR=${BUILD_DIR:-build}
# fonts-dejavu-core gives menus and message boxes a proportional default face.
PACKAGES=(cmake g++ ninja-build qt6-base-dev fonts-liberation fonts-dejavu-core xvfb xauth)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "Installing packages needs root: run this as root once, or install sudo." >&2
    exit 1
  fi
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

configure_and_build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
  cmake --build "$BUILD_DIR" --parallel
}

run_tests() {
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${PACKAGES[@]}"
    configure_and_build
    exec "$BUILD_DIR/src/tavel"
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    configure_and_build
    run_tests
    ;;
  check)
    # The whole suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
    install_missing "${PACKAGES[@]}"
    BUILD_DIR=build-check BUILD_TYPE=Debug configure_and_build \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      BUILD_DIR=build-check run_tests
    ;;
  screenshots)
    install_missing "${PACKAGES[@]}"
    configure_and_build
    cmake --build "$BUILD_DIR" --target tavel_screenshots
    QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tavel_screenshots" "$BUILD_DIR/screenshots"
    cp "$BUILD_DIR"/screenshots/{main-window,project-properties,skin-preview}.png docs/screenshots/
    ;;
  *)
    echo "usage: $0 run|test|check|screenshots" >&2
    exit 2
    ;;
esac
