#!/usr/bin/env bash
# install-deps.sh [--tests] [--list]: installs the Debian packages that the
# application folder builds and runs with: the compiler and build tools, the
# state-plan database's SQLite, cairo and pango for the pages, CUPS for the
# print module, GTK 3 for the preview window, pugixml for the e-app transfer,
# the batch program's JSON and CSV readers and allocator, the workbench's HTTP
# and zip libraries, the fonts the pages are set in, and python3 for the
# sample scripts.
#
# --tests adds what only the tests, benchmarks and fuzz runs need: GoogleTest
# and Google Benchmark; clang and its runtime libraries (libFuzzer among them)
# for the fuzz targets; the X server, print scheduler and PDF tools for the
# preview and printing tests, which start their own; Chromium with Selenium
# for the workbench's browser test.
#
# --list prints the packages (one a line) instead of installing them.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev
  libcairo2-dev libpango1.0-dev libpng-dev libcups2-dev libpugixml-dev
  libgtk-3-dev
  nlohmann-json3-dev libsimdjson-dev libmimalloc-dev libcsv-dev
  libcpp-httplib-dev libzip-dev
  fonts-liberation
  python3
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb cups-daemon cups-client poppler-utils
  chromium chromium-driver python3-selenium
)

tests=false
list=false
for arg in "$@"; do
  case $arg in
    --tests) tests=true ;;
    --list) list=true ;;
    *)
      echo "usage: $0 [--tests] [--list]" >&2
      exit 2
      ;;
  esac
done

packages=("${build_packages[@]}")
if $tests; then
  packages+=("${test_packages[@]}")
fi
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  # Installed, not merely known to dpkg (a removed package keeps its status).
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null)" = "ii " ] || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
