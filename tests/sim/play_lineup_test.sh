#!/usr/bin/env bash
# The manager's line-up of every match from the command line (play --lineup):
# the chosen players in the chosen formation at each match of the days
# played, a line-up the editor refuses stopping the command before its day,
# and the automatic line-up answered as it stands giving the files of a run
# without the option.
# Usage: play_lineup_test.sh SIM DATA
set -uo pipefail
SIM=$1
DATA=$2
. "$(dirname "$0")/lib.sh"
slot=$root/saves/3
index=0 # the manager's club record in the first league's files
at() { # slot folder, squad slot (from 1), offset: one byte of the player's record
  od -An -tu1 -j$(( ((index - 1) * 40 + $2 - 1) * 80 + $3 )) -N1 "$1/1liga.plr" | tr -d ' '
}
who() { # slot folder, squad slot: his first name and surname as stored, in hex
  od -An -tx1 -j$(( ((index - 1) * 40 + $2 - 1) * 80 )) -N32 "$1/1liga.plr" | tr -d ' \n'
}
formation() { dd if="$1/1liga.sav" bs=1 skip=$(( (index - 1) * 552 + 79 )) count=5 2>/dev/null; }
squadSize() { od -An -tu1 -j$(( (index - 1) * 552 + 142 )) -N1 "$1/1liga.sav" | tr -d ' '; }
appearances() { # slot folder: "who league+cup+European appearances" for every player
  local s
  for s in $(seq 1 "$(squadSize "$1")"); do
    echo "$(who "$1" "$s") $(( $(at "$1" "$s" 59) + $(at "$1" "$s" 63) + $(at "$1" "$s" 65) ))"
  done
}

"$SIM" --root "$root" new --slot 3 --league 1 --club 5 --game Sestava --manager "Jiří" --seed 1 >/dev/null
[[ -f $slot/main.sav ]] || { echo "FAILED: no new game"; exit 1; }
index=$(od -An -tu1 -j48 -N1 "$slot/main.sav" | tr -d ' ')
cp -r "$root" "$work/fresh"
"$SIM" --root "$root" play --slot 3 --to-next-match --seed 9 --quiet >/dev/null
cp -r "$root" "$work/matchday"
shown=$("$SIM" --root "$root" lineup --slot 3)
check "the club plays 4-3-3" "[[ \$(formation $slot) == 4-3-3 ]]"

# The weakest offered players (the last of each list) in 3-4-3, none of whom
# the automatic line-up would take, named by the squad slots of now.
weakest343 "$shown"
spec="3-4-3/$gk/$(joined "${def[@]}")/$(joined "${mid[@]}")/$(joined "${fwd[@]}")"
chosen=()
for s in "$gk" "${def[@]}" "${mid[@]}" "${fwd[@]}"; do chosen+=("$(who "$slot" "$s")"); done

# Every match of the days played fields exactly them, in 3-4-3, although each
# match re-orders the squad first: each of them gains one appearance a match,
# nobody else any.
declare -A before
while read -r id n; do before[$id]=$n; done < <(appearances "$slot")
out=$("$SIM" --root "$root" play --slot 3 --days 5 --seed 1 --lineup "$spec")
rc=$?
check "five days played with --lineup (exit $rc): $out" "[[ $rc -eq 0 && \"\$out\" == *'played 5 days'* ]]"
check "the club's formation is 3-4-3" "[[ \$(formation $slot) == 3-4-3 ]]"
matches=$(( $(grep -F "${chosen[0]}" < <(appearances "$slot") | cut -d' ' -f2) - ${before[${chosen[0]}]} ))
check "the goalkeeper played two matches or more ($matches)" "(( matches >= 2 ))"
while read -r id n; do
  want=0
  for c in "${chosen[@]}"; do [[ $id == "$c" ]] && want=$matches; done
  check "appearances of $id: $((n - before[$id])), want $want" "(( n - before[\$id] == want ))"
done < <(appearances "$slot")

# A line-up the editor refuses on the match day itself: its warning, exit
# status 1, nothing played and the slot as it was byte for byte.
while IFS='|' read -r name text lineup; do
  rm -rf "$root" && cp -r "$work/matchday" "$root"
  out=$("$SIM" --root "$root" play --slot 3 --days 3 --seed 2 --quiet --lineup "$lineup" 2>"$work/err")
  rc=$?
  check "$name: exit 1 (got $rc)" "[[ $rc -eq 1 && -z \"\$out\" ]]"
  check "$name says '$text': $(head -1 "$work/err")" "[[ \"\$(head -1 $work/err)\" == '$text'* ]]"
  check "$name: day 4 is not played" "grep -q 'at the manager.s match of day 4, which is not played' $work/err"
  check "$name: the slot is unchanged" "diff -r $slot $work/matchday/saves/3 >/dev/null"
