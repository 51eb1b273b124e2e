#!/usr/bin/env bash
# Installs the packages of the application folder and those of the tests,
# then builds and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors here;
# a user's build keeps them as warnings. A Release build of the application
# folder alone (tests and benchmarks off) checks that a user's build
# configures and builds. Last, a short fuzz run in a clang build of its own:
# a fixed seed and a fixed number of runs per target, so the same tree always
# fuzzes the same inputs (a longer, open-ended run is
# `scripts/fuzz.sh <seconds>`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
jobs=$(nproc)

bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_BUILD_TESTS=ON \
  -DOSTREL_BUILD_BENCH=ON -DOSTREL_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/configure.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON -DOSTREL_BUILD_BENCH=OFF \
  -DOSTREL_WARNINGS_AS_ERRORS=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

# A user's build: Release, engine only, warnings as warnings.
bash scripts/configure.sh build-release -DCMAKE_BUILD_TYPE=Release -DOSTREL_BUILD_TESTS=OFF \
  -DOSTREL_BUILD_BENCH=OFF
cmake --build build-release -j "$jobs"

bash scripts/fuzz.sh 900 -seed=1 -runs=6000
