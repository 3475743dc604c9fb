# Sourced by the simulator's script tests after SIM and DATA are set: a
# scratch folder of the test's own ($work, removed on exit) holding a program
# folder $root with an empty slot list and the world's data, and
# `check NAME CONDITION`, which counts the checks and names each that fails.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
root=$work/a
mkdir -p "$root/saves" && : > "$root/saves/saves.dat" && ln -s "$DATA" "$root/data"
passed=0
failed=0
check() { # name, condition
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# For the line-up tests, on the output of `lineup`:
offered() { # line heading, output: the squad slots the editor offers in that line
  grep "^  $1:" <<< "$2" | grep -oE '(: |; )[0-9]+\.' | grep -oE '[0-9]+' | tr '\n' ' '
}
joined() { local IFS=,; echo "$*"; }
weakest343() { # output: sets keepers, defenders, midfielders and forwards to the
  # offered players of each line, and gk, def, mid and fwd to the weakest of
  # them (the last of each list) for a 3-4-3, none of whom the automatic
  # line-up takes
  read -ra keepers <<< "$(offered Brankář "$1")"
  read -ra defenders <<< "$(offered Obrana "$1")"
  read -ra midfielders <<< "$(offered Záloha "$1")"
  read -ra forwards <<< "$(offered Útok "$1")"
  gk=${keepers[-1]}
  def=("${defenders[@]: -3}")
  mid=("${midfielders[@]: -4}")
  fwd=("${forwards[@]: -3}")
}
