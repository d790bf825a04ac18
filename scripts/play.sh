#!/usr/bin/env bash
# Sets up the machine, builds everything and starts the game on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/bin/wirbelrund ]; then
  exec build/bin/wirbelrund "$@"
fi
echo "Das Spiel ist in diesem Stand noch nicht enthalten." >&2
exit 1
