#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it. Extra arguments
# go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAVELIN_TESTS=OFF -DDRAVELIN_BENCH=OFF >/dev/null
cmake --build build
exec build/dravelin "$@"
