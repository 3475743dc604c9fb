#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of
# them: first over its regression inputs (fuzz/regressions/<target>/, every
# crash found so far), then from the corpus of a new game for SECONDS seconds.
#
#   scripts/fuzz.sh          # 10 s per target, as the test run does
#   scripts/fuzz.sh 3600     # the long run: an hour per target
#
# New crashes are written to build-fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDRAVELIN_FUZZ=ON >/dev/null
cmake --build build-fuzz
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in slot clubs players state history slots fixtures sidefiles journal; do
  bin=build-fuzz/fuzz_$target
  regressions=fuzz/regressions/$target
  if [[ -d $regressions ]] && compgen -G "$regressions/*" >/dev/null; then
    "$bin" -runs=0 "$regressions"/* 2>&1 | tail -n 1
  fi
  crashes=build-fuzz/crashes/$target
  work=build-fuzz/work/$target
  mkdir -p "$crashes" "$work"
  # The slot input holds a league's club and player files (about 66 kB).
  "$bin" -max_total_time="$seconds" -max_len=70000 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "build-fuzz/corpus/$target" \
    2>"build-fuzz/fuzz_$target.log" || {
    tail -n 40 "build-fuzz/fuzz_$target.log"
    echo "fuzz_$target found a fault; its input is in $crashes/"
    exit 1
  }
  echo "fuzz_$target: $(grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' \
    "build-fuzz/fuzz_$target.log" | awk '{printf "%s %s  ", $1, $2}')"
done
