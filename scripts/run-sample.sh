#!/usr/bin/env bash
# Installs, builds and runs the engine on the bundled sample cases the way the
# host does (relay.ini in a case folder, "ostrel -COMMAND <folder>"): first the
# premium calculation, then the illustration, of the single-insured case in
# samples/calcltc; then the same for the two joint (shared) plans with every
# page selected, one in a state with the newer page set (Colorado) and one
# without it (Pennsylvania); then the employer cases: samples/employer_three
# (three participants, one omitted, one with a partner, plan designs A and B)
# and a 120-participant case written by samples/make_employer_120.py.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The application folder only: the engine, its database and its modules.
cmake --build build -j "$(nproc)" --target ostrel plan_db ostrel_render ostrel_print

show() {
  local dir=$1
  echo "Results are in $dir:"
  ls -1 "$dir" | sed 's/^/  /'
  for f in relay.upd relay.out PageCount.ini; do
    if [ -f "$dir/$f" ]; then
      echo "--- $f"
      tr -d '\r' < "$dir/$f" | iconv -f CP1252 -t UTF-8
    fi
  done
}

run_case() {
  local command=$1 dir=$2 sample=${3:-calcltc} status=0
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "samples/$sample/relay.ini" "$dir/"
  build/bin/ostrel "$command" "$dir" || status=$?
  echo
  echo "=== ostrel $command $dir (exit status $status)"
  show "$dir"
}

run_case -CALCLTC "$PWD/build/sample-case"
run_case -I "$PWD/build/sample-illustration"
for sample in joint_template_state joint_other_state; do
  run_case -CALCLTC "$PWD/build/sample-$sample-case" "$sample"
  run_case -I "$PWD/build/sample-$sample-illustration" "$sample"
done
run_case -GROUPCALC "$PWD/build/sample-employer_three-case" employer_three
run_case -I "$PWD/build/sample-employer_three-illustration" employer_three
python3 samples/make_employer_120.py build/sample-employer_120
for command in -GROUPCALC -I; do
  dir="$PWD/build/sample-employer_120${command}"
  rm -rf "$dir" && mkdir -p "$dir" && cp build/sample-employer_120/relay.ini "$dir/"
  status=0
  build/bin/ostrel "$command" "$dir" || status=$?
  echo
  echo "=== ostrel $command $dir (exit status $status)"
  for f in relay.upd PageCount.ini; do
    [ -f "$dir/$f" ] && { echo "--- $f"; tr -d '\r' < "$dir/$f" | head -8; }
  done
done
echo
echo "The illustration documents:"
for dir in sample-illustration sample-joint_template_state-illustration sample-joint_other_state-illustration \
  sample-employer_three-illustration sample-employer_120-I; do
  echo "  $PWD/build/$dir/Illustration.pdf"
done
