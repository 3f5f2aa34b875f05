#!/usr/bin/env bash
# Opens every Word, RTF and PowerPoint file of a folder through the product's own open road
# (tests/corpus/CorpusRead.cpp, one Wine process a file, each ended after 20 s) and compares
# what it made of them with the office suite's reading (the corpus's fidelity.py). Sets up
# like scripts/test: packages, build of the reader only, display, wineserver, Wine prefix.
#
#   bash tests/corpus/corpus.sh [FILES_FOLDER_OR_FILE [OUT_FOLDER [SECONDS]]]
#
# The presentations' text takes the words their metafile pictures draw (TAVLIX_PICTURE_WORDS=0
# leaves them out); their figures without those words follow the table.
#
# FILES defaults to the shared corpus (../shared/corpus/files beside the worktree), OUT to
# build/corpus. OUT then holds per file its text (<name>.pagetext.txt or .slides.txt) and,
# for word documents, the HTML export (<name>.htm); summary.tsv (outcome, milliseconds to
# open, peak MB, characters) and fidelity.tsv (fidelity.py's table). The exit code is 1 when
# a file crashed the reader or hung.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
trap cleanup EXIT

CORPUS=${TAVLIX_CORPUS:-$ROOT/../shared/corpus}
FILES=$(realpath "${1:-$CORPUS/files}")
OUT=$(realpath -m "${2:-$BUILD/corpus}")
SECONDS_LIMIT=${3:-20}

ensure_packages
TAVLIX_TARGETS=${TAVLIX_TARGETS:-tavlix_corpus_read} build_all
start_display
start_wineserver
prepare_prefix
keep_wine_session

rm -rf "$OUT" && mkdir -p "$OUT"
say "reading $FILES into $OUT"
rc=0
OPTIONS=()
[ "${TAVLIX_PICTURE_WORDS:-1}" = 0 ] && OPTIONS+=(--no-picture-words)
(cd "$BUILD/bin" &&
  wine ./tavlix_corpus_read.exe "${OPTIONS[@]}" "$(winepath -w "$FILES")" "$(winepath -w "$OUT")" "$SECONDS_LIMIT") ||
  rc=$?

say "files over 5 s, over 300 MB, crashed or hung"
awk -F'\t' 'NR > 1 && ($2 == "crashed" || $2 == "hung" || $3 + 0 > 5000 || $4 + 0 > 300)' "$OUT/summary.tsv"

if [ -f "$CORPUS/fidelity.py" ] && [ -d "$CORPUS/office" ]; then
  if [ -d "$FILES" ]; then
    python3 "$CORPUS/fidelity.py" --product "$OUT" --office "$CORPUS/office" --files "$FILES" --out "$OUT/fidelity.tsv"
  else
    python3 "$CORPUS/fidelity.py" --product "$OUT" --office "$CORPUS/office" --out "$OUT/fidelity.tsv"
  fi
  # The presentations once more, their text without the words drawn in pictures.
  if compgen -G "$OUT/no-picture-words/*.slides.txt" >/dev/null; then
    say "presentations without the words drawn in pictures"
    python3 "$CORPUS/fidelity.py" --product "$OUT/no-picture-words" --office "$CORPUS/office" \
      --out "$OUT/no-picture-words/fidelity.tsv" | sed -n '/^ppt:/,/worst/p' | grep -v worst
  fi
fi
exit $rc
