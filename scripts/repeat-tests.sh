#!/usr/bin/env bash
# Runs the README's test command, scripts/test.sh, several times in a row
# (without the fuzzers: DRAVELIN_FUZZ_SECONDS=0) to show that the suite passes
# on every run, and counts the green and red runs and the tests that failed.
# Chosen runs get a second, CPU-heavy job alongside, as on a loaded CI machine:
# the core and window test programs of build-test/ run over and over, with
# scratch folders of their own, until that run ends.
#
#   scripts/repeat-tests.sh                 # 10 runs, runs 3, 6 and 9 loaded
#   scripts/repeat-tests.sh 2 2             # 2 runs, the second loaded
#   scripts/repeat-tests.sh 10 1,4,7,10 -R Keyboard   # further arguments go to ctest
#
# Each run's output is kept in build-test/repeat/run-N.log.
set -uo pipefail
cd "$(dirname "$0")/.." || exit
runs=${1:-10}
loaded=${2:-3,6,9}
shift $(($# < 2 ? $# : 2))
[[ $runs =~ ^[0-9]+$ && $runs -gt 0 ]] || {
  echo "usage: scripts/repeat-tests.sh [RUNS] [LOADED_RUNS,...] [CTEST_ARGS...]"
  exit 2
}
logs=build-test/repeat
mkdir -p "$logs"
export DRAVELIN_FUZZ_SECONDS=0

load_pid=
stop_load() {
  if [[ -n $load_pid ]]; then
    kill -- -"$load_pid" 2>/dev/null
    wait "$load_pid" 2>/dev/null
    load_pid=
  fi
}
trap stop_load EXIT
trap 'exit 130' INT TERM

# The second job: the test programs themselves, outside ctest, in a loop.
start_load() {
  set -m
  (
    export QT_QPA_PLATFORM=offscreen DRAVELIN_DATA=$PWD/build-test/data
    export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
    export XDG_RUNTIME_DIR=$PWD/$logs/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    while :; do
      for program in core_tests screen_tests; do
        timeout --foreground 900 "build-test/$program" --gtest_brief=1 >/dev/null 2>&1
      done
    done
  ) &
  load_pid=$!
  set +m
}

green=0 red=0
declare -A failures=()
summary=()
for ((run = 1; run <= runs; run++)); do
  load=no
  if [[ ,$loaded, == *,$run,* ]]; then
    load=yes
    # The build first, so that the load does not race it for its files.
    scripts/test.sh -N >/dev/null 2>&1
    start_load
  fi
  start=$(date +%s)
  scripts/test.sh "$@" >"$logs/run-$run.log" 2>&1
  rc=$?
  stop_load
  seconds=$(($(date +%s) - start))
  failed=$(sed -n '/The following tests FAILED:/,$p' "$logs/run-$run.log" |
    sed -n 's/^[[:space:]]*[0-9]* - \(.*\)$/\1/p')
  if ((rc == 0)); then
    green=$((green + 1))
    result=green
  else
    red=$((red + 1))
    result="red (exit $rc)"
  fi
  while IFS= read -r t; do
    [[ -n $t ]] && failures[$t]=$((${failures[$t]:-0} + 1))
  done <<<"$failed"
  line="run $run: $result in ${seconds} s, second job alongside: $load"
  summary+=("$line")
  echo "$line"
  [[ -n $failed ]] && sed 's/^/    /' <<<"$failed"
done

echo
echo "runs: $runs, green: $green, red: $red (loaded runs: $loaded)"
if ((${#failures[@]} > 0)); then
  echo "failed tests (runs):"
  for t in "${!failures[@]}"; do
    echo "  ${failures[$t]}  $t"
  done | sort -k2
fi
((red == 0))
