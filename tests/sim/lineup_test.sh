#!/usr/bin/env bash
# The line-up editor from the command line: the line-up as it stands, a new
# formation and players stored as the editor's "OK" stores them and followed
# by the next match, and refused line-ups that leave the slot as it was.
# Usage: lineup_test.sh SIM DATA
set -uo pipefail
SIM=$1
DATA=$2
. "$(dirname "$0")/lib.sh"
slot=$root/saves/3
# The manager's club record and its players in the first league's files.
index=0
formation() { dd if="$slot/1liga.sav" bs=1 skip=$(( (index - 1) * 552 + 79 )) count=5 2>/dev/null; }
selected() { # the squad slots (from 1) whose `selected` is 1, one line
  local s out=""
  for s in $(seq 1 40); do
    [[ $(od -An -tu1 -j$(( ((index - 1) * 40 + s - 1) * 80 + 77 )) -N1 "$slot/1liga.plr" | tr -d ' ') == 1 ]] && out+="$s "
  done
  echo "$out"
}
shape() { # the selected players counted by line: "1-4-4-2"
  local s b n=(0 0 0 0)
  for s in $(selected); do
    b=$(od -An -tu1 -j$(( ((index - 1) * 40 + s - 1) * 80 + 33 )) -N1 "$slot/1liga.plr" | tr -d ' ')
    case $b in 98) n[0]=$((n[0] + 1)) ;; 111) n[1]=$((n[1] + 1)) ;; 122) n[2]=$((n[2] + 1)) ;; 250) n[3]=$((n[3] + 1)) ;; esac
  done
  echo "${n[0]}-${n[1]}-${n[2]}-${n[3]}"
}
boxes() { # box name prefix: the shown boxes of the printed line-up with a player
  grep -cE "^.{9}$1[0-9]* +[0-9]+\. " <<< "$2"
}

"$SIM" --root "$root" new --slot 3 --league 1 --club 5 --game Sestava --manager "Jiří" --seed 1 >/dev/null
[[ -f $slot/main.sav ]] || { echo "FAILED: no new game"; exit 1; }
index=$(od -An -tu1 -j48 -N1 "$slot/main.sav" | tr -d ' ')
"$SIM" --root "$root" play --slot 3 --to-next-match --seed 9 --quiet >/dev/null
cp -r "$root" "$work/b"

# Without changes: the formation and every shown box, then what each line offers.
before=$(selected)
shown=$("$SIM" --root "$root" lineup --slot 3)
check "prints the stored formation" "[[ \"\$(head -1 <<< \"\$shown\")\" == \"Rozestavení: \$(formation)\" ]]"
check "prints the four lines and the offers" "[[ \"\$shown\" == *'Brankář  B'*'Obrana   D1'*'Záloha   M1'*'Útok     F1'*'Na výběr:'* ]]"
check "printing changes nothing" "[[ \"\$(selected)\" == \"$before\" ]] && diff -r $slot $work/b/saves/3 >/dev/null"

# A new formation with the weakest offered players (the last of each list),
# none of whom the automatic line-up would take.
weakest343 "$shown"
out=$("$SIM" --root "$root" lineup --slot 3 --formation 3-4-3 --goalkeeper "$gk" \
  --defence "$(joined "${def[@]}")" --midfield "$(joined "${mid[@]}")" --attack "$(joined "${fwd[@]}")")
check "stored (exit $?)" "[[ \"\$(head -1 <<< \"\$out\")\" == 'Rozestavení: 3-4-3' ]]"
check "the club's formation" "[[ \"\$(formation)\" == 3-4-3 ]]"
want=$(printf '%s\n' "$gk" "${def[@]}" "${mid[@]}" "${fwd[@]}" | sort -n | tr '\n' ' ')
check "exactly the chosen players are selected: $(selected)" "[[ \"\$(selected)\" == \"$want\" ]]"
back=$("$SIM" --root "$root" lineup --slot 3)
check "read back as printed after storing" "[[ \"\$back\" == \"\$out\" ]]"
check "read back: 3 defence boxes, D4 hidden" "[[ \$(boxes D \"\$back\") -eq 3 ]] && ! grep -q '^ *D4' <<< \"\$back\""
for p in "$gk" "${def[@]}" "${mid[@]}" "${fwd[@]}"; do
  check "player $p in a box" "grep -qE '^.{13}$p\. ' <<< \"\$back\""
done

# Refused by the editor: its own warning, exit status 1, the slot unchanged
# byte for byte. A new formation shows empty boxes: incomplete, not a duplicate.
cp -r "$slot" "$work/stored"
while IFS='|' read -r name text args; do
  read -ra argv <<< "$args"
  err=$("$SIM" --root "$root" lineup --slot 3 "${argv[@]}" 2>&1 >/dev/null)
  rc=$?
  check "$name: exit 1 (got $rc)" "[[ $rc -eq 1 ]]"
  check "$name says '$text' ($err)" "[[ \"\$err\" == '$text' ]]"
  check "$name: the slot is unchanged" "diff -r $slot $work/stored >/dev/null"
done <<EOF
duplicate defender|Některý hráč je zadán vícekrát!|--defence ${def[0]},${def[0]},${def[1]}
more defence boxes, shown empty|Sestava není kompletní!|--formation 5-4-1
an emptied box|Sestava není kompletní!|--attack ${fwd[0]},${fwd[1]}
EOF
# What the editor cannot be asked: a player its box does not offer, more
# players than the line's boxes, a formation not in the list.
while IFS='|' read -r name text args; do
  read -ra argv <<< "$args"
  err=$("$SIM" --root "$root" lineup --slot 3 "${argv[@]}" 2>&1 >/dev/null)
  rc=$?
  check "$name: exit 2 (got $rc)" "[[ $rc -eq 2 && \"\$err\" == *'$text'* ]]"
  check "$name: the slot is unchanged" "diff -r $slot $work/stored >/dev/null"
done <<EOF
a midfielder in defence|offers no player ${mid[0]} in D1|--defence ${mid[0]},${def[1]},${def[2]}
four defenders in 3-4-3|has 3 boxes|--defence ${defenders[0]},${defenders[1]},${defenders[2]},${defenders[3]}
unknown formation|is not one of 5-4-1|--formation 4-4-4
EOF

# The next match, with one seed in both games: the automatic line-up that
# the match picks before it opens the editor follows the club's formation,
# so the game whose manager chose 3-4-3 fields 1-3-4-3 and the other one its
# own formation. A player injured in the match leaves the line-up: with the
# injuries the match tells of, the line-up is the formation's eleven.
fielded() { # formation, the output of play: the line-up fits and, with the injured, is 11
  local f=$1 n want
  n=$(grep -c 'se zranil' <<< "$2")
  read -ra got <<< "$(shape | tr '-' ' ')"
  IFS=- read -ra want <<< "1-$f"
  for i in 0 1 2 3; do ((got[i] <= want[i])) || return 1; done
  (( got[0] + got[1] + got[2] + got[3] + n == 11 ))
}
check "stored shape" "[[ \$(shape) == 1-3-4-3 ]]"
out=$("$SIM" --root "$root" play --slot 3 --days 1 --seed 4)
check "the match kept 3-4-3" "[[ \"\$(formation)\" == 3-4-3 ]]"
check "the match fielded 3-4-3 (got $(shape))" "fielded 3-4-3 \"\$out\""
slot=$work/b/saves/3
theirs=$(formation)
out=$("$SIM" --root "$work/b" play --slot 3 --days 1 --seed 4)
check "the other game fielded its own $theirs (got $(shape))" "[[ $theirs != 3-4-3 ]] && fielded $theirs \"\$out\""

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
