#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (installing what it needs), runs every test and then each fuzzer for 20 s.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVELIN_SANITIZE=ON >/dev/null
cmake --build build-test
# Qt and fontconfig keep caches until exit; leak reports there are not ours.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure -j2 "$@"
# Then every fuzz target for a short, fixed time (clang build in build-fuzz/);
# DRAVELIN_FUZZ_SECONDS=0 leaves the fuzzers out, e.g. for a run of a few tests.
fuzz_seconds=${DRAVELIN_FUZZ_SECONDS:-20}
if ((fuzz_seconds > 0)); then
  scripts/fuzz.sh "$fuzz_seconds"
fi
