#!/usr/bin/env bash
# Cases per second of ostrel-batch on a generated file of single-plan
# CALCLTC cases: one and two jobs, with and without the worksheet, and the
# peak memory of each run (flat in the number of cases: the input streams).
# Then the keys per line, from 10 to 100,000: files of 200,000 keys in all
# (at least ten lines), on one job; the time per key stays flat.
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
      /usr/bin/time -f "%M %U %S" -o "$work/rss" "$build/bin/ostrel-batch" --jobs "$jobs" $explain \
        -o "$work/out.jsonl" "$work/cases.jsonl" || true
      read -r rss user sys < "$work/rss"
      cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    else
      "$build/bin/ostrel-batch" --jobs "$jobs" $explain -o "$work/out.jsonl" "$work/cases.jsonl" || true
      rss="?"
      cpu=0
    fi
    end=$(date +%s.%N)
    priced=$(grep -c '"status":0' "$work/out.jsonl" || true)
    awk -v n="$cases" -v s="$start" -v e="$end" -v j="$jobs" -v x="${explain:-plain}" -v r="$rss" -v p="$priced" \
      -v c="$cpu" 'BEGIN {
        printf "%-9s jobs %d: %d cases (%d priced) in %.2f s = %.0f cases/s", x, j, n, p, e - s, n / (e - s)
        if (c > 0) printf ", %.2f s of CPU = %.0f cases per CPU-second", c, n / c
        printf ", peak %s KB\n", r }'
  done
done
for keys in 10 100 1000 10000 100000; do
  lines=$((200000 / keys))
  [ "$lines" -lt 10 ] && lines=10
  "$here/batch_bench_cases.py" "$lines" "$keys" > "$work/keys.jsonl"
  start=$(date +%s.%N)
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "%U %S" -o "$work/cpu" "$build/bin/ostrel-batch" -o "$work/out.jsonl" "$work/keys.jsonl" || true
    read -r user sys < "$work/cpu"
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
  else
    "$build/bin/ostrel-batch" -o "$work/out.jsonl" "$work/keys.jsonl" || true
    cpu=0
  fi
  end=$(date +%s.%N)
  awk -v k="$keys" -v n="$lines" -v s="$start" -v e="$end" -v c="$cpu" 'BEGIN {
    printf "%6d keys per line: %6d lines in %.2f s = %.0f us per line, %.2f us per key", k, n, e - s,
      (e - s) * 1e6 / n, (e - s) * 1e6 / (n * k)
    if (c > 0) printf "; %.2f s of CPU = %.2f us of CPU per key", c, c * 1e6 / (n * k)
    printf "\n" }'
done
