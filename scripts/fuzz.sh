#!/usr/bin/env bash
# fuzz.sh [seconds per target] [extra libFuzzer options...]: builds the fuzz
# targets with clang under AddressSanitizer in build-fuzz/ (only they and the
# libraries they need), writes their seed corpora from tests/cases, and runs
# each target for the given time (60 s by default). New inputs collect in
# build-fuzz/corpus/<target>/ and are kept for the next run; a crash leaves
# its input in build-fuzz/artifacts/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=$(nproc)

CC=clang CXX=clang++ bash scripts/configure.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_FUZZ=ON \
  -DOSTREL_BUILD_TESTS=OFF -DOSTREL_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target ini_fuzz request_fuzz make_fuzz_corpus

rm -rf build-fuzz/seeds
build-fuzz/fuzz/make_fuzz_corpus tests/cases build-fuzz/seeds/ini build-fuzz/seeds/request
mkdir -p build-fuzz/artifacts
for target in ini request; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "== ${target}_fuzz for ${seconds} s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/ "$@" \
    "build-fuzz/corpus/$target" "build-fuzz/seeds/$target"
done
