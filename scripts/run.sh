#!/usr/bin/env bash
# Starts the client in a game folder of its own (./run/ by default, or $QEL_GAME_DIR), from the release
# build (QEL_BUILD_DIR=build/dev runs the sanitizer build instead); it builds nothing. The sample data set
# is generated into the folder first (files the player changed there, such as the settings, are kept),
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
echo "run: starting qel in $game_dir"
status=0
./qel "$@" || status=$?
[ -f clientlogs.log ] && echo "run: client log at $game_dir/clientlogs.log"
exit $status
