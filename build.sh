#!/usr/bin/env bash
# Tavel's one entry point: installs what the build needs, builds, runs.
#   ./build.sh run [FILE]   build the program and start it, opening FILE (a skin.ini) if given
#   ./build.sh test   build and run every test headless
#   ./build.sh check  the same tests under the address, leak and undefined-behaviour sanitizers
#   ./build.sh screenshots   remake the README's pictures in docs/screenshots
#   ./build.sh install   install under PREFIX (default /usr/local), staged under DESTDIR if set
#   ./build.sh package   the Debian package, in the build folder
#   ./build.sh desktop-check   validate the installed desktop files and the package
#   ./build.sh fuzz   run the fuzz targets, FUZZ_SECONDS each (needs clang; not in CI)
#   ./build.sh bench  measure start-up, pictures and item costs against their goals
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

BUILD_DIR=${BUILD_DIR:-build}
# fonts-dejavu-core gives menus and message boxes a proportional default face.
PACKAGES=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev libfontconfig-dev fonts-liberation fonts-dejavu-core xvfb xauth)
# CPack finds the package's library dependencies with file and dpkg-shlibdeps.
PACKAGE_PACKAGES=(dpkg-dev file)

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

# Builds everything, or only BUILD_TARGET when that is set.
configure_and_build() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
  cmake --build "$BUILD_DIR" --parallel ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}

run_tests() {
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
}

install_tree() {
  local prefix=${PREFIX:-/usr/local}
  # DESTDIR reaches cmake --install through the environment; sudo would drop it.
  if [ -n "${DESTDIR:-}" ] || [ -w "$prefix" ]; then
    cmake --install "$BUILD_DIR" --prefix "$prefix"
  else
    as_root cmake --install "$BUILD_DIR" --prefix "$prefix"
  fi
}

build_package() {
  cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$BUILD_DIR"
}

project_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt"
}

