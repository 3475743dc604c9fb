#!/usr/bin/env bash
# The headless simulator from the command line: a new game, days played
# twice with one seed into identical files, the table, and clear refusals.
# Usage: sim_cli_test.sh SIM DATA
set -uo pipefail
SIM=$1
DATA=$2
. "$(dirname "$0")/lib.sh"
copy=$work/b
expect_fail() { # name, expected text, command...
  local name=$1 text=$2
  shift 2
  local out
  out=$("$@" 2>&1 >/dev/null)
  local rc=$?
  check "$name (exit $rc)" "[[ $rc -ne 0 ]]"
  check "$name says '$text'" "[[ \"\$out\" == *\"$text\"* ]]"
}

"$SIM" --root "$root" new --slot 3 --league 1 --club 5 --game Test --manager "Jiří" --seed 1 >/dev/null
check "new game files" "[[ -f $root/saves/3/main.sav && -f $root/saves/3/6liga.plr ]]"
cp -r "$root" "$copy"
"$SIM" --root "$root" play --slot 3 --days 8 --seed 77 >/dev/null
quiet=$("$SIM" --root "$copy" play --slot 3 --to-day 8 --seed 77 --quiet)
check "quiet play prints only its summary" "[[ \$(wc -l <<< \"\$quiet\") -eq 1 && \"\$quiet\" == played* ]]"
check "same seed, same files" "diff -r $root/saves $copy/saves >/dev/null"
"$SIM" --root "$root" new --slot 5 --league 1 --club 2 --game Skok --manager Já --seed 2 >/dev/null
skip=$("$SIM" --root "$root" play --slot 5 --to-next-match --seed 9 --quiet)
check "to the next match: $skip" "[[ \"\$skip\" == 'played 4 days; day 4 (1.ligové kolo), stopped: the manager'* ]]"
again=$("$SIM" --root "$root" play --slot 5 --to-next-match --seed 9 --quiet)
check "on the match day nothing is played: $again" "[[ \"\$again\" == 'played 0 days; day 4 '* ]]"
table=$("$SIM" --root "$root" table --slot 3 --league 1)
check "table caption" "[[ \"\$table\" == *'Statistiky 1. ligy'* ]]"
check "table has 16 places" "[[ \$(grep -c '^ *[0-9]*\\. ' <<< \"\$table\") -eq 16 ]]"
cup=$("$SIM" --root "$root" cup --slot 3)
check "cup caption on day 8" "[[ \"\$(head -1 <<< \"\$cup\")\" == '3.kolo poháru ČMFS' ]]"
check "cup lists 16 ties" "[[ \$(grep -c '^ *[0-9]*\\. .* - ' <<< \"\$cup\") -eq 16 ]]"
check "cup shows no score before it is played" "! grep -q '[0-9]:[0-9]' <<< \"\$cup\""
europe=$("$SIM" --root "$root" europe --slot 3)
check "europe: UEFA round" "[[ \"\$europe\" == *'pohár UEFA: předkolo poháru UEFA'* ]]"
check "europe: Champions League round" "[[ \"\$europe\" == *'Liga mistrů: 3.předkolo Ligy mistrů'* ]]"
check "europe: 41 + 16 ties before their first legs" "[[ \$(grep -c ' -:- ' <<< \"\$europe\") -eq 57 ]]"
"$SIM" --root "$root" play --slot 3 --to-day 18 --seed 5 >/dev/null
europe=$("$SIM" --root "$root" europe --slot 3)
check "europe: group tables after one match day" "[[ \"\$europe\" == *'základní skupiny (odehraná kola: 1)'* && \"\$europe\" == *'Skupina 8'* ]]"
check "europe: 32 group rows" "[[ \$(grep -c '^  [1-4]\. ' <<< \"\$europe\") -eq 32 ]]"

# Transfers: each action answers its question yes and prints the game's texts;
# a refusal prints the game's own text and fails.
out=$("$SIM" --root "$root" sell --slot 3 --player 2)
check "sell puts a player on the market" "[[ \"\$out\" == *'Prodej hráče: Opravdu chceš umístit hráče na trh? ano'*'Hráč byl umístěn na trh!'* ]]"
expect_fail "sold twice" "Hráč už na trhu je!" "$SIM" --root "$root" sell --slot 3 --player 2
market=$("$SIM" --root "$root" market --slot 3)
check "market lists number 1 only" "[[ \$(grep -c '^[0-9]*\. ' <<< \"\$market\") -eq 1 ]]"
expect_fail "no such player" "players 1 to" "$SIM" --root "$root" buy --slot 3 --league 4 --club 1 --player 41
out=$("$SIM" --root "$root" scout --slot 3 --league 5 --club 12 --player 1)
check "scout takes the task" "[[ \"\$out\" == *'Skaut se pokusí zjistit údaje'* ]]"
expect_fail "scout already busy" "Skaut už má práci zadanou!" "$SIM" --root "$root" scout --slot 3 --league 5 --club 12 --player 2
out=$("$SIM" --root "$root" scout --slot 3 --cancel)
check "scout cancelled" "[[ \"\$out\" == *'Nemám zadanou žádnou práci.'* ]]"

