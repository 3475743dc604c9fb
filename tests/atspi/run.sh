#!/usr/bin/env bash
# The game read through the real accessibility bus, as a screen reader reads
# it: a seeded game on an X display of its own (Xvfb with openbox, the xcb
# platform, since the offscreen one has no bridge to the bus), in a D-Bus
# session with the accessibility bus, played by keys, every text read
# through AT-SPI by read_game.py.
#
# Usage: tests/atspi/run.sh BUILD_DIR [DAYS]
set -euo pipefail
build=$(cd "$1" && pwd)
days=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)

# Inside the build folder, so that the program can be linked into a folder
# of its own (a build folder keeps its saves beside the program).
work=$(mktemp -d -p "$build" atspi.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Folders of its own: saves, settings, the single-copy lock (in TMPDIR).
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/program"
ln "$build/dravelin" "$build/dravelin-sim" "$work/program/"
ln -s "$build/data" "$work/program/data"
export DRAVELIN_SEED=35
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
"$work/program/dravelin-sim" new --slot 0 --league 1 --club 4 --game "Orca" \
  --manager "Jan Slepý" --seed 35 >/dev/null

# A display of its own, above the numbers people pick by hand.
display=
for n in $(seq 140 199); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
  if [[ -e /tmp/.X11-unix/X$n ]] && kill -0 "$pid" 2>/dev/null; then
    pids+=("$pid")
    display=:$n
    break
  fi
done
[[ -n $display ]] || { echo "no free display for Xvfb" >&2; exit 1; }
export DISPLAY=$display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  trap "kill $launcher 2>/dev/null" EXIT
  /usr/bin/python3 "$0" "$1" "$2"
' "$here/read_game.py" "$work/program/dravelin" "$days"
