#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: once as a normal build,
# once with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
jobs=$(nproc)

# Tests write many small files that they sync to disk; on a memory file system that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/wirbelrund-tests.XXXXXX)
  chmod 1777 "$TMPDIR" # like /tmp: tests that act as another user reach their own folders
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

# A compiler cache, where the machine has one, makes a second build of the same sources quick.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

# Every fuzz target, built with clang, writes its seeds and then fuzzes them for a few seconds: a
# target that no longer builds, or that aborts on its seeds or on what the fuzzer makes of them,
# fails the run.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_FUZZ=ON \
  -DVK_BENCH=OFF "${launcher[@]}"
cmake --build build-fuzz -j "$jobs" --target fuzz_all
while read -r target; do
  [ -n "$target" ] || continue
  corpus="build-fuzz/corpus/$(basename "$target")"
  rm -rf "$corpus" && mkdir -p "$corpus"
  VK_FUZZ_SEEDS="$corpus" QT_QPA_PLATFORM=offscreen "$target"
  echo "Fuzzing $(basename "$target") on $(ls "$corpus" | wc -l) seeds"
  QT_QPA_PLATFORM=offscreen "$target" -max_total_time=5 -timeout=20 -rss_limit_mb=4096 -print_final_stats=0 \
    "$corpus" 2>"$corpus.log" || { tail -n 40 "$corpus.log"; exit 1; }
done < build-fuzz/fuzz-targets.txt

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVK_SANITIZE=ON -DVK_BENCH=OFF "${launcher[@]}"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900
