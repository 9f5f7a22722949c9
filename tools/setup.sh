#!/usr/bin/env bash
# One entry point for newcomers and CI: installs what is missing on a Debian
# machine, configures and builds, then either runs the client or the tests.
#
#   tools/setup.sh client [client options]
#                           build what the client needs, then run its main
#                           job (tools/run-client.sh, which the options reach;
#                           the tour goal, stepped, when they name none)
#   tools/setup.sh test     build, then run every test suite (what CI runs)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
mode="${1:-}"
# At most 8 build jobs: the machines are shared.
cores="$(nproc 2>/dev/null || echo 4)"
jobs=$(( cores < 8 ? cores : 8 ))

packages=(
  cmake ninja-build clang clang-format lld libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libjsoncpp-dev libcurl4-openssl-dev libpugixml-dev libminizip-dev libsodium-dev nettle-dev
  libasio-dev libcpp-httplib-dev libcli11-dev openjdk-17-jdk-headless
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

build() {
  local preset="$1"
  echo "== configure and build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

# ThreadSanitizer needs an address layout it can map; some kernels
# randomise more bits than this clang's runtime accepts.
tsan_run() {
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    setarch "$(uname -m)" -R "$@"
  else
    "$@"
  fi
}

run_tests() {
  local status=0

  echo "== formatting (clang-format, dry run)"
  tools/check-format.sh || status=1

  build dev
  echo "== tests: AddressSanitizer + UndefinedBehaviorSanitizer"
  ctest --preset dev -LE jni || status=1

  build tsan
  echo "== tests: ThreadSanitizer (label 'threaded')"
  tsan_run ctest --preset tsan || status=1

  build release
  if ctest --test-dir build/release -N -L jni 2>/dev/null | grep -q "Total Tests: [1-9]"; then
    echo "== tests: JNI border (no sanitizers)"
    ctest --test-dir build/release -L jni --output-on-failure || status=1
  fi

  build fuzz
  echo "== fuzzing: a short bounded run of each target"
  local seconds="${FUZZ_SECONDS:-15}"
  for target in build/fuzz/fuzz/*Fuzz; do
    [ -x "$target" ] || continue
    local name corpus work
    name="$(basename "$target")"
    corpus="fuzz/corpus/$name"
    work="$(mktemp -d)"
    cp -r "$corpus/." "$work/" 2>/dev/null || true
    echo "-- $name (${seconds}s)"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$work" >"$work.log" 2>&1; then
      tail -n 40 "$work.log"
      status=1
    fi
    rm -rf "$work" "$work.log"
  done

  if [ "$status" -ne 0 ]; then
    echo "== FAILED"
  else
    echo "== all suites passed"
  fi
  return "$status"
}

case "$mode" in
  client)
    shift
    install_missing
    # The main job plays the tour on the client's own stepped clock unless
    # the options name another goal.
    case " $* " in
      *" --goal "* | *" --goal="*) exec tools/run-client.sh "$@" ;;
      *) exec tools/run-client.sh --goal tour --stepped "$@" ;;
    esac
    ;;
  test) install_missing; run_tests ;;
  *) echo "usage: $0 client|test" >&2; exit 2 ;;
esac