# The finder, the shortlist, the notebook and two players side by side.
found=$("$SIM" --root "$root" find --slot 3 --league 4 --position brankář --sort price --descending)
check "find: goalkeepers of Cizina 1 only" "[[ -n \"\$found\" ]] && ! grep -v 'hráčů$' <<< \"\$found\" | grep -qv '^4/[0-9]*/[0-9]* .* brankář '"
first=$(head -1 <<< "$found" | cut -d' ' -f1)
check "find: a count at the end" "[[ \"\$(tail -1 <<< \"\$found\")\" == *' hráčů' ]]"
expect_fail "find: no such column" "no column" "$SIM" --root "$root" find --slot 3 --sort nic
out=$("$SIM" --root "$root" shortlist --slot 3 --add "$first")
check "shortlist: the dearest goalkeeper followed" "[[ \"\$out\" == '1. '\"$first\"* ]]"
expect_fail "shortlist: followed twice" "Tohoto hráče už sleduješ." "$SIM" --root "$root" shortlist --slot 3 --add "$first"
expect_fail "shortlist: no such player" "players 1 to" "$SIM" --root "$root" shortlist --slot 3 --add 4/1/41
out=$("$SIM" --root "$root" compare --slot 3 "$first" 1/1/1)
check "compare: both players' prices" "[[ \$(grep -c '^Cena .* Kč .* Kč$' <<< \"\$out\") -eq 1 ]]"
out=$("$SIM" --root "$root" reports --slot 3)
check "reports: none yet" "[[ \"\$out\" == 'Skaut zatím nepodal žádnou zprávu.' ]]"
out=$("$SIM" --root "$root" shortlist --slot 3 --remove 1)
check "shortlist: taken off" "[[ \"\$out\" == 'Nesleduješ žádného hráče.' ]]"
# Season end: a game moved to day 76 crosses into the next season, and the
# history shows the finished season and the new one.
setbyte() { # file, offset, value
  printf "\\x$(printf %02x "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}
