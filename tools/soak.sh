#!/usr/bin/env bash
# Soak run of the client's main job against the development server, on the
# stepped clock: N login / enter / logout cycles (default 1000) of the
# client's bot, then T tours (default 200: the tutorial, the first chapter,
# the hub round and the visit of every mode, each followed by a logout; the
# first tour plays them as a new player, the others as the same role again),
# each twice:
#   - the release build, for the resident memory after cycle 50 (tour 10)
#     and after the last (goal: at most 1 MiB of growth);
#   - the AddressSanitizer build (dev preset) with LeakSanitizer on (goal:
#     no leak reported at exit).
# Each run starts its own server with a fresh state file and its own client
# folder. Exits with 0 when every goal holds.
#
#   tools/soak.sh [cycles [tours]]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
cycles="${1:-1000}"
tours="${2:-200}"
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

# run_cycles PRESET NAME COUNT [BOT OPTIONS]: the bot's cycles; the trace in
# $work/NAME.trace.
run_cycles() {
  start_server "$1" "$2"
  local started=$SECONDS status=0 preset="$1" name="$2" count="$3"
  shift 3
  "build/$preset/tools/tkclient/tkclient" --bot --stepped --cycles "$count" --timeout 0 --virtual-timeout 0 \
    --home "$work/$name-home" --update-host "$http" "$@" >"$work/$name.trace" 2>"$work/$name.err" || status=$?
  stop_server
  echo "   $name: exit status $status after $((SECONDS - started)) s"
  return "$status"
}

# entered TRACE: how often the bot reached the hub.
entered() { grep -c "^\[ *[0-9.]*\] bot    on the hub" "$1" || true; }

resident() {  # resident KiB after cycle $2 of $3 in trace $1
  sed -n "s/.*cycle $2 of $3 done (resident \([0-9]*\) KiB).*/\1/p" "$1"
}

# soak NAME COUNT BASELINE [BOT OPTIONS]: COUNT cycles in the release build
# (resident growth from cycle BASELINE to the last) and in the sanitizer build
# (no leak); clears ok when a goal fails.
soak() {
  local name="$1" count="$2" baseline="$3"
  shift 3
  echo "== $count $name, release build"
  run_cycles release "release-$name" "$count" "$@" || ok=0
  local trace="$work/release-$name.trace"
  local after_baseline after_last
  after_baseline="$(resident "$trace" "$baseline" "$count")"
  after_last="$(resident "$trace" "$count" "$count")"
  if [ -z "$after_baseline" ] || [ -z "$after_last" ]; then
    echo "   the run did not reach cycle $count:"; tail -n 5 "$trace" "$work/release-$name.err"
    ok=0
  else
    local hubs growth
    hubs="$(entered "$trace")"
    echo "   the bot reached the hub $hubs times in $count cycles"
    [ "$hubs" -eq "$count" ] || ok=0
    growth=$(( after_last - after_baseline ))
    echo "   resident after cycle $baseline: $after_baseline KiB; after cycle $count: $after_last KiB; growth $growth KiB (goal: at most 1024)"
    [ "$growth" -le 1024 ] || ok=0
  fi

  echo "== $count $name, AddressSanitizer build with LeakSanitizer"
  run_cycles dev "asan-$name" "$count" "$@" || ok=0
  if grep -q "LeakSanitizer" "$work/asan-$name.err"; then
    echo "   LeakSanitizer reported leaks:"; sed -n '/LeakSanitizer/,$p' "$work/asan-$name.err" | head -n 40
    ok=0
  else
    local hubs
    hubs="$(entered "$work/asan-$name.trace")"
    echo "   the bot reached the hub $hubs times in $count cycles"
    [ "$hubs" -eq "$count" ] || ok=0
    echo "   LeakSanitizer: no leak reported ($(resident "$work/asan-$name.trace" "$count" "$count") KiB resident at the end, with the sanitizer's own memory)"
  fi
}

echo "== building (release and dev)"
build release
build dev
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

ok=1
soak cycles "$cycles" 50
soak tours "$tours" 10 --goal tour

if [ "$ok" -eq 1 ]; then echo "== soak passed"; else echo "== soak FAILED"; fi
[ "$ok" -eq 1 ]
