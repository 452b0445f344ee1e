#!/usr/bin/env bash
# Starts the client in a game folder of its own (./run/ by default, or $QEL_GAME_DIR), from the release
# build (QEL_BUILD_DIR=build/dev runs the sanitizer build instead); it builds nothing. The sample data set
# is generated into the folder first (files it does not make are kept; the user settings file is written only
# where there is none, so a new folder plays at 60 frames a second and the player's own file stays as it is),
# qel is copied beside it and started with the script's arguments, e.g. scripts/run.sh -pack.
# QEL_HEADLESS=1 runs it without a window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QEL_BUILD_DIR:-$root/build/release}"
binary="$build/qel"
generator="$build/tools/sampledata/qel_sampledata"
game_dir="${QEL_GAME_DIR:-$root/run}"
for file in "$binary" "$generator"; do
  if [ ! -x "$file" ]; then
    echo "run: $file not found; build it first: cmake --preset release && cmake --build --preset release" >&2
    exit 1
  fi
done
# A sanitizer build reports leaks at the end; the libraries we do not own are let off, ours are not.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan_third_party.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -p "$game_dir"
"$generator" "$game_dir"
cp "$binary" "$game_dir/qel"
cd "$game_dir"
# The scripted test server beside the client, on the sample server list's port (127.0.0.1:8281), so the
# sample account can log in; QEL_NO_TEST_SERVER=1 leaves it out (the client then finds no server).
testserver="$build/tools/testserver/qel_testserver"
if [ -z "${QEL_NO_TEST_SERVER:-}" ] && [ -x "$testserver" ] && [ "${1:-}" != "-pack" ]; then
  "$testserver" --road login --port 8281 --profile "$root/data/protocol.ini" >testserver.log 2>&1 &
  testserver_pid=$!
  trap 'kill "$testserver_pid" 2>/dev/null || true' EXIT
  echo "run: test server on 127.0.0.1:8281 (log in $game_dir/testserver.log)"
fi
echo "run: starting qel in $game_dir"
status=0
./qel "$@" || status=$?
[ -f clientlogs.log ] && echo "run: client log at $game_dir/clientlogs.log"
exit $status
