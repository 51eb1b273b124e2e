#!/usr/bin/env bash
# Installs the Debian packages the engine builds and tests with (clang and
# its runtime libraries, libFuzzer among them, for the fuzz targets only;
# the X server, print scheduler and PDF tools for the preview and printing
# tests, which start their own; the batch program's JSON reader and
# allocator; the workbench's HTTP and zip libraries, and Chromium with
# Selenium for its browser test).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev sqlite3
  libcairo2-dev libpango1.0-dev libpng-dev libcups2-dev libpugixml-dev
  libgtk-3-dev xvfb cups-daemon cups-client poppler-utils
  nlohmann-json3-dev libsimdjson-dev libmimalloc-dev libcsv-dev
  fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libcpp-httplib-dev libzip-dev
  chromium chromium-driver python3-selenium
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
