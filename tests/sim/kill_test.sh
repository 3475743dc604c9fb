#!/usr/bin/env bash
# Kills `dravelin-sim play` with SIGKILL at random moments of a day and checks
# that the slot then loads and holds exactly the state before the day or
# exactly the state after it (compared with a reference run of the same seed).
#
# Usage: kill_test.sh SIM DATA [KILLS] [DAYS] [SEED] [SPAN]
#   KILLS     number of kills (default 12)
#   DAYS      the days struck: LAST for 0..LAST (default 4), or FIRST-LAST;
#             the first kill and every tenth strike the last day, so that
#             with 76 the season end is always among them. The game is
#             brought to FIRST by one run of the simulator.
#   SEED      seed of the game and of the kill moments (default 1; a failure
#             prints it, and the same SEED replays the same game and draws)
#   SPAN      days each killed run plays (default 1); with more than one the
#             running game's journal holds a record per day, and the slot
#             must then hold the state after a whole number of them
# In runs of one day a journal left behind means that the kill struck inside
# the day's commit, and a slot left without one as it was before the day
# means that it struck before the commit began. With at least 50 kills of
# one-day runs the test fails unless both happened, so that it cannot pass
# by striking only one side of the commit.
# A longer run: tests/sim/kill_test.sh build-test/dravelin-sim build-test/data 200 76 [SEED]
set -uo pipefail
SIM=$1
DATA=$2
KILLS=${3:-12}
DAYS=${4:-4}
SEED=${5:-1}
SPAN=${6:-1}
[[ $SPAN =~ ^[1-9][0-9]*$ ]] || {
  echo "kill_test.sh: SPAN must be a whole number from 1, not '$SPAN'"
  exit 2
}
[[ $SEED =~ ^[0-9]+$ ]] || {
  echo "kill_test.sh: SEED must be a whole number, not '$SEED'"
  exit 2
}
if [[ $DAYS == *-* ]]; then
  FIRST_DAY=${DAYS%-*} LAST_DAY=${DAYS#*-}
else
  FIRST_DAY=0 LAST_DAY=$DAYS
fi
RANDOM=$SEED
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
root=$work/root
mkdir -p "$root/saves" && : > "$root/saves/saves.dat" && ln -s "$(realpath "$DATA")" "$root/data"
slot=$root/saves/0
other=$root/saves/5
fail() {
  echo "FAILED: $*"
  echo "seed $SEED; again with: $0 $SIM $DATA $KILLS $DAYS $SEED $SPAN"
  exit 1
}

now_ms() { date +%s%3N; }

"$SIM" --root "$root" new --slot 5 --league 2 --club 3 --game Jiná --manager Druhý --seed 2 >/dev/null ||
  fail "new game in slot 5"
"$SIM" --root "$root" new --slot 0 --league 1 --club 4 --game Pokus --manager Tester --seed "$SEED" \
  >/dev/null || fail "new game in slot 0"
if ((FIRST_DAY > 0)); then
  "$SIM" --root "$root" play --slot 0 --days "$FIRST_DAY" --seed "$SEED" >/dev/null ||
    fail "playing up to day $FIRST_DAY"
fi
cp -r "$other" "$work/other" && cp "$root/saves/saves.dat" "$work/saves.dat"

# Reference: the state before each day d in ref/d, each day played by its own
# run with seed SEED + d; the run's length bounds the kill moment.
declare -a length
for ((d = FIRST_DAY; d <= LAST_DAY; d++)); do
  cp -r "$slot" "$work/ref$d"
  start=$(now_ms)
  # Status 3: the season end dismissed the manager; the day is complete.
  "$SIM" --root "$root" play --slot 0 --days 1 --seed $((SEED + d)) >/dev/null
  rc=$?
  ((rc == 0 || rc == 3)) || fail "reference day $d"
  length[d]=$(($(now_ms) - start + 1))
done
cp -r "$slot" "$work/ref$((LAST_DAY + 1))"
# With SPAN > 1: the state after k of the SPAN days that a run from ref/d
# plays, in ref/d+k (k = 1 is ref/d+1 itself), and the length of such a run.
if ((SPAN > 1)); then
  for ((d = FIRST_DAY; d <= LAST_DAY; d++)); do
    for ((k = 1; k <= SPAN; k++)); do
      rm -rf "$slot" && cp -r "$work/ref$d" "$slot"
      start=$(now_ms)
      "$SIM" --root "$root" play --slot 0 --days "$k" --seed $((SEED + d)) >/dev/null
      rc=$?
      ((rc == 0 || rc == 3)) || fail "reference days $d+$k"
      length[d]=$(($(now_ms) - start + 1))
      cp -r "$slot" "$work/span$d-$k"
    done
  done
fi

befores=0 afters=0 working=0 journalled=0 halfwritten=0 before_commit=0
declare -A moments
declare -a struck after_days
# strike K D DELAY_US: kill number K, in a run of day D after DELAY_US
# microseconds, and the checks of what it left.
strike() {
  local k=$1
  d=$2
  delay_us=$3
  struck[d]=$((${struck[d]:-0} + 1))
  rm -rf "$slot" && cp -r "$work/ref$d" "$slot"
  "$SIM" --root "$root" play --slot 0 --days "$SPAN" --seed $((SEED + d)) >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # Where the kill struck, seen in the folder it left.
  left_journal=0
  if [[ -f $slot/.journal ]]; then
    journalled=$((journalled + 1))
    left_journal=1
  else
    working=$((working + 1))
  fi
  if compgen -G "$slot/*.tmp" >/dev/null; then
    halfwritten=$((halfwritten + 1))
  fi
  moments["$d:$((delay_us / 1000))"]=1
  # Opening the slot settles it.
  "$SIM" --root "$root" table --slot 0 --league 1 >/dev/null ||
    fail "kill $k (day $d after $delay_us us): the slot does not load"
  [[ ! -e $slot/.journal ]] || fail "kill $k: the journal was left"
  if diff -r "$slot" "$work/ref$d" >/dev/null; then
    befores=$((befores + 1))
    ((left_journal == 1)) || before_commit=$((before_commit + 1))
  elif ((SPAN == 1)) && diff -r "$slot" "$work/ref$((d + 1))" >/dev/null; then
    afters=$((afters + 1))
  else
    matched=0
    for ((j = 1; SPAN > 1 && j <= SPAN; j++)); do
      if diff -r "$slot" "$work/span$d-$j" >/dev/null; then
        matched=$j
        break
      fi
    done
    if ((matched == 0)); then
      diff -rq "$slot" "$work/ref$d"
      fail "kill $k (day $d after $delay_us us): the slot is neither before nor after a day"
    fi
    afters=$((afters + 1))
    after_days[matched]=$((${after_days[matched]:-0} + 1))
  fi
  diff -r "$other" "$work/other" >/dev/null || fail "kill $k: slot 5 changed"
  cmp -s "$root/saves/saves.dat" "$work/saves.dat" || fail "kill $k: saves.dat changed"
}
for ((k = 1; k <= KILLS; k++)); do
  if ((k % 10 == 1)); then
    d=$LAST_DAY
  else
    d=$((FIRST_DAY + RANDOM % (LAST_DAY - FIRST_DAY + 1)))
  fi
  # Microseconds, spread over the whole run of that day.
  strike "$k" "$d" $(((RANDOM * 32768 + RANDOM) % (length[d] * 1000)))
done
# The commit is a small part of a day's run, the more so on a fast or busy
# machine. When no kill of a long enough run struck inside it, more kills
# are aimed at the run's last part, where the commit is, until one does.
aimed=0
if ((SPAN == 1 && KILLS >= 50)); then
  while ((journalled == 0 && aimed < 400)); do
    aimed=$((aimed + 1))
    d=$((FIRST_DAY + RANDOM % (LAST_DAY - FIRST_DAY + 1)))
    span_us=$((length[d] * 1000))
    strike $((KILLS + aimed)) "$d" $((span_us / 2 + (RANDOM * 32768 + RANDOM) % (span_us / 2 + 1)))
  done
fi
echo "kills: $KILLS at ${#moments[@]} distinct moments (day:ms) in days $FIRST_DAY..$LAST_DAY (seed $SEED)"
echo "kills in day $LAST_DAY: ${struck[LAST_DAY]:-0}; aimed at the commit after them: $aimed"
echo "left no journal: $working, a journal (complete or torn): $journalled"
echo "left a file half replaced outside the day (*.tmp): $halfwritten"
echo "slot loaded and matched: before the day $befores, after the day $afters"
for ((j = 1; SPAN > 1 && j <= SPAN; j++)); do
  echo "  after $j of the $SPAN days: ${after_days[j]:-0}"
done
if ((SPAN == 1)); then
  echo "struck inside the commit (left a journal): $journalled"
  echo "struck before the commit began (no journal, the day before): $before_commit"
  if ((KILLS >= 50)); then
    ((journalled > 0)) || fail "none of the $KILLS kills and $aimed aimed ones struck inside a commit"
    ((before_commit > 0)) || fail "none of the $KILLS kills struck before a commit began"
  fi
fi
