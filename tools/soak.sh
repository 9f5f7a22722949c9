#!/usr/bin/env bash
# Soak run of the client's main job: N login / enter / logout cycles (default
# 1000) of the client's bot against the development server, on the stepped
# clock, twice:
#   - the release build, for the resident memory after cycle 50 and after
#     the last cycle (goal: at most 1 MiB of growth);
#   - the AddressSanitizer build (dev preset) with LeakSanitizer on (goal:
#     no leak reported at exit).
# Each run starts its own server with a fresh state file and its own client
# folder. Exits with 0 when both goals hold.
#
#   tools/soak.sh [cycles]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
cycles="${1:-1000}"
baseline=50
cores="$(nproc 2>/dev/null || echo 4)"
jobs=$(( cores < 8 ? cores : 8 ))
work="$(mktemp -d)"
server_pid=""

stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT

build() {
  [ -f "build/$1/build.ninja" ] || cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs" --target tkclient devserver >/dev/null
}

# start_server PRESET NAME: a dev server of that build on free ports; sets $http.
start_server() {
  "build/$1/tools/devserver/devserver" --state "$work/$2-state.json" >"$work/$2-server.out" 2>"$work/$2-server.err" &
  server_pid=$!
  local ready=""
  for _ in $(seq 1 200); do
    ready="$(head -n 1 "$work/$2-server.out" 2>/dev/null || true)"
    case "$ready" in devserver\ ready*) http="${ready##*http=}"; return 0 ;; esac
    sleep 0.1
  done
  echo "soak: the $1 dev server did not start" >&2
  cat "$work/$2-server.err" >&2
  exit 1
}

# run_cycles PRESET NAME: the bot's cycles; the trace in $work/NAME.trace.
run_cycles() {
  start_server "$1" "$2"
  local started=$SECONDS status=0
  "build/$1/tools/tkclient/tkclient" --bot --stepped --cycles "$cycles" --timeout 0 --virtual-timeout 0 \
    --home "$work/$2-home" --update-host "$http" >"$work/$2.trace" 2>"$work/$2.err" || status=$?
  stop_server
  echo "   $2: exit status $status after $((SECONDS - started)) s"
  return "$status"
}

# entered TRACE: how often the bot reached the hub.
entered() { grep -c "^\[ *[0-9.]*\] bot    on the hub" "$1" || true; }

resident() {  # resident KiB after cycle $2 in trace $1
  sed -n "s/.*cycle $2 of $cycles done (resident \([0-9]*\) KiB).*/\1/p" "$1"
}

echo "== building (release and dev)"
build release
build dev

echo "== $cycles cycles, release build"
ok=1
run_cycles release release || ok=0
after_baseline="$(resident "$work/release.trace" "$baseline")"
after_last="$(resident "$work/release.trace" "$cycles")"
if [ -z "$after_baseline" ] || [ -z "$after_last" ]; then
  echo "   the run did not reach cycle $cycles:"; tail -n 5 "$work/release.trace" "$work/release.err"
  ok=0
else
  hubs="$(entered "$work/release.trace")"
  echo "   the bot reached the hub $hubs times in $cycles cycles"
  [ "$hubs" -eq "$cycles" ] || ok=0
  growth=$(( after_last - after_baseline ))
  echo "   resident after cycle $baseline: $after_baseline KiB; after cycle $cycles: $after_last KiB; growth $growth KiB (goal: at most 1024)"
  [ "$growth" -le 1024 ] || ok=0
fi

echo "== $cycles cycles, AddressSanitizer build with LeakSanitizer"
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
run_cycles dev asan || ok=0
if grep -q "LeakSanitizer" "$work/asan.err"; then
  echo "   LeakSanitizer reported leaks:"; sed -n '/LeakSanitizer/,$p' "$work/asan.err" | head -n 40
  ok=0
else
  hubs="$(entered "$work/asan.trace")"
  echo "   the bot reached the hub $hubs times in $cycles cycles"
  [ "$hubs" -eq "$cycles" ] || ok=0
  echo "   LeakSanitizer: no leak reported ($(resident "$work/asan.trace" "$cycles") KiB resident at the end, with the sanitizer's own memory)"
fi

if [ "$ok" -eq 1 ]; then echo "== soak passed"; else echo "== soak FAILED"; fi
[ "$ok" -eq 1 ]
