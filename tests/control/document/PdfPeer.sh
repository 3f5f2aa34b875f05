#!/bin/sh
# A PDF reader independent of the writer, run by CTest on the host: every exported PDF in
# the folder is sound and has as many pages as its ".pages" file says.
#   <qpdf> <folder>
set -eu
qpdf=$1; folder=$2
found=0
for pdf in "$folder"/*.pdf; do
  [ -e "$pdf" ] || continue
  found=$((found + 1))
  "$qpdf" --check "$pdf" >/dev/null || { echo "$pdf: not a sound PDF"; exit 1; }
  want=$(cat "${pdf%.pdf}.pages")
  got=$("$qpdf" --show-npages "$pdf")
  [ "$got" = "$want" ] || { echo "$pdf: $got pages, expected $want"; exit 1; }
  echo "$pdf: $got pages"
done
[ "$found" -ge 2 ] || { echo "expected the exported PDFs in $folder"; exit 1; }
