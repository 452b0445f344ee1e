#!/usr/bin/env bash
# Starts the client in a game folder of its own (./run/ by default, or $QEL_GAME_DIR), from the
# dev build; it builds nothing. Arguments are passed to the client, e.g. scripts/run.sh -pack
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$root/build/dev/qel"
game_dir="${QEL_GAME_DIR:-$root/run}"
if [ ! -x "$binary" ]; then
  echo "run: $binary not found; build it first: cmake --preset dev && cmake --build --preset dev" >&2
  exit 1
fi
mkdir -p "$game_dir"
cp "$binary" "$game_dir/qel"
cd "$game_dir"
echo "run: starting qel in $game_dir"
status=0
./qel "$@" || status=$?
[ -f clientlogs.log ] && echo "run: client log at $game_dir/clientlogs.log"
exit $status
