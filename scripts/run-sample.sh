#!/usr/bin/env bash
# Installs, builds and runs the engine on the bundled sample case, the way the
# host does: relay.ini in a case folder, "ostrel -CALCLTC <folder>".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_BUILD_TESTS=OFF -DOSTREL_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

case_dir="$PWD/build/sample-case"
rm -rf "$case_dir"
mkdir -p "$case_dir"
cp samples/calcltc/relay.ini "$case_dir/"
status=0
build/bin/ostrel -CALCLTC "$case_dir" || status=$?
echo "Engine exit status: $status"
echo "Results are in $case_dir:"
ls -1 "$case_dir"
for f in relay.upd relay.out; do
  if [ -f "$case_dir/$f" ]; then
    echo "--- $f"
    tr -d '\r' < "$case_dir/$f" | iconv -f CP1252 -t UTF-8
  fi
done
