#!/usr/bin/env bash
# Takes the README's pictures with the real client: the release build (QEL_BUILD_DIR=build/dev for the
# sanitizer build) plays a scripted player through the server list, the login, the keypad, character
# select and the field against the scripted test server, once with the characters and monsters of
# tools/testserver/scenarios/field_entities.txt and once with the merchant's wares of field_sort.txt
# (the shop and the bag open). The client's screenshot key writes BMPs, which become the PNGs of
# docs/pictures/ (or $QEL_PICTURES_DIR). It builds nothing; it fails when a picture is not made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${QEL_BUILD_DIR:-$root/build/release}")"
pictures="$(realpath -m "${QEL_PICTURES_DIR:-$root/docs/pictures}")"
work="$(mktemp -d "${TMPDIR:-/tmp}/qelshots.XXXXXX")"
trap '[ -n "${QEL_KEEP_SHOTS:-}" ] || rm -rf "$work"' EXIT
for file in "$build/qel" "$build/tools/sampledata/qel_sampledata" "$build/tools/testserver/qel_testserver"; do
  if [ ! -x "$file" ]; then
    echo "screenshots: $file not found; build it first: cmake --preset release && cmake --build --preset release" >&2
    exit 1
  fi
done
# A sanitizer build checks leaks at the end as the tests do (see README, "Commands").
export LSAN_OPTIONS="suppressions=$root/scripts/lsan_third_party.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-intercept_tls_get_addr=0}"
mkdir -p "$pictures"

# The road into the field, a screenshot (key 0x2c) at each stop: the server list, the login panel
# with the account typed, the keypad, the picked character. The keypad's digits are shuffled, so any four keys will do.
road='design 1024 768
wait scene 7 60000
wait shown 65542
+1500 key 0x2c
+300 click 430 376
wait shown 65543
+300 click 580 351
wait enabled 65871
+300 click 560 342
+200 text sampleuser
+300 key 0x2c
+200 click 560 382
+200 text qelpass1
+200 key enter
wait scene 5 60000
wait enabled 66437
+1000 key 0x2c
+300 click 427 312
+200 click 483 312
+200 click 539 312
+200 click 595 312
+200 click 437 482
wait hidden 66432
wait log Character list received
wait log Camera: the path UI\SelCamAction ends
+300 move 652 345
+300 click 652 345
wait shown 1282
wait enabled 4612
+1000 key 0x2c
+300 click 95 623
wait scene 0 60000
wait log >> Init Field Scene::End
'

# run NAME SCENARIO FIELD_STEPS: one client run in a fresh game folder; the captures stay in it.
run() {
  local name="$1" scenario="$2" steps="$3"
  local game="$work/$name"
  mkdir -p "$game"
  "$build/tools/sampledata/qel_sampledata" "$game"
  cp "$build/qel" "$game/qel"
  printf '%s%s' "$road" "$steps" >"$game/steps.txt"
  (cd "$game" && exec "$build/tools/testserver/qel_testserver" --road login --port 8281 \
    --profile "$root/data/protocol.ini" --scenario "$root/tools/testserver/scenarios/$scenario" \
    >testserver.log 2>&1) &
  local server=$!
  sleep 1
  local status=0
  (cd "$game" && SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy \
    QEL_SCRIPTED_INPUT="$game/steps.txt" QEL_LOCAL_DATE=2026-01-02 \
    timeout 180 ./qel -nolauncher >client.out 2>&1) || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  if [ "$status" -ne 0 ]; then
    echo "screenshots: the $name run ended with $status; its log:" >&2
    tail -n 20 "$game/clientlogs.log" >&2 || true
    exit 1
  fi
}

# save NAME INDEX PICTURE: capture INDEX of run NAME as docs/pictures/PICTURE.png.
save() {
  local shot
  shot="$(printf '%s/%s/ScreenShot/Capture%04d.bmp' "$work" "$1" "$2")"
  if [ ! -f "$shot" ]; then
    echo "screenshots: the $1 run made no capture $2" >&2
    exit 1
  fi
  python3 "$root/scripts/bmp_to_png.py" "$shot" "$pictures/$3.png"
  echo "screenshots: $pictures/$3.png"
}

# Leaving: the first close asks the server to leave the field, the second closes the window.
leave='+500 close
+3500 close
'
run field field_entities.txt "+5000 key 0x2c
$leave"
run windows field_sort.txt "+5000 key 0x2c
$leave"
save field 0 server-list
save field 1 login
save field 2 keypad
save field 3 character-select
save field 4 field
save windows 4 field-windows
