#!/usr/bin/env bash
# Writes the client file the client-information program keeps (pellow.dat):
# one fixed-width record written as one quoted item, CRLF at its end. The
# engine reads the client's name (79-98, initial 100, 102-121), date of birth
# (43-50, mm/dd/yy), state (123-124), the spouse's date of birth (398-405)
# and name (436-465); the other positions belong to the other program.
# Usage: write_client_file.sh <file> [first initial last mm/dd/yy state [spouse-mm/dd/yy spouse-name]]
set -euo pipefail
file=$1
first=${2:-Margaret} initial=${3:-A} last=${4:-Ellison} dob=${5:-04/12/61} state=${6:-TX}
spouse_dob=${7-09/30/59} spouse_name=${8-Robert Ellison}
record=$(printf '%-10s%-32s%-8s%-28s%-20s %-1.1s %-20s %-2.2s%-273s%-8.8s%-30s%-30.30s' \
  "C000104217" "" "$dob" "" "$first" "$initial" "$last" "$state" "" "$spouse_dob" "" "$spouse_name")
printf '"%s"\r\n' "$record" > "$file"
