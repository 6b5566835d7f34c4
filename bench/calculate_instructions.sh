#!/usr/bin/env bash
# Counts the instructions of one Calculate of 500 rows using all seven slots,
# run by the front end, with callgrind counting only inside the library's
# exported Calculate entry. Prints the count, then the count by layer (own
# instructions, grouped by the source folder of the code that ran them).
# Also prints the wall and processor time and the minor page faults of the
# front end's whole run (five runs; wall time depends on the machine's load).
# With --pdf the Calculate also exports its 25 output sheets as a PDF.
#
#   bash bench/calculate_instructions.sh [BUILD_DIR] [--pdf]     (default build64)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build64
pdf=()
for argument in "$@"; do
  case $argument in
    --pdf) pdf=(--pdf) ;;
    *) build=$argument ;;
  esac
done
cli=$build/bin/torvane
# The 64-bit export name of the Calculate entry (frame/export_table.cpp).
entry=c5jtvrgf6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for row in $(seq 3 502); do
  line="$((row - 2)),$((1000 + row))"
  for slot in 1 2 3 4 5 6 7; do line="$line,L$slot,$((100 * slot + 1)),1.2"; done
  echo "$line"
done >"$work/table.csv"
run=("$cli" calculate --table "$work/table.csv" "${pdf[@]}" --workbook-dir "$work")

valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --toggle-collect="$entry" \
  "${run[@]}" >/dev/null 2>"$work/valgrind.log"
total=$(callgrind_annotate --auto=no "$work/callgrind.out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
echo "instructions of one Calculate: $total"

echo "by layer (own instructions; code inlined from a header counts where the header lives):"
callgrind_annotate --auto=no --threshold=100 "$work/callgrind.out" 2>/dev/null | awk -v total="$total" '
  function layer_of(place, file, function_name) {
    if (file ~ /\/platform\/automation\//) return "OLE Automation stand-in (platform/automation)"
    if (file ~ /\/platform\/excel\//) return "host stand-in (platform/excel)"
    if (file ~ /\/platform\/windows\//) return "Windows stand-in (platform/windows)"
    if (file ~ /\/tools\/host_workbook\//) return "host workbook"
    if (file ~ /\/runtime\//) return "runtime (runtime/)"
    if (file ~ /\/src\/host\//) return "facade (src/host)"
    if (file ~ /\/src\//) return "library (src/)"
    if (function_name ~ /^(Variant|Sys|SafeArray)|^automation::/) return "OLE Automation stand-in (platform/automation)"
    if (function_name ~ /^excel::/) return "host stand-in (platform/excel)"
    if (function_name ~ /^runtime::/) return "runtime (runtime/)"
    if (function_name ~ /^torvane::host::/) return "facade (src/host)"
    if (function_name ~ /^torvane::/) return "library (src/)"
    if (place ~ /malloc\.c|free|tcache/) return "C library heap (malloc, free)"
    if (place ~ /libc\.so/) return "C library, other"
    if (place ~ /libstdc\+\+/) return "C++ library"
    if (place ~ /libtorvane-platform/) return "platform, other code (std templates)"
    if (place ~ /libtorvane-runtime/) return "runtime (runtime/)"
    if (place ~ /libtorvane(64|32)/) return "library (src/)"
    return "other"
  }
  /^ *[0-9,]+ \(/ && !/PROGRAM TOTALS/ {
    count = $1; gsub(",", "", count)
    place = $0; sub(/^ *[0-9,]+ \( *[0-9.]+%\) +/, "", place)
    file = place; sub(/:.*/, "", file)
    function_name = place; sub(/^[^:]*:/, "", function_name)
    sum[layer_of(place, file, function_name)] += count
  }
  END { for (l in sum) printf "  %5.1f %%  %12d  %s\n", 100 * sum[l] / total, sum[l], l }
' | sort -rn

for i in 1 2 3 4 5; do
  /usr/bin/time -f "%e %U %S %R" -o "$work/time" "${run[@]}" >/dev/null 2>&1
  read -r wall user system faults <"$work/time"
  echo "front end, whole run $i: ${wall}s wall, ${user}s user + ${system}s system, $faults minor page faults"
done
