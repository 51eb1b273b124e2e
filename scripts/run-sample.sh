#!/usr/bin/env bash
# Installs, builds and runs the engine on the bundled sample cases the way the
# host does (relay.ini in a case folder, "ostrel -COMMAND <folder>"): first the
# premium calculation, then the illustration, of the single-insured case in
# samples/calcltc; then the same for the two joint (shared) plans with every
# page selected, one in a state with the newer page set (Colorado) and one
# without it (Pennsylvania); then the employer cases: samples/employer_three
# (three participants, one omitted, one with a partner, plan designs A and B)
# and a 120-participant case written by samples/make_employer_120.py; then a
# product suggestion from the needs-analysis answers of
# samples/suggest_product, and the copy of a Suggest A Product answer onto the
# policy options (samples/use_suggest), whose updates are applied to the case
# as the host applies them before it calculates the case. Last, the client
# import from a client file and the transfer of a quote to the e-app program
# as XML. Each answer is shown as text (scripts/show_answer.py); the answer
# files stay in the case folders under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The whole application folder, build/bin: the engine, its database,
# pictures and modules, the workbench and the batch program. Tests and
# benchmarks stay off: their packages come with scripts/test.sh.
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_BUILD_TESTS=OFF -DOSTREL_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

show() {
  python3 scripts/show_answer.py "$@"
}

# Runs the engine on a fresh copy of a sample case and shows the answer.
run_case() {
  local command=$1 dir=$2 sample=${3:-calcltc} status=0
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "samples/$sample/relay.ini" "$dir/"
  build/bin/ostrel "$command" "$dir" || status=$?
  show "$command" "$dir" "$status"
}

# The host's part after an answer: each key of relay.upd's "Identifiers"
# replaces or joins the same key of relay.ini.
apply_updates() {
  local dir=$1
  awk '
    { sub(/\r$/, "") }
    NR == FNR {
      if ($0 ~ /^\[/) { section = $0; next }
      i = index($0, "=")
      if (section == "[Identifiers]" && i) { key = substr($0, 1, i - 1); value[key] = substr($0, i + 1); order[++n] = key }
      next
    }
    {
      i = index($0, "=")
      if (i) { key = substr($0, 1, i - 1); if (key in value) { print key "=" value[key]; done[key] = 1; next } }
      print
    }
    END { for (j = 1; j <= n; j++) if (!(order[j] in done)) print order[j] "=" value[order[j]] }
  ' "$dir/relay.upd" "$dir/relay.ini" > "$dir/relay.ini.new"
  mv "$dir/relay.ini.new" "$dir/relay.ini"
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
  show "$command" "$dir" "$status"
done

run_case -SUGGESTPRODUCT "$PWD/build/sample-suggest-product" suggest_product
run_case -USESUGGEST "$PWD/build/sample-use_suggest" use_suggest
apply_updates "$PWD/build/sample-use_suggest"
echo
echo "(the updates of -USESUGGEST applied to the case's relay.ini, as the host does)"
status=0
build/bin/ostrel -CALCLTC "$PWD/build/sample-use_suggest" || status=$?
show -CALCLTC "$PWD/build/sample-use_suggest" "$status"

# The client import: the other program's client file, then CLIENTIMPORT for
# the importing agency; the client's fields come back in relay.upd.
mkdir -p build/sample-client-file
bash samples/client_import/write_client_file.sh build/sample-client-file/pellow.dat
OSTREL_CLIENT_FILE="$PWD/build/sample-client-file/pellow.dat" \
  run_case -CLIENTIMPORT "$PWD/build/sample-client-import" client_import

# The e-app transfer: a host whose settings name its cases folder, a case
# folder inside it; the quote lands there as XML for the e-app program.
host=$PWD/build/sample-host
rm -rf "$host"
mkdir -p "$host/system" "$host/program" "$host/cases"
printf '[Vantor6]\r\nAppPath=%s\r\n' "$host/program" > "$host/system/Rodurudi.ini"
printf '[Path]\r\nCases=%s\r\n' "$host/cases" > "$host/program/Vantor6.ini"
OSTREL_SYSTEM_DIR="$host/system" run_case -TRANSFERTOESUB "$host/cases/sample-esub" transfer_to_esub
for xml in "$host"/cases/*.xml; do
  echo "  The quote for the e-app program: ${xml#"$PWD"/}"
  echo "  Its output values:"
  sed -n '/<LTC_Output_Values>/,/<\/LTC_Output_Values>/p' "$xml" | sed '1d;$d;s/^ */    /'
done

echo
echo "The illustrations (PDF; on a desktop, open one with xdg-open <file>):"
for dir in sample-illustration sample-joint_template_state-illustration sample-joint_other_state-illustration \
  sample-employer_three-illustration sample-employer_120-I; do
  pages=$(tr -d '\r' < "build/$dir/PageCount.ini" | sed -n 's/^Number_of_pages=//p')
  unit=pages
  [ "$pages" = 1 ] && unit=page
  printf '  %4s %-5s  %s\n' "$pages" "$unit" "$PWD/build/$dir/Illustration.pdf"
done
echo "For example: xdg-open $PWD/build/sample-joint_template_state-illustration/Illustration.pdf"
