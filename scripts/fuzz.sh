#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of
# them: first over its regression inputs (fuzz/regressions/<target>/, every
# crash found so far), then from the corpus of a new game until a time or a
# number of inputs is reached, several targets at once.
#
#   scripts/fuzz.sh 20                    # 20 s per target, as the test run does
#   scripts/fuzz.sh --time 2h             # two hours per target (s, m, h)
#   scripts/fuzz.sh --inputs 10000000     # ten million inputs per target
#   scripts/fuzz.sh --jobs 6 --slot-jobs 3 --inputs 1e7 --targets "slot clubs"
#
# --jobs N runs N fuzzer processes at a time (default: the machine's cores,
# nproc); --slot-jobs K gives the whole-slot target K of them, which share its
# inputs (and its corpus) between them. A target runs once per job given it,
# the slowest (slot) first. At the end every process prints its inputs and
# inputs a second, the whole-slot target also by kind of day (the inputs that
# the loader accepted). New crashes are written to build-fuzz/crashes/<target>/
# and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets="slot clubs players state history slots fixtures sidefiles journal chronicle ids scouting fame ledger"
targets=$all_targets
jobs=$(nproc)
slot_jobs=1
limit=(-max_total_time=10)
while (($# > 0)); do
  case $1 in
  --jobs) jobs=$2; shift 2 ;;
  --slot-jobs) slot_jobs=$2; shift 2 ;;
  --targets) targets=$2; shift 2 ;;
  --time)
    t=$2
    case $t in
    *h) seconds=$((${t%h} * 3600)) ;;
    *m) seconds=$((${t%m} * 60)) ;;
    *s) seconds=${t%s} ;;
    *) seconds=$t ;;
    esac
    limit=(-max_total_time="$seconds")
    shift 2 ;;
  --inputs) limit=(-runs="$(printf '%.0f' "$2")"); shift 2 ;;
  [0-9]*) limit=(-max_total_time="$1"); shift ;;
  *) echo "fuzz.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDRAVELIN_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export DRAVELIN_FUZZ_SLOT_STATS=1

# The longest input each target is given: its largest file, and room for a
# mutation to make it a little longer. The slot input holds a league's club
# and player files (about 68 kB); a journal of a whole season's end is some
# 360 kB, of which the first 16 kB already reach every part of its reader.
max_len() {
  case $1 in
  slot) echo 72000 ;;
  clubs | players) echo 10000 ;;
  state) echo 3600 ;;
  history) echo 800 ;;
  slots) echo 400 ;;
  fixtures) echo 3000 ;;
  sidefiles) echo 4000 ;;
  journal) echo 16384 ;;
  chronicle) echo 65536 ;;
  ids) echo 60000 ;;
  scouting) echo 8000 ;;
  fame) echo 4000 ;;
  ledger) echo 1000 ;;
  esac
}

for target in $targets; do
  regressions=fuzz/regressions/$target
  if [[ -d $regressions ]] && compgen -G "$regressions/*" >/dev/null; then
    "build-fuzz/fuzz_$target" -runs=0 "$regressions"/* 2>&1 | tail -n 1
  fi
done

# One process per job: the slot target's jobs share its inputs.
runs=()
for target in $targets; do
  n=1
  [[ $target == slot ]] && n=$slot_jobs
  for ((i = 1; i <= n; ++i)); do
    runs+=("$target $i $n")
  done
done

run_one() {
  local target=$1 i=$2 n=$3
  local crashes=build-fuzz/crashes/$target work=build-fuzz/work/$target
  local log=build-fuzz/fuzz_$target.$i.log
  local this=("${limit[@]}")
  if [[ ${limit[0]} == -runs=* && $n -gt 1 ]]; then
    this=(-runs=$(((${limit[0]#-runs=} + n - 1) / n)))
  fi
  mkdir -p "$crashes" "$work"
  "build-fuzz/fuzz_$target" "${this[@]}" -max_len="$(max_len "$target")" -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$crashes/" -print_final_stats=1 "$work" \
    "build-fuzz/corpus/$target" >"$log" 2>&1
}

failed=()
declare -A pid_run=()
next=0
while ((next < ${#runs[@]} || ${#pid_run[@]} > 0)); do
  while ((next < ${#runs[@]} && ${#pid_run[@]} < jobs)); do
    # shellcheck disable=SC2086
    run_one ${runs[next]} &
    pid_run[$!]=${runs[next]}
    next=$((next + 1))
  done
  status=0
  wait -n -p done_pid "${!pid_run[@]}" || status=$?
  # shellcheck disable=SC2206
  parts=(${pid_run[$done_pid]})
  unset "pid_run[$done_pid]"
  log=build-fuzz/fuzz_${parts[0]}.${parts[1]}.log
  line="fuzz_${parts[0]} ($((parts[1]))/${parts[2]}): $(grep -E \
    'stat::number_of_executed_units|stat::average_exec_per_sec' "$log" |
    awk '{printf "%s %s  ", $1, $2}')"
  echo "$line"
  grep -E '^fuzz_slot: ' "$log" | sed 's/^/  /' || true
  if ((status != 0)); then
    tail -n 40 "$log"
    echo "fuzz_${parts[0]} found a fault; its input is in build-fuzz/crashes/${parts[0]}/"
    failed+=("${parts[0]}")
  fi
done
if ((${#failed[@]} > 0)); then
  echo "faults in: ${failed[*]}"
  exit 1
fi