# The European competitions of the season are over: every club is out.
europe_over() { # slot folder
  local n r count
  for n in 1 2 3 4 5 6; do
    count=$(( $(stat -c %s "$1/${n}liga.sav") / 552 ))
    for ((r = 0; r < count; r++)); do setbyte "$1/${n}liga.sav" $(( r * 552 + 548 )) 0; done
  done
}
"$SIM" --root "$root" new --slot 5 --league 1 --club 2 --game Sezona --manager "Jiří" --seed 2 >/dev/null
europe_over "$root/saves/5"
setbyte "$root/saves/5/main.sav" 49 31
setbyte "$root/saves/5/main.sav" 52 76
out=$("$SIM" --root "$root" play --slot 5 --days 2 --seed 3)
check "season end played (exit $?)" "[[ \"\$out\" == *'day 1, league round 1'* ]]"
history=$("$SIM" --root "$root" history --slot 5)
check "history header" "[[ \"\$history\" == *'Sezóna'*'Nejlepší střelec'* ]]"
check "finished season has its place" "grep -q '^2000/2001 *1\\. *[0-9]*\\. místo' <<< \"\$history\""
check "new season is running" "grep -q '^2001/2002 .*hraje se' <<< \"\$history\""
# The career beyond the history: the finished season with its numbers, the
# new season's balance from its first day, last season's squad.
career=$("$SIM" --root "$root" career --slot 5)
check "career header" "[[ \"\$career\" == *'Body'*'Největší prodej'* ]]"
check "career row with points and score" "grep -q '^2000/2001 *1\\. *[0-9]*\\. *[0-9][0-9]* *[0-9]*:[0-9]* ' <<< \"\$career\""
# A player's career: the finished season's line, the running one and the
# totals; a slot beyond the squad is refused.
card=$("$SIM" --root "$root" player --slot 5 --league 1 --club 1 --number 1)
check "player: name, heading, one line per season, totals" "[[ \$(wc -l <<< \"\$card\") -ge 5 && \"\$(sed -n 2,3p <<< \"\$card\")\" == *'Sezóna'*'Karty'* ]]"
check "player: the finished season" "grep -q '^2000/2001  .* [12]\\. liga  *[0-9][0-9]*  *[0-9]*/[0-9]* .*([0-9]*)\$' <<< \"\$card\""
check "player: the running season" "grep -q '^2001/2002 \\* ' <<< \"\$card\""
check "player: totals" "grep -q '^Celkem ' <<< \"\$card\""
expect_fail "player: no such slot" "--number" "$SIM" --root "$root" player --slot 5 --league 1 --club 1 --number 41
# An archived season's scorer or goalkeeper, by the identity "season"
# prints: his card holds that season.
"$SIM" --root "$root" new --slot 7 --league 1 --club 4 --game Kronika --manager Já --seed 4 >/dev/null
"$SIM" --root "$root" play --slot 7 --days 77 --seed 4 --quiet >/dev/null
top=$("$SIM" --root "$root" season --slot 7 --year 2000 | grep -m 1 '#[0-9]*$')
id=$(grep -o '#[0-9]*$' <<< "$top" | tr -d '#')
check "season: the best scorer with his identity" "[[ -n \"$id\" ]]"
scorer=$("$SIM" --root "$root" player --slot 7 --id "$id")
check "player --id: the scorer's card with his season" "[[ \"\$(head -1 <<< \"\$scorer\")\" == \"\$(sed 's/^ *1\.  //; s/  .*//' <<< \"$top\")\"* ]] && grep -q '^2000/2001 ' <<< \"\$scorer\""
expect_fail "player: neither a slot nor an identity" "--id" "$SIM" --root "$root" player --slot 5 --league 1
days=$("$SIM" --root "$root" finance --slot 5 --days)
check "balance of the new season's days 0 and 1" "[[ \$(grep -c '^[01] .* Kč' <<< \"\$days\") -eq 2 && \$(wc -l <<< \"\$days\") -eq 3 ]]"
# The page "Sezóna" after the season end: last season's kinds add up to
# the account's change, and so do the new season's.
season=$("$SIM" --root "$root" finance --slot 5 --season)
sums=$(grep -E '^  (Celkem|Změna konta):' <<< "$season" | sed 's/^[^:]*: *//')
check "season page: running then last season" "[[ \"\$(grep -c '^Běžící sezóna 2001/2002\$\|^Minulá sezóna 2000/2001\$' <<< \"\$season\")\" -eq 2 ]]"
check "season page: 13 kinds, the sum and the change a season" "[[ \$(grep -c '^  .* Kč\$' <<< \"\$season\") -eq 30 ]]"
check "season page: each sum is its change" "[[ \$(uniq <<< \"\$(sed -n '1,2p' <<< \"\$sums\")\" | wc -l) -eq 1 && \$(uniq <<< \"\$(sed -n '3,4p' <<< \"\$sums\")\" | wc -l) -eq 1 ]]"
check "season page: the sponsors paid last season" "grep -q '^  Dar sponzorů  *[1-9][0-9 ]* Kč\$' <<< \"\$season\""
cp "$root/saves/5/ledger.sav" "$root/ledger.keep"
truncate -s -1 "$root/saves/5/ledger.sav"
expect_fail "damaged account book" "ledger.sav" "$SIM" --root "$root" finance --slot 5 --season
mv "$root/ledger.keep" "$root/saves/5/ledger.sav"
last=$("$SIM" --root "$root" squad --slot 5 --last-season --sort Gólů)
players=$(( $(wc -l <<< "$last") - 2 ))
check "last season's squad ($players players)" "[[ \"\$(head -1 <<< \"\$last\")\" == *'– minulá sezóna' && $players -ge 11 ]]"
check "no last season in a first season" "[[ \"\$(\"$SIM\" --root \"$root\" squad --slot 3 --last-season)\" == *'Minulá sezóna není zaznamenána.' ]]"
check "no career in a first season" "[[ \"\$(\"$SIM\" --root \"$root\" career --slot 3)\" == 'Žádná sezóna ještě neskončila.' ]]"
days=$("$SIM" --root "$root" finance --slot 3 --days)
check "balance of every day so far" "[[ \$(grep -c ' Kč' <<< \"\$days\") -eq 19 ]]"
cp "$root/saves/5/money.sav" "$root/money.keep"
truncate -s -1 "$root/saves/5/money.sav"
expect_fail "damaged balance file" "money.sav" "$SIM" --root "$root" finance --slot 5 --days
mv "$root/money.keep" "$root/saves/5/money.sav"
# A manager last in the second league is dismissed: exit status 3 and the
# message on standard output.
"$SIM" --root "$root" new --slot 6 --league 2 --club 1 --game Konec --manager "Jiří" --seed 4 >/dev/null
index=$(od -An -tu1 -j48 -N1 "$root/saves/6/main.sav" | tr -d ' ')
for r in $(seq 1 16); do
  setbyte "$root/saves/6/2liga.sav" $(( (r - 1) * 552 + 539 )) $(( r == index ? 0 : 90 ))
