#!/usr/bin/env bash
# The saved-games menu's commands from the command line: a season end's
# backup restored as a new game, a copy into a free slot, refusals of a
# taken slot, a slot whose career is over (play exits with status 3), and
# the hall of fame that takes its career once.
# Usage: slots_test.sh SIM DATA
set -uo pipefail
SIM=$1
DATA=$2
. "$(dirname "$0")/lib.sh"
saves=$root/saves

"$SIM" --root "$root" new --slot 0 --league 1 --club 5 --game Sezóny --manager "Jiří Žák" --seed 1 >/dev/null
none=$("$SIM" --root "$root" backups --slot 0)
check "no backup before a season end: $none" "[[ \"\$none\" == 'slot 0 has no backup' ]]"
"$SIM" --root "$root" play --slot 0 --days 77 --seed 3 --quiet --accept-offers >/dev/null
backups=$("$SIM" --root "$root" backups --slot 0)
check "the new season's start is kept: $backups" "[[ \"\$backups\" == '2001  Sezóna 2001/02' ]]"
out=$("$SIM" --root "$root" restore --slot 0 --backup 2001 --to 4)
check "restored: $out" "[[ \$? -eq 0 && -f $saves/4/main.sav ]]"
check "the restored game is the season's start" "cmp -s $saves/backups/0/2001/1liga.sav $saves/4/1liga.sav"
history=$("$SIM" --root "$root" history --slot 4)
check "the restored game opens in its own slot" "[[ \"\$history\" == *'2001/2002'* ]]"
"$SIM" --root "$root" play --slot 4 --days 1 --seed 5 --quiet >/dev/null
check "the restored game plays" "[[ \$? -eq 0 ]]"
out=$("$SIM" --root "$root" restore --slot 0 --backup 1999 --to 6 2>&1)
check "an unknown backup is refused: $out" "[[ \$? -eq 2 && ! -e $saves/6 ]]"

"$SIM" --root "$root" copy --slot 0 --to 5 >/dev/null
check "the copy holds the game" "cmp -s $saves/0/1liga.plr $saves/5/1liga.plr && cmp -s $saves/0/main.hst $saves/5/main.hst"
check "the copy's main.sav is its own" "! cmp -s $saves/0/main.sav $saves/5/main.sav"
taken=$(md5sum "$saves"/4/* | md5sum)
out=$("$SIM" --root "$root" copy --slot 0 --to 4 2>&1)
check "a taken slot is refused: $out" "[[ \$? -eq 1 && \"\$out\" == *'Cílová pozice není volná.'* ]]"
check "the taken slot is kept" "[[ \"\$(md5sum $saves/4/* | md5sum)\" == \"\$taken\" ]]"

fame=$("$SIM" --root "$root" hall-of-fame)
check "an empty hall of fame: $fame" "[[ \"\$fame\" == 'Síň slávy je zatím prázdná.' ]]"
# The copy's career ended as a dismissal marks it (ended.sav: year 2001, how 1).
printf '\xd1\x07\x01\x00\x00\x00\x00\x00' > "$saves/5/ended.sav"
before=$(md5sum "$saves"/5/*.sav | md5sum)
out=$("$SIM" --root "$root" play --slot 5 --days 1 --seed 1)
rc=$?
check "play on an ended slot exits with status 3 (got $rc)" "[[ $rc -eq 3 ]]"
check "and says why: $out" "[[ \"\$out\" == *'Kariéra v této hře skončila'* ]]"
check "and plays nothing" "[[ \"\$(md5sum $saves/5/*.sav | md5sum)\" == \"\$before\" ]]"
fame=$("$SIM" --root "$root" hall-of-fame)
check "the ended career enters the hall of fame" "[[ \$(grep -c 'Jiří Žák' <<< \"\$fame\") -eq 1 && \"\$fame\" == *Pořadí* ]]"
fame=$("$SIM" --root "$root" hall-of-fame)
check "once" "[[ \$(grep -c 'Jiří Žák' <<< \"\$fame\") -eq 1 ]]"

echo "$passed checks passed, $failed failed"
[[ $failed -eq 0 ]]
