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