done
setbyte "$root/saves/6/main.sav" 49 31
setbyte "$root/saves/6/main.sav" 52 76
out=$("$SIM" --root "$root" play --slot 6 --days 5 --seed 8 2>/dev/null)
rc=$?
check "dismissal exit status 3 (got $rc)" "[[ $rc -eq 3 ]]"
check "dismissal text on stdout" "[[ \"\$out\" == *'Ukončení hry: Vedení klubu:'*'propuštěn!'* ]]"
check "dismissal keeps the last season" "grep -q '^2000/2001 *2\\. *16\\. ' <<< \"\$(\"$SIM\" --root \"$root\" career --slot 6)\""
rm "$root/saves/6/career.sav" "$root/saves/6/money.sav" "$root/saves/6/deals.sav" "$root/saves/6/lastseason.sav"
check "a slot without the side files: places, numbers unknown" "grep -q '^2000/2001 *2\\. *16\\. *? ' <<< \"\$(\"$SIM\" --root \"$root\" career --slot 6)\""

# The finance screen the day after the manager's match, in a process of its
# own: the account of the match was saved with the game.
for _ in 1 2 3 4 5; do
  out=$("$SIM" --root "$root" play --slot 3 --to-next-match --seed 6 --quiet)
  [[ "$out" == *'stopped: the manager'* ]] && break
done
"$SIM" --root "$root" play --slot 3 --days 1 --seed 6 >/dev/null
fin=$("$SIM" --root "$root" finance --slot 3)
check "finance shows the last match's account" "[[ \$(grep -c '^  Vstupné: *[0-9]*\*[0-9]*=[0-9]*\$' <<< \"\$fin\") -eq 1 ]]"
cap=$(awk '/^Kapacita/ {print $2}' <<< "$fin")
fin=$("$SIM" --root "$root" stadium --slot 3 --add 100 --price 60 --roof 1)
check "stadium adds places" "[[ \$(awk '/^Kapacita/ {print \$2}' <<< \"\$fin\") -eq \$((cap + 100)) ]]"
check "stadium sets the price" "grep -q '^Vstupné: *60\$' <<< \"\$fin\""
check "stadium tells the cost first" "grep -q '^Nákupy celkem: 1 [0-9 ]* Kč, konto po nich: ' <<< \"\$fin\""
season=$("$SIM" --root "$root" finance --slot 3 --season)
check "season page books the stadium's works" "grep -q '^  Úpravy stadionu  *-1 [0-9 ]* Kč\$' <<< \"\$season\""
fin=$("$SIM" --root "$root" new-stadium --slot 3 --name "Nová Hůrka" --thousands 1)
check "new stadium" "grep -q '^Stadion Nová Hůrka\$' <<< \"\$fin\" && grep -q '^Kapacita *1000 z 1000\$' <<< \"\$fin\""
"$SIM" --root "$root" squad --slot 3 --sort Věk > "$root/squad1"
ages=$(awk -F'  +' 'NR > 2 {print $4}' "$root/squad1")
check "squad sorted by age" "[[ -n \"\$ages\" && \"\$ages\" == \"\$(sort -n <<< \"\$ages\")\" ]]"
"$SIM" --root "$root" squad --slot 3 --sort 3 > "$root/squad2"
check "sorting twice changes nothing" "cmp -s $root/squad1 $root/squad2"
hist=$("$SIM" --root "$root" history --slot 3)
check "history row" "grep -q '^2000/2001 ' <<< \"\$hist\""

expect_fail "price beyond its limit" "between 5 and 700" "$SIM" --root "$root" stadium --slot 3 --price 701
expect_fail "name outside code page 1250" "nelze" "$SIM" --root "$root" new-stadium --slot 3 --name "Øre" --thousands 1
expect_fail "too large a stadium" "1 až" "$SIM" --root "$root" new-stadium --slot 3 --name X --thousands 151
expect_fail "unknown column" "no column" "$SIM" --root "$root" squad --slot 3 --sort Nic
check "squad prints the column Stav" "[[ \"\$(sed -n 2p \"$root/squad1\")\" == *'Plat'*'Stav'* ]]"

