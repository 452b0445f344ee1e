#!/usr/bin/env bash
# Fuzzes the decoders: scripts/fuzz.sh SECONDS [TARGET...]
#
# Builds the libFuzzer binaries (clang, build/fuzz) and runs every target of tests/fuzz (or the ones named,
# `image_tga` or `fuzz_image_tga`) for SECONDS each, several at a time, each from its generated seed
# corpus plus the committed inputs of tests/fuzz/corpus/<name>/. Prints one line per target: the runs,
# the new corpus inputs and the findings (a crash, a sanitizer report, a leak, an input slower than
# QEL_FUZZ_TIMEOUT seconds, kept as slow-unit-* when slower than 10 s but ending, or one above
# QEL_FUZZ_RSS_MB megabytes), and exits 1 when there is a finding.
#
# Each target works in build/fuzz/run/<name>/ (made fresh): corpus/ (the seeds, then what libFuzzer
# adds), findings/ (crash-*, timeout-*, oom-*, leak-* files) and log.txt. A finding is replayed in the
# test build with `qel_fuzz_replay <name> <file>` and, once mended, committed under tests/fuzz/corpus/.
#
# QEL_FUZZ_JOBS targets at a time (6), QEL_FUZZ_BUILD_JOBS compile jobs (6), QEL_FUZZ_TIMEOUT (5; at least
# 30 for game_stream) and QEL_FUZZ_RSS_MB (2048) per input; QEL_FUZZ_NO_BUILD=1 runs the binaries as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
jobs="${QEL_FUZZ_JOBS:-6}"
build_jobs="${QEL_FUZZ_BUILD_JOBS:-6}"
timeout="${QEL_FUZZ_TIMEOUT:-5}"
rss_mb="${QEL_FUZZ_RSS_MB:-2048}"

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds="$1"
shift

# The targets are the qel_add_fuzz_target calls of tests/fuzz/CMakeLists.txt.
mapfile -t known < <(sed -n 's/^qel_add_fuzz_target(\([a-z0-9_]*\) .*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
names=()
if [ $# -eq 0 ]; then
  names=("${known[@]}")
else
  for arg in "$@"; do
    name="${arg#fuzz_}"
    if ! printf '%s\n' "${known[@]}" | grep -qx "$name"; then
      echo "fuzz: no target $arg in tests/fuzz/CMakeLists.txt" >&2
      exit 2
    fi
    names+=("$name")
  done
fi

if [ -z "${QEL_FUZZ_NO_BUILD:-}" ]; then
  if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQEL_BUILD_FUZZ=ON -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCH=OFF -DQEL_SANITIZE=ON -DQEL_WERROR=OFF >/dev/null
  fi
  if [ $# -eq 0 ]; then
    cmake --build "$build" -j"$build_jobs" --target tests/fuzz/all
  else
    cmake --build "$build" -j"$build_jobs" --target "${names[@]/#/fuzz_}"
  fi
fi

# One target: a fresh work folder, the seeds, then libFuzzer with its final statistics in the log.
run_one() {
  local name="$1" binary="$build/tests/fuzz/fuzz_$1" work="$build/run/$1"
  # An input of the game stream may enter the world, and one field start alone takes seconds under the
  # sanitizers on a busy machine (the target lets at most one scene build happen per input): it gets 30
  # seconds per input, and only an input slower than that counts.
  local unit_timeout="$timeout" slow_flag=()
  if [ "$name" = game_stream ] && [ "$timeout" -lt 30 ]; then
    unit_timeout=30
    slow_flag=(-report_slow_units=30)
  fi
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/findings"
  if [ ! -x "$binary" ]; then
    echo "fuzz_$name: not built" >"$work/log.txt"
    return 0
  fi
  "$binary" --write-seeds "$work/corpus" >"$work/log.txt" 2>&1 || true
  local dirs=("$work/corpus")
  if [ -d "$root/tests/fuzz/corpus/$name" ]; then
    dirs+=("$root/tests/fuzz/corpus/$name")
  fi
  # The work folder is the current one: a target that makes a game folder of its own makes it there.
  (cd "$work" && QEL_HEADLESS=1 SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan_third_party.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
    "$binary" -max_total_time="$seconds" -timeout="$unit_timeout" "${slow_flag[@]}" -rss_limit_mb="$rss_mb" \
    -print_final_stats=1 -artifact_prefix="$work/findings/" "${dirs[@]}" >>"$work/log.txt" 2>&1) || true
}

# One line per target from its work folder.
report_one() {
  local name="$1" work="$build/run/$1" log="$build/run/$1/log.txt"
  local runs added findings files
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  added="$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -n 1)"
  files="$(cd "$work/findings" 2>/dev/null && ls | tr '\n' ' ')"
  findings="$(ls "$work/findings" 2>/dev/null | wc -l)"
  if [ -z "$runs" ]; then
    # No statistics: the binary is missing or died before fuzzing (a fault while reading the corpus
    # folder is still a finding when it wrote its input).
    runs="?"
    added="?"
    if [ "$findings" -eq 0 ]; then
      findings="1"
      files="(no statistics, see $log)"
    fi
  fi
  printf '%-34s runs %10s  new %6s  findings %s %s\n' "fuzz_$name" "$runs" "$added" "$findings" "$files"
}

export -f run_one
export root build seconds timeout rss_mb
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

status=0
for name in "${names[@]}"; do
  line="$(report_one "$name")"
  echo "$line"
  case "$line" in
    *"findings 0 "*) ;;
    *) status=1 ;;
  esac
done
exit "$status"
