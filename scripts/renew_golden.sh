#!/usr/bin/env bash
# Renews the hashes of the golden run (tests/core/golden_run_test.cpp):
# builds core_tests in the sanitizer build and runs GoldenRun.* with
# DRAVELIN_GOLDEN_RENEW=1, which writes tests/golden/slot_files.sha256 and
# tests/golden/side_files.sha256 from this build's run instead of comparing.
# Only for a change that is meant to change what a game plays or stores:
# commit the new lists with it, and say in the message why they changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [[ ! -f build-test/build.ninja ]]; then
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVELIN_SANITIZE=ON >/dev/null
fi
cmake --build build-test --target core_tests
DRAVELIN_GOLDEN_RENEW=1 DRAVELIN_DATA="$PWD/build-test/data" \
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  build-test/core_tests --gtest_filter='GoldenRun.*'
git --no-pager diff --stat -- tests/golden