# The holiday: the same days as play with the same seed give the same files;
# its news gathers the boards; it stops on the season end.
"$SIM" --root "$root" new --slot 7 --league 2 --club 3 --game Dovolena --manager Já --seed 4 >/dev/null
rm -rf "$work/h" && cp -r "$root" "$work/h"
"$SIM" --root "$root" play --slot 7 --to-day 20 --seed 6 --quiet >/dev/null
holiday=$("$SIM" --root "$work/h" play --slot 7 --holiday --to-day 20 --seed 6)
check "holiday summary: $(tail -1 <<< "$holiday")" "[[ \"\$(tail -1 <<< \"\$holiday\")\" == 'holiday from day 0: played 20 days'*'day 20,'* ]]"
check "holiday news heading and a league round" "[[ \"\$holiday\" == 'Zprávy dne'* && \"\$holiday\" == *'Ligové výsledky'* ]]"
check "holiday answers as play does" "diff -r $root/saves/7 $work/h/saves/7 >/dev/null"
rest=$("$SIM" --root "$work/h" play --slot 7 --holiday --seed 6 --quiet)
check "holiday stops before the season end: $rest" "[[ \"\$rest\" == *'day 76,'* ]]"
expect_fail "holiday with --days" "--holiday" "$SIM" --root "$root" play --slot 7 --holiday --days 3
expect_fail "no command" "Usage" "$SIM" --root "$root"
# The saves folder locked by another running program (flock holds the lock
# while the simulator runs under it): refused, and the slot left as it was.
cp -r "$root/saves/3" "$work/slot3.before"
expect_fail "saves in use" "Uložené hry právě používá jiný spuštěný Dravelin" \
  flock "$root/saves" "$SIM" --root "$root" play --slot 3 --days 1 --seed 1
check "saves in use: the slot is untouched" "diff -r $root/saves/3 $work/slot3.before >/dev/null"
check "after the other program, the simulator runs" \
  "\"\$SIM\" --root $root table --slot 3 --league 1 >/dev/null"
expect_fail "unknown option" "not expected" "$SIM" --root "$root" play --slot 3 --dayz 1
expect_fail "slot out of range" "--slot" "$SIM" --root "$root" play --slot 12 --days 1
expect_fail "both day options" "exactly one" "$SIM" --root "$root" play --slot 3 --days 1 --to-day 9
expect_fail "days and next match" "exactly one" "$SIM" --root "$root" play --slot 3 --days 1 --to-next-match
expect_fail "missing slot" "main.sav" "$SIM" --root "$root" play --slot 4 --days 1
expect_fail "europe of a missing slot" "main.sav" "$SIM" --root "$root" europe --slot 4
expect_fail "occupied slot" "--overwrite" "$SIM" --root "$root" new --slot 3 --league 1 --club 1 --game X --manager Y
expect_fail "name outside code page 1250" "Windows-1250" "$SIM" --root "$root" new --slot 5 --league 1 --club 1 --game "Hra ø" --manager Y
expect_fail "no data folder" "data/" "$SIM" --root /nonexistent new --slot 0 --league 1 --club 1 --game X --manager Y
truncate -s 100 "$root/saves/3/main.sav"
expect_fail "damaged save" "main.sav" "$SIM" --root "$root" play --slot 3 --days 1
printf '9' | dd of="$copy/saves/3/main.sav" bs=1 seek=1 conv=notrunc 2>/dev/null
printf '\x02' | dd of="$copy/saves/3/main.sav" bs=1 seek=0 conv=notrunc 2>/dev/null
expect_fail "crafted slot name" "neplatný název" "$SIM" --root "$copy" play --slot 3 --days 1
"$SIM" --root "$root" new --slot 6 --league 2 --club 2 --game Six --manager X --seed 6 >/dev/null
cp -r "$root/saves/6" "$root/six"
truncate -s -80 "$root/saves/6/2liga.plr"
expect_fail "damaged league file" "2liga.plr" "$SIM" --root "$root" table --slot 6 --league 1
rm -rf "$root/saves/6" && mv "$root/six" "$root/saves/6"
check "the other slot loads" "\"$SIM\" --root \"$root\" table --slot 6 --league 2 >/dev/null"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
