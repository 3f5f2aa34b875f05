#!/usr/bin/env bash
# Whole-document picture export side by side with a peer note-taking program, Xournal++
# (Debian package xournalpp, installed here when missing; used only for this comparison and
# never by CI): a lesson of 100 pages of 20 and of 100 pencil strokes a page, the same strokes
# in both programs (tests/bench/PeerExport.cpp writes both documents), each page written as a
# PNG picture of 1920 x 1080 pixels. Each program runs as a whole process, from start to
# exit, three times; the best wall time counts. It prints the times and the ratio ours/peer.
# Optional arguments: the stroke counts (20 100 by default).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
# TAVLIX_PEER_DIR keeps the documents and pictures in that folder to look at afterwards.
KEEP=${TAVLIX_PEER_DIR:-}
trap '[ -n "$KEEP" ] || rm -rf "${WORK:-}"; cleanup' EXIT

ensure_packages
command -v xournalpp >/dev/null || apt-get install -y xournalpp >/dev/null
TAVLIX_TARGETS=${TAVLIX_TARGETS:-tavlix_peer_export} build_all
start_display
start_wineserver
prepare_prefix
keep_wine_session

PAGES=100
RUNS=3
WORK=${KEEP:-$(mktemp -d)}
mkdir -p "$WORK"
EXE="$BUILD/bin/tavlix_peer_export.exe"

now() { date +%s.%N; }

# The best of RUNS wall times (seconds) of the command, after one run that is not counted.
best_of() {
  "$@" >/dev/null 2>&1
  local best=""
  for _ in $(seq "$RUNS"); do
    local t0 t1
    t0=$(now)
    "$@" >/dev/null 2>&1
    t1=$(now)
    best=$(awk -v a="$best" -v b="$(awk -v x="$t0" -v y="$t1" 'BEGIN{print y - x}')" \
      'BEGIN{print (a == "" || b < a) ? b : a}')
  done
  echo "$best"
}

ours() {
  rm -rf "$1/ours" && mkdir -p "$1/ours"
  (cd "$BUILD/bin" && wine "$EXE" "$(winepath -w "$1/lesson.qiv")" "$(winepath -w "$1/ours")")
}

peer() {
  rm -rf "$1/peer" && mkdir -p "$1/peer"
  xournalpp --export-png-dpi=96 -i "$1/peer/page.png" "$1/lesson.xopp"
}

say "load on this machine: $(cut -d' ' -f1-3 /proc/loadavg); $PAGES pages, best of $RUNS"
printf '%-8s %10s %10s %8s\n' strokes ours_s peer_s ratio
for n in ${*:-20 100}; do
  dir="$WORK/s$n"
  mkdir -p "$dir"
  (cd "$BUILD/bin" && wine "$EXE" make "$n" "$PAGES" "$(winepath -w "$dir")")
  gzip -c "$dir/lesson.xml" >"$dir/lesson.xopp"
  t_ours=$(best_of ours "$dir")
  t_peer=$(best_of peer "$dir")
  got_ours=$(find "$dir/ours" -name '*.png' | wc -l)
  got_peer=$(find "$dir/peer" -name '*.png' | wc -l)
  if [ "$got_ours" != "$PAGES" ] || [ "$got_peer" != "$PAGES" ]; then
    echo "pictures written: ours $got_ours, peer $got_peer (of $PAGES)" >&2
    exit 1
  fi
  printf '%-8s %10.3f %10.3f %8.2f\n' "$n" "$t_ours" "$t_peer" "$(awk -v a="$t_ours" -v b="$t_peer" 'BEGIN{print a / b}')"
done