# Every file an install holds, relative to the prefix.
installed_files() {
  local png size
  printf '%s\n' bin/tavel share/applications/tavel.desktop share/doc/tavel/copyright \
    share/doc/tavel/changelog.gz share/man/man1/tavel.1.gz \
    share/metainfo/tavel.metainfo.xml share/icons/hicolor/scalable/apps/tavel.svg
  # One PNG for every size the build rendered.
  for png in "$BUILD_DIR"/icons/tavel-*.png; do
    size=${png##*/tavel-}
    size=${size%.png}
    echo "share/icons/hicolor/${size}x$size/apps/tavel.png"
  done
}

fail() {
  echo "desktop-check: $*" >&2
  exit 1
}

desktop_check() {
  local stage version deb depends dep report file
  stage=$(mktemp -d)
  trap "rm -rf '$stage'" EXIT
  DESTDIR=$stage PREFIX=/usr install_tree
  while read -r file; do
    [ -s "$stage/usr/$file" ] || fail "not installed: /usr/$file"
  done < <(installed_files)
  ! ldd "$stage/usr/bin/tavel" | grep -E 'not found|libQt6Svg' || fail "tavel links the libraries above"
  # Warnings and hints count as failures too.
  report=$(desktop-file-validate "$stage/usr/share/applications/tavel.desktop" 2>&1) && [ -z "$report" ] \
    || fail "desktop-file-validate: $report"
  appstreamcli validate --no-net --strict "$stage/usr/share/metainfo/tavel.metainfo.xml" \
    || fail "the metainfo does not validate"
  version=$(project_version)
  grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/tavel.metainfo.xml" \
    || fail "the metainfo has no release $version"
  [[ "$(zcat "$stage/usr/share/doc/tavel/changelog.gz")" == "tavel ($version) "* ]] \
    || fail "the changelog's newest entry is not $version"

  build_package
  deb=$BUILD_DIR/tavel_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || fail "no package $deb"
  dpkg-deb --info "$deb"
  [ "$(dpkg-deb --field "$deb" Package)" = tavel ] || fail "wrong package name"
  [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "package version is not $version"
  depends=$(dpkg-deb --field "$deb" Depends)
  # The Qt libraries at the versions dpkg-shlibdeps found, and the fonts no binary links.
  for dep in 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libqt6core6 (>= ' fonts-liberation; do
    grep -qF "$dep" <<<"$depends" || fail "package does not depend on $dep"
  done
  diff <(installed_files | sed 's|^|./usr/|' | sort) \
       <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort) \
    || fail "the package's files differ from the install"
  # Debian's own checks; informational tags may stay, warnings and errors fail.
  lintian --fail-on error,warning "$deb" || fail "lintian finds fault with $deb"
  echo "desktop-check: $deb and the installed desktop files are fine"
}

# ./build.sh fuzz: the libFuzzer targets in fuzz/, built with clang in build-fuzz
# and each run for FUZZ_SECONDS (default 60). Not part of CI.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
FUZZ_DIR=build-fuzz

build_fuzzers() {
  CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVEL_FUZZ=ON
  cmake --build "$FUZZ_DIR" --target tavel_fuzz --parallel
}

# Runs every target side by side, keeping its corpus in build-fuzz/corpus/<target>
# and the inputs it fails on in build-fuzz/crashes/<target>; fails when any failed.
run_fuzzers() {
  local seconds=${FUZZ_SECONDS:-60} name exe i log runs failed=0
  local names=() pids=()
  mkdir -p "$FUZZ_DIR/logs"
  while read -r name exe; do
    mkdir -p "$FUZZ_DIR/corpus/$name" "$FUZZ_DIR/crashes/$name"
    UBSAN_OPTIONS=print_stacktrace=1 "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$FUZZ_DIR/crashes/$name/" "$FUZZ_DIR/corpus/$name" >"$FUZZ_DIR/logs/$name.log" 2>&1 &
    names+=("$name")
    pids+=($!)
  done <"$FUZZ_DIR/fuzz/targets.txt"
  echo "Fuzzing ${names[*]} for $seconds s each; logs in $FUZZ_DIR/logs"
  for i in "${!pids[@]}"; do
    name=${names[$i]}
    log=$FUZZ_DIR/logs/$name.log
    if wait "${pids[$i]}"; then
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
      echo "$name: ${runs:-?} runs in $seconds s, nothing found"
    else
      failed=1
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
      echo "$name: FAILED${runs:+ after $runs runs}, see $log"
      grep -E 'check failed|runtime error|ERROR:|Test unit written' "$log" | sed 's/^/  /' || true
    fi
  done
  return "$failed"
}

# ./build.sh bench: the benchmarks in bench/, a Release build of their own in
# build-bench, measured on demand and never in CI; prints one table of every
# figure against its goal.
BENCH_DIR=build-bench
# The benchmarks drive the program through the X server's XTest extension.
BENCH_PACKAGES=(libxtst-dev)
# tavel_bench's sub-commands that run on the X server, in this order.
BENCH_GROUPS=(items opening dialogs previews crowds)
BENCH_OFFSCREEN_GROUPS=(selecting zooming)
# The run some figures are to stay within 10 % of; its code is built from this commit
# in a folder of its own and measured beside this code.
RECORDED_COMMIT=fa318e106313e49a89b6b93fbef6c2e7e9de4253
RECORDED_DIR=$BENCH_DIR/recorded

# A private X server on the first free display from :77; sets BENCH_DISPLAY and BENCH_XVFB (its pid).
start_bench_xvfb() {
  local n=77
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  BENCH_XVFB=$!
  BENCH_DISPLAY=:$n
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && return
    sleep 0.1
  done
  echo "bench: Xvfb did not start on :$n" >&2
  return 1
}

# The recorded run's benchmark, built once from its commit; fails where the clone lacks it.
build_recorded_bench() {
  [ -x "$RECORDED_DIR/build/bench/tavel_bench" ] && return 0
  if ! git cat-file -e "$RECORDED_COMMIT^{commit}" 2>/dev/null; then
    echo "bench: commit $RECORDED_COMMIT is not in this clone: no figures against the recorded run" >&2
    return 1
  fi
  rm -rf "$RECORDED_DIR"
  mkdir -p "$RECORDED_DIR/source"
  git archive "$RECORDED_COMMIT" | tar -x -C "$RECORDED_DIR/source"
  cmake -S "$RECORDED_DIR/source" -B "$RECORDED_DIR/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build "$RECORDED_DIR/build" --target tavel_benchmarks --parallel
}

# Every figure's rows: "row<TAB>figure<TAB>goal<TAB>measured<TAB>met|missed<TAB>details" and "note<TAB>text".
# Every group that paints or shows a dialog runs on the private X server,
# driven through its XTest extension; the pictures' decode needs no display.
bench_rows() {
  local bin=$BENCH_DIR/bench failed=0 group
  echo "bench: start-up, on Xvfb $BENCH_DISPLAY" >&2
  DISPLAY=$BENCH_DISPLAY QT_QPA_PLATFORM=xcb \
    "$bin/tavel_bench" startup "$bin/tavel_window" "$bin/bare_window" "$bin/buttons_window" 2>>"$BENCH_DIR/bench.log" || failed=1
  echo "bench: pictures" >&2
  QT_QPA_PLATFORM=offscreen "$bin/tavel_bench" pictures 2>>"$BENCH_DIR/bench.log" || failed=1
  for group in "${BENCH_GROUPS[@]}"; do
    echo "bench: $group, on Xvfb $BENCH_DISPLAY" >&2
    DISPLAY=$BENCH_DISPLAY QT_QPA_PLATFORM=xcb "$bin/tavel_bench" "$group" 2>>"$BENCH_DIR/bench.log" || failed=1
  done
  # Driven in process on the offscreen platform, as their rows were measured.
  for group in "${BENCH_OFFSCREEN_GROUPS[@]}"; do
    echo "bench: $group" >&2
    QT_QPA_PLATFORM=offscreen "$bin/tavel_bench" "$group" 2>>"$BENCH_DIR/bench.log" || failed=1
  done
  if [ -x "$RECORDED_DIR/build/bench/tavel_bench" ]; then
    echo "bench: recorded, on Xvfb $BENCH_DISPLAY" >&2
    DISPLAY=$BENCH_DISPLAY QT_QPA_PLATFORM=xcb TAVEL_BENCH_RECORDED=$RECORDED_DIR/build/bench/tavel_bench \
      "$bin/tavel_bench" recorded 2>>"$BENCH_DIR/bench.log" || failed=1
  fi
  return "$failed"
}

# The rows as one Markdown table, their notes below it.
print_bench_table() {
  awk -F '\t' '
    function dashes(k, s) { s = ""; while (k-- > 0) s = s "-"; return s }
    BEGIN { split("Figure|Goal|Measured|Result|Details", head, "|"); for (i = 1; i <= 5; i++) w[i] = length(head[i]) }
    $1 == "row" { n++; for (i = 1; i <= 5; i++) { cell[n, i] = $(i + 1); if (length($(i + 1)) > w[i]) w[i] = length($(i + 1)) } }
    $1 == "note" { note[++m] = $2 }
    END {
      fmt = "|"; rule = "|"
      for (i = 1; i <= 5; i++) { fmt = fmt " %-" w[i] "s |"; rule = rule " " dashes(w[i]) " |" }
      printf fmt "\n", head[1], head[2], head[3], head[4], head[5]
      print rule
      for (r = 1; r <= n; r++) printf fmt "\n", cell[r, 1], cell[r, 2], cell[r, 3], cell[r, 4], cell[r, 5]
      if (m) print ""
      for (k = 1; k <= m; k++) print "- " note[k]
    }' "$1"
}

run_benchmarks() {
  local rows status=0
  cmake -S . -B "$BENCH_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$BENCH_DIR" --target tavel_benchmarks --parallel
  build_recorded_bench || status=1
  rows=$(mktemp)
  : >"$BENCH_DIR/bench.log"
  if start_bench_xvfb; then
    LC_ALL=C.UTF-8 LANG=C.UTF-8 bench_rows >"$rows" || status=$?
  else
    status=1
  fi
  kill "$BENCH_XVFB" 2>/dev/null || true
  wait "$BENCH_XVFB" 2>/dev/null || true
  print_bench_table "$rows"
  rm -f "$rows"
  [ "$status" -eq 0 ] || echo "bench: a benchmark failed; see $BENCH_DIR/bench.log" >&2
  return "$status"
}

case "${1:-}" in
  run)
    # Told before the set-up and the build, which would be of no use without a desktop.
    # QT_QPA_PLATFORM names a platform of its own choosing (vnc, offscreen, ...).
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
      echo "Tavel needs a graphical desktop: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
      exit 1
    fi
    install_missing "${PACKAGES[@]}"
    BUILD_TARGET=tavel configure_and_build
    exec "$BUILD_DIR/src/tavel" "${@:2}"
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
    # A real X server, as a user's desktop would show them.
    xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/tavel_screenshots" "$BUILD_DIR/screenshots"
    cp "$BUILD_DIR"/screenshots/{main-window,selection-200,project-properties,skin-preview,check-skin}.png docs/screenshots/
    ;;
  install)
    install_missing "${PACKAGES[@]}"
    configure_and_build
    install_tree
    ;;
  package)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    configure_and_build
    build_package
    ;;
  desktop-check)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" desktop-file-utils appstream lintian
    configure_and_build
    desktop_check
    ;;
  fuzz)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    build_fuzzers
    run_fuzzers
    ;;
  bench)
    install_missing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    run_benchmarks
    ;;
  *)
    echo "usage: $0 run|test|check|screenshots|install|package|desktop-check|fuzz|bench" >&2
    exit 2
    ;;
esac
