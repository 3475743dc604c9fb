#!/usr/bin/env bash
# Times whole runs of the simulator on a slot in a disk folder (inside the
# build folder, never /tmp, which may live in memory): a new game, a whole
# season (days 0 to 76 with every competition and the season end, each day
# committed crash-safe) and day 76 alone; and, as the floors under the new
# game, an empty process (/bin/true) and a program that does only what a new
# game must do with the disk (reads the starting world, writes a slot's
# files, one flush, the rename). Prints the median of RUNS runs of each:
# wall, cpu (user + sys), user, sys and peak memory.
#
# A settled world costs more than a new one: after a hundred seasons many
# players retire every season and each new player draws his names from the
# world. So a second game (club 5, seed 3, played with seed 9, whose manager
# keeps his job for a hundred seasons) is played a hundred seasons once, and
# its first season (first) is timed beside a season of the hundred-season
# slot (season100).
#
# The chronicle's cost: `bare` plays the season of `season` and `bare100`
# that of `season100` with dravelin-sim-bare, the same simulator whose play
# keeps no chronicle (built for this comparison only).
#
#   scripts/bench_season.sh                 # Release build in build-rel/, 7 runs
#   scripts/bench_season.sh build-rel 11
#   scripts/bench_season.sh build-rel 11 OTHER-SIM   # times another build's
#                                           # simulator (before and after)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${2:-7}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAVELIN_TESTS=OFF \
  -DDRAVELIN_BENCH=OFF >/dev/null
cmake --build "$build" --target dravelin-sim dravelin-sim-bare dravelin-disk-floor \
  dravelin-bench-run world >/dev/null
sim=$(realpath "${3:-$build/dravelin-sim}")
bare=$(realpath "$build/dravelin-sim-bare")
run=$(realpath "$build/dravelin-bench-run")
floor=$(realpath "$build/dravelin-disk-floor")
work=$(mktemp -d -p "$(realpath "$build")" bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
fresh_root() {
  rm -rf "$1" && mkdir -p "$1/saves" && : >"$1/saves/saves.dat"
  ln -s "$(realpath "$build/data")" "$1/data"
}
# time_run NAME CMD...: one measured run (wall, user and sys seconds to the
# microsecond, peak memory in kB) of that one process, appended to
# $work/times.NAME. dravelin-bench-run starts it from a small parent, so
# neither a large parent's start nor its memory is counted.
time_run() {
  local name=$1
  shift
  "$run" "$@" >>"$work/times.$name"
}

root=$work/root
fresh_root "$root"
"$sim" --root "$root" new --slot 0 --league 1 --club 3 --game Bench --manager Trenér --seed 5 \
  >/dev/null
cp -r "$root/saves/0" "$work/day0"
"$sim" --root "$root" play --slot 0 --to-day 76 --seed 7 --quiet --accept-offers >/dev/null
cp -r "$root/saves/0" "$work/day76"
fresh_root "$root"
"$sim" --root "$root" new --slot 0 --league 1 --club 5 --game Bench --manager Trenér --seed 3 \
  >/dev/null
cp -r "$root/saves/0" "$work/first"
"$sim" --root "$root" play --slot 0 --days 7700 --seed 9 --quiet --accept-offers >/dev/null
cp -r "$root/saves/0" "$work/season100"

for ((k = 0; k < runs; k++)); do
  fresh_root "$root" && sync
  time_run new "$sim" --root "$root" new --slot 0 --league 1 --club 3 --game Bench \
    --manager Trenér --seed 5
  time_run empty /bin/true
  fresh_root "$root" && sync
  time_run floor "$floor" "$root/data" "$work/day0" "$root/saves"
  rm -rf "$root/saves/0" && cp -r "$work/day0" "$root/saves/0" && sync
  time_run season "$sim" --root "$root" play --slot 0 --days 77 --seed 7 --quiet --accept-offers
  rm -rf "$root/saves/0" && cp -r "$work/day0" "$root/saves/0" && sync
  time_run bare "$bare" --root "$root" play --slot 0 --days 77 --seed 7 --quiet --accept-offers
  rm -rf "$root/saves/0" && cp -r "$work/day76" "$root/saves/0" && sync
  time_run day76 "$sim" --root "$root" play --slot 0 --days 1 --seed 7 --quiet --accept-offers
  # Days 0 to 75 played as play does and as the holiday does (its news
  # gathered, printed by neither): the holiday may cost at most 1.2 × play.
  rm -rf "$root/saves/0" && cp -r "$work/day0" "$root/saves/0" && sync
  time_run play75 "$sim" --root "$root" play --slot 0 --to-day 76 --seed 7 --quiet
  rm -rf "$root/saves/0" && cp -r "$work/day0" "$root/saves/0" && sync
  time_run holiday75 "$sim" --root "$root" play --slot 0 --holiday --seed 7 --quiet
  for slot in first season100; do
    rm -rf "$root/saves/0" && cp -r "$work/$slot" "$root/saves/0" && sync
    time_run "$slot" "$sim" --root "$root" play --slot 0 --days 77 --seed 9 --quiet \
      --accept-offers
  done
  rm -rf "$root/saves/0" && cp -r "$work/season100" "$root/saves/0" && sync
  time_run bare100 "$bare" --root "$root" play --slot 0 --days 77 --seed 9 --quiet --accept-offers
done

echo "median of $runs runs, whole process, slot in $(df --output=fstype "$work" | tail -n 1) folder"
printf '%-10s %9s %9s %9s %9s %9s\n' "" "wall ms" "cpu ms" "user ms" "sys ms" "peak MB"
for name in empty floor new season bare day76 play75 holiday75 first season100 bare100; do
  awk -v name="$name" '
    { w[NR] = $1; u[NR] = $2; s[NR] = $3; c[NR] = $2 + $3; m[NR] = $4 }
    function median(a, n,   i, j, t) {
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END { printf "%-10s %9.1f %9.1f %9.1f %9.1f %9.1f\n", name, 1000 * median(w, NR),
          1000 * median(c, NR), 1000 * median(u, NR), 1000 * median(s, NR), median(m, NR) / 1024 }' "$work/times.$name"
done
# The chronicle's files (records/chronicle.h) after the hundred seasons.
chronicle=(clubs.sav names.sav results.sav reports.sav seasons.sav careers.sav playernames.sav)
bytes=0
for f in "${chronicle[@]}"; do
  if [[ -f $work/season100/$f ]]; then
    bytes=$((bytes + $(stat -c %s "$work/season100/$f")))
  fi
done
seasons=$(($(stat -c %s "$work/season100/seasons.sav") / 1072))
echo "chronicle after $seasons seasons: $((bytes / 1024)) kB, $((bytes / seasons / 1024)) kB a season"
