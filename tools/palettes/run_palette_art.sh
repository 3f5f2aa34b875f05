#!/usr/bin/env bash
# Runs the palette-art program for the build: under Wine, in a Wine prefix of its own beside
# the program, on a virtual display of its own (the build needs no X display), with a
# wineserver of its own; it stops only what it started.
# Usage: run_palette_art.sh PROGRAM OUTDIR STAMP
set -euo pipefail
program=$1
outdir=$2
stamp=$3
source "$(dirname "$0")/../../scripts/common.sh"
export WINEPREFIX="$(cd "$(dirname "$program")" && pwd)/wineprefix"
unset USE_DISPLAY
trap cleanup EXIT
say() { :; }
start_display
start_wineserver
prepare_prefix
mkdir -p "$outdir"
timeout 900 wine "$program" "$(winepath -w "$outdir")" "$(winepath -w "$stamp")"
