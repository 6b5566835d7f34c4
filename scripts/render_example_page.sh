#!/usr/bin/env bash
# Runs the README's example of the front end (the project information of
# examples/project.txt, the ASCE-LRFD sample set, exported as a PDF) with the
# logo examples/logo.png on the 64-bit build, and renders page 1 of the PDF as
# the picture the README shows, docs/example-page1.png, so that the picture
# stays true to the code.
# Usage: bash scripts/render_example_page.sh [BUILD_FOLDER]   (default build64)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build64}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if ! "$build/bin/torvane" calculate --project examples/project.txt --design-code ASCE-LRFD \
  --pdf --logo examples/logo.png --workbook-dir "$work" >/dev/null 2>"$work/messages.txt"; then
  cat "$work/messages.txt" >&2
  exit 1
fi
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work"/*.pdf docs/example-page1
echo "wrote docs/example-page1.png"
