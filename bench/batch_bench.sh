#!/usr/bin/env bash
# Cases per second of ostrel-batch on a generated file of single-plan
# CALCLTC cases: one and two jobs, with and without the worksheet, and the
# peak memory of each run (flat in the number of cases: the input streams).
#   bench/batch_bench.sh [CASES] [BUILD_DIR]
set -euo pipefail
cases=${1:-100000}
build=${2:-build}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/batch_bench_cases.py" "$cases" > "$work/cases.jsonl"
export OSTREL_TODAY=2026-06-15
for explain in "" "--explain"; do
  for jobs in 1 2; do
    start=$(date +%s.%N)
    if [ -x /usr/bin/time ]; then
      /usr/bin/time -f "%M" -o "$work/rss" "$build/bin/ostrel-batch" --jobs "$jobs" $explain \
        -o "$work/out.jsonl" "$work/cases.jsonl" || true
      rss=$(cat "$work/rss")
    else
      "$build/bin/ostrel-batch" --jobs "$jobs" $explain -o "$work/out.jsonl" "$work/cases.jsonl" || true
      rss="?"
    fi
    end=$(date +%s.%N)
    priced=$(grep -c '"status":0' "$work/out.jsonl" || true)
    awk -v n="$cases" -v s="$start" -v e="$end" -v j="$jobs" -v x="${explain:-plain}" -v r="$rss" -v p="$priced" \
      'BEGIN { printf "%-9s jobs %d: %d cases (%d priced) in %.2f s = %.0f cases/s, peak %d KB\n", x, j, n, p, e - s, n / (e - s), r }'
  done
done
