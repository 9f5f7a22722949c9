#!/usr/bin/env bash
# The client's main job on one machine: builds what is missing (the release
# preset), starts the development game server on free loopback ports, runs
# the client's bot against it through the road into the game (60 frames a
# second on the wall clock), stops the server at the end and exits with the
# bot's status (0: it reached its goal).
#
#   tools/run-client.sh [client options]   e.g. --pause 3 --logout --hex
#
# The server keeps its accounts in build/release/devserver/state.json and
# the client its device id and settings in build/release/tkclient/home/:
# the first run makes a role, later runs go straight to the hub (remove both
# to start over). build/release/tools/tkclient/tkclient --help lists the
# client's options.
#
# A goal among the client options (--goal NAME or --goal=NAME; hub when
# none is given) picks the dev server's options and state file from the
# goal table below; the option itself goes on to the client unchanged.
#
# Two settings from the environment, for the tests:
#   TK_BUILD_DIR        a build folder whose programs are used as they are
#                       (nothing is built)
#   TK_DEVSERVER_STATE  the server's state file instead of the goal's
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

# The goal table: the one place the dev server's options for a goal of the
# bot come from. Columns: the goal, the state file (in the build folder's
# devserver/), the server options. The goals that start with a new role
# share one state file; a goal whose roles are made differently (say with
# --veteran) needs a file of its own, so that a later run of another goal
# does not find them. A row is added only once the bot accepts its goal.
goal_table="
hub       state.json
tutorial  state.json
battle    state-battle.json    --veteran --fight-on-entry 101
level     state-level.json     --veteran
chapter   state-chapter.json   --veteran
cards     state-cards.json     --veteran --progress 202
dungeon   state-dungeon.json   --veteran --progress 201
tech      state-tech.json      --veteran --progress 301
home      state-home.json      --veteran --progress 202
friends   state-friends.json   --veteran --progress 202
guild     state-guild.json     --veteran --progress 301
pk        state-pk.json        --veteran --progress 302
side      state-side.json      --veteran --progress 202 --feature-switch
evolve    state-evolve.json    --veteran --progress 302
visit     state-visit.json     --veteran --progress 302
tour      state-tour.json
boss      state-boss.json      --veteran --progress 302
arena     state-arena.json     --veteran --progress 302
skill     state-skill.json     --veteran --progress 302
equip     state-equip.json     --veteran --progress 302
tower     state-tower.json     --veteran --progress 302
gold      state-gold.json      --veteran --progress 302 --feature-switch
draw      state-draw.json      --veteran --progress 302
nanban    state-nanban.json    --veteran --progress 302
tournament  state-tournament.json  --veteran --progress 302
"

goal=hub
previous=""
for arg in "$@"; do
  case "$arg" in
    --goal=*) goal="${arg#--goal=}" ;;
    *) [ "$previous" = "--goal" ] && goal="$arg" ;;
  esac
  previous="$arg"
done
state_name=""
server_options=()
while read -r name state options; do
  if [ -n "$name" ] && [ "$name" = "$goal" ]; then
    state_name="$state"
    read -r -a server_options <<<"${options:-}"
  fi
done <<<"$goal_table"
if [ -z "$state_name" ]; then
  echo "run-client: no goal \"$goal\"; the goals are: $(awk 'NF { printf "%s%s", sep, $1; sep = " " }' <<<"$goal_table")" >&2
  exit 2
fi

if [ -n "${TK_BUILD_DIR:-}" ]; then
  build="$TK_BUILD_DIR"
else
  build=build/release
  cores="$(nproc 2>/dev/null || echo 4)"
  jobs=$(( cores < 8 ? cores : 8 ))
  log="$build/run-client-build.log"
  mkdir -p "$build"
  echo "== building the client and the dev server (release preset; a minute or more the first time)"
  if ! { [ -f "$build/build.ninja" ] || cmake --preset release; } >"$log" 2>&1 ||
     ! cmake --build --preset release -j "$jobs" --target tkclient devserver >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "run-client: the build failed (the whole log: $log)" >&2
    exit 1
  fi
fi
client="$build/tools/tkclient/tkclient"
server="$build/tools/devserver/devserver"
for program in "$client" "$server"; do
  if [ ! -x "$program" ]; then
    echo "run-client: $program is missing" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    if wait "$server_pid" 2>/dev/null; then
      echo "== the dev server stopped"
    else
      echo "run-client: the dev server ended badly:" >&2
      tail -n 20 "$work/server.err" >&2
    fi
    server_pid=""
  fi
  rm -rf "$work"
}
trap stop_server EXIT

state_file="${TK_DEVSERVER_STATE:-$build/devserver/$state_name}"
"$server" --state "$state_file" "${server_options[@]}" >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
ready=""
for _ in $(seq 1 200); do
  ready="$(head -n 1 "$work/server.out" 2>/dev/null || true)"
  case "$ready" in devserver\ ready*) break ;; esac
  if ! kill -0 "$server_pid" 2>/dev/null; then
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
    echo "run-client: the dev server did not start:" >&2
    cat "$work/server.err" >&2
    exit 1
  fi
  sleep 0.1
done
case "$ready" in
  devserver\ ready*) ;;
  *) echo "run-client: the dev server gave no ready line within 20 s" >&2; exit 1 ;;
esac
http="${ready##*http=}"
echo "== $ready (the development server, not the real game server)"

set +e
"$client" --bot --update-host "$http" "$@"
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "== the dev server's last log lines:" >&2
  tail -n 20 "$work/server.err" >&2
fi
exit "$status"
