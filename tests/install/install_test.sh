#!/usr/bin/env bash
# Installing like a desktop game: `cmake --install` into a scratch prefix made
# read-only, the desktop entry and metadata validated, the installed game
# started with a fresh per-user data folder (it makes its saves folder there,
# and a new game is built there through its screens and with its simulator),
# and the Debian package built by cpack, listed and unpacked into a scratch
# root that plays too.
# Usage: install_test.sh BUILD_DIR INSTALLED_GAME_TEST
set -uo pipefail
BUILD=$1
SCREENS=$2
APP=cz.dravelin.Dravelin
T=$(mktemp -d)
cleanup() {
  chmod -R u+w "$T" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
passed=0
failed=0
check() { # name, condition
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

P=$T/prefix
cmake --install "$BUILD" --prefix "$P" >"$T/install.log" 2>&1
check "cmake --install" "[[ \$? -eq 0 ]]"
for f in bin/dravelin bin/dravelin-sim share/dravelin/data/clubs/1liga.sav share/dravelin/data/liga.los \
  share/dravelin/data/pozadi.jpg share/applications/$APP.desktop share/metainfo/$APP.metainfo.xml \
  share/doc/dravelin/copyright share/doc/dravelin/NEWS; do
  check "installed $f" "[[ -s $P/$f ]]"
done
check "the licence is the GPL, version 3" "grep -q 'Version 3, 29 June 2007' $P/share/doc/dravelin/copyright"
check "the metadata names the licence" \
  "grep -q '<project_license>GPL-3.0-or-later</project_license>' $P/share/metainfo/$APP.metainfo.xml"
check "no build stamp installed" "[[ ! -e $P/share/dravelin/data/.stamp ]]"
for s in 16 24 32 48 64 128 256 512; do
  check "icon ${s}x$s" "file $P/share/icons/hicolor/${s}x$s/apps/$APP.png | grep -q '$s x $s'"
done
out=$(desktop-file-validate "$P/share/applications/$APP.desktop" 2>&1)
check "desktop-file-validate: $out" "[[ \$? -eq 0 && -z \"\$out\" ]]"
out=$(appstreamcli validate --no-net "$P/share/metainfo/$APP.metainfo.xml" 2>&1)
check "appstreamcli validate: $out" "[[ \$? -eq 0 ]]"

# The installed game may not write into its own folders.
chmod -R a-w "$P"
export QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME=$T/xdg HOME=$T/home TMPDIR=$T/tmp
mkdir -p "$HOME" "$TMPDIR"
SAVES=$XDG_DATA_HOME/dravelin/saves

# Started, the game makes the player's saves folder and waits in its menu.
"$P/bin/dravelin" >"$T/game.log" 2>&1 &
pid=$!
# Waits for that, up to two minutes on a loaded machine.
for _ in $(seq 1 1200); do
  [[ -e $SAVES/saves.dat ]] && break
  sleep 0.1
done
check "the running game made $SAVES/saves.dat" "[[ -f $SAVES/saves.dat && ! -s $SAVES/saves.dat ]]"
check "the game is still running" "kill -0 $pid 2>/dev/null"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
check "nothing written into the install" "[[ -z \$(find $P -name saves) ]]"

# Its screens build a new game there (menu, "Nová hra", the new-game screen).
DRAVELIN_PREFIX=$P "$SCREENS" >"$T/screens.log" 2>&1
check "new game through the installed game's screens" "[[ \$? -eq 0 ]]" || cat "$T/screens.log"
check "slot 2 in the user's folder" "[[ -f $SAVES/2/main.sav ]]"

# The installed simulator finds the same folders without --root.
"$P/bin/dravelin-sim" new --slot 4 --league 1 --club 2 --game Balíček --manager Já --seed 3 >/dev/null
check "simulator new game in the user's folder" "[[ -f $SAVES/4/main.sav ]]"
out=$("$P/bin/dravelin-sim" play --slot 4 --to-next-match --seed 5 --quiet)
check "simulator plays to the next match: $out" "[[ \"\$out\" == *'day 4 (1.ligové kolo)'* ]]"

# The Debian package from the same install rules.
chmod -R u+w "$P"
(cd "$BUILD" && cpack -G DEB -B "$T/pkg" >"$T/cpack.log" 2>&1)
check "cpack builds a package" "[[ \$? -eq 0 ]]" || tail -20 "$T/cpack.log"
deb=$(ls "$T"/pkg/*.deb 2>/dev/null | head -1)
check "package file" "[[ -f '$deb' ]]"
list=$(dpkg-deb -c "$deb" 2>/dev/null)
for f in ./usr/bin/dravelin ./usr/bin/dravelin-sim ./usr/share/dravelin/data/clubs/1liga.sav \
  ./usr/share/applications/$APP.desktop ./usr/share/metainfo/$APP.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/$APP.png ./usr/share/doc/dravelin/copyright; do
  check "package holds $f" "grep -q ' $f\$' <<< \"\$list\""
done
check "package depends on Qt" "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
check "package section" "[[ \$(dpkg-deb -f '$deb' Section) == games ]]"
R=$T/root
dpkg-deb -x "$deb" "$R"
check "unpacked package" "[[ -x $R/usr/bin/dravelin-sim ]]"
XDG_DATA_HOME=$T/xdg2 "$R/usr/bin/dravelin-sim" new --slot 0 --league 2 --club 1 --game Deb --manager Já \
  --seed 1 >/dev/null
check "the unpacked game plays from its own data" "[[ -f $T/xdg2/dravelin/saves/0/main.sav ]]"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