done <<EOF
a defender twice|Některý hráč je zadán vícekrát!|3-4-3/$gk/${def[0]},${def[1]},${def[0]}/$(joined "${mid[@]}")/$(joined "${fwd[@]}")
an empty shown box|Sestava není kompletní!|3-4-3/$gk/$(joined "${def[@]}")/$(joined "${mid[@]}")/${fwd[0]},${fwd[1]}
a box 3-4-3 does not show|--lineup: 3-4-3 has 3 boxes in the line Obrana|3-4-3/$gk/$(joined "${defenders[@]:0:4}")/$(joined "${mid[@]}")/$(joined "${fwd[@]}")
a midfielder in defence|--lineup: the editor offers no player ${mid[0]} in D1|3-4-3/$gk/${mid[0]},${def[1]},${def[2]}/$(joined "${mid[@]}")/$(joined "${fwd[@]}")
EOF

# Refused at a later match, for a player the first match suspended or
# injured: the days before it are played and kept exactly as a run that stops
# before that day keeps them; that day is not.
rm -rf "$root" && cp -r "$work/fresh" "$root"
out=$("$SIM" --root "$root" play --slot 3 --days 30 --seed 4 --quiet --lineup "$spec" 2>"$work/err")
rc=$?
day=$(grep -oE 'match of day [0-9]+' "$work/err" | grep -oE '[0-9]+$')
check "refused later: exit $rc, $(head -1 "$work/err")" "[[ $rc -eq 1 && \"\$(head -1 $work/err)\" == '--lineup: the editor offers no player '* ]]"
check "refused on day ${day:-?}, after the match of day 4" "(( ${day:-0} > 4 ))"
check "the days before it played: $out" "[[ \"\$out\" == 'played ${day:-?} days '* ]]"
cp -r "$work/fresh" "$work/stopped"
"$SIM" --root "$work/stopped" play --slot 3 --to-day "${day:-0}" --seed 4 --quiet --lineup "$spec" >/dev/null
check "the slot is that of a run to day ${day:-?}" "diff -r $slot $work/stopped/saves/3 >/dev/null"

# The automatic line-up given as --lineup: the files of the run without it.
rm -rf "$root" && cp -r "$work/matchday" "$root"
out=$("$SIM" --root "$root" play --slot 3 --days 1 --seed 2)
check "the automatic line-up's match injures nobody" "! grep -q 'se zranil' <<< \"\$out\""
auto=() # per line: the squad slots of the matchday of the players the match selected
for s in $(seq 1 "$(squadSize "$slot")"); do
  [[ $(at "$slot" "$s" 77) == 1 ]] || continue
  id=$(who "$slot" "$s")
  for t in $(seq 1 "$(squadSize "$work/matchday/saves/3")"); do
    [[ $(who "$work/matchday/saves/3" "$t") == "$id" ]] || continue
    case $(at "$slot" "$s" 33) in 98) l=0 ;; 111) l=1 ;; 122) l=2 ;; *) l=3 ;; esac
    auto[l]+="${auto[l]:+,}$t"
  done
done
spec="4-3-3/${auto[0]-}/${auto[1]-}/${auto[2]-}/${auto[3]-}"
check "the automatic line-up read back: $spec" "(( \$(tr -cd ',/' <<< '$spec' | wc -c) == 4 + 7 ))"
mkdir -p "$work/answered" && cp -r "$work/matchday/." "$work/answered"
"$SIM" --root "$work/answered" play --slot 3 --days 1 --seed 2 --lineup "$spec" >/dev/null
check "answered with it, the files are those of the run without --lineup" "diff -r $slot $work/answered/saves/3 >/dev/null"

# What the command line cannot mean: exit status 2, nothing played.
rm -rf "$root" && cp -r "$work/matchday" "$root"
while IFS='|' read -r name text args; do
  read -ra argv <<< "$args"
  err=$("$SIM" --root "$root" play --slot 3 --seed 2 "${argv[@]}" 2>&1 >/dev/null)
  rc=$?
  check "$name: exit 2 (got $rc), '$text'" "[[ $rc -eq 2 && \"\$err\" == *'$text'* ]]"
  check "$name: the slot is unchanged" "diff -r $slot $work/matchday/saves/3 >/dev/null"
done <<EOF
not a formation|is not one of 5-4-1|--days 1 --lineup 4-4-4/1/2,3,4,5/6,7,8,9/10,11
four parts|is not FORMATION/GOALKEEPER|--days 1 --lineup 4-4-2/1/2,3,4,5/6,7,8,9
not a number|is not FORMATION/GOALKEEPER|--days 1 --lineup 4-4-2/1/2,x,4,5/6,7,8,9/10,11
a slot past the squad|the squad has no player 41|--days 1 --lineup 4-4-2/41/2,3,4,5/6,7,8,9/10,11
no match to answer|--to-next-match stops before|--to-next-match --lineup 4-4-2/1/2,3,4,5/6,7,8,9/10,11
EOF

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
