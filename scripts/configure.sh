#!/usr/bin/env bash
# configure.sh <build folder> [cmake options...]: configures the project in
# the folder with Ninja, or with the generator the folder already uses (a
# plain `cmake -S . -B build` makes Unix Makefiles, and CMake refuses to
# switch generators in a configured folder).
set -euo pipefail
dir=$1
shift
generator=(-G Ninja)
if [ -f "$dir/CMakeCache.txt" ]; then
  generator=()
fi
cmake -S . -B "$dir" "${generator[@]}" "$@"
