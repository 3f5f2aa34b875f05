#!/usr/bin/env bash
# Runs one test program on a desktop of its own, so that it can run beside the others:
#   own-desktop.sh BUILD SECONDS PROGRAM [ARGUMENTS...]
# - its own virtual X display (Xvfb picks a free display number itself, so programs that start
#   at the same moment never take the same one): the cursor and the X focus are its own;
# - its own Wine server over a copy of the prepared Wine prefix: the foreground and active
#   window, the keyboard focus, the clipboard, the registry (class registrations) and the
#   MDI clients' child ids live in the Wine server and are not shared with another program.
# The copy is made from TAVLIX_DESKTOP_PREFIX, else from BUILD/wineprefix-desktop (the test
# script's snapshot of the prefix, taken before any test ran), else from BUILD/wineprefix.
# The server is kept running by one idle Wine process, as the test script does for the shared
# one, so that the program and everything it starts see Wine's service processes up. The
# program ends after SECONDS at the latest, and everything started here is stopped and removed
# when it ends. PROGRAM is run through Wine when it is a Windows program, directly otherwise
# (it then finds its prefix in TAVLIX_WINEPREFIX).
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/prefix-copy.sh"
build=$1
limit=$2
program=$3
shift 3
source_prefix=${TAVLIX_DESKTOP_PREFIX:-}
if [ -z "$source_prefix" ]; then
  source_prefix="$build/wineprefix-desktop"
  [ -f "$source_prefix/system.reg" ] || source_prefix="$build/wineprefix"
fi
[ -f "$source_prefix/system.reg" ] || { echo "own-desktop: no prepared Wine prefix in $source_prefix" >&2; exit 1; }

desk=$(mktemp -d "$(dirname "$source_prefix")/desktop.XXXXXX") || exit 1
xvfb_pid=""
keeper_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  if [ -n "$keeper_pid" ]; then
    exec {keeper_in}>&- 2>/dev/null
    kill "$keeper_pid" 2>/dev/null
  fi
  if [ -d "$desk/prefix" ]; then
    WINEPREFIX="$desk/prefix" wineserver -k >/dev/null 2>&1
    WINEPREFIX="$desk/prefix" wineserver -w >/dev/null 2>&1
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$desk"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

copy_prefix "$source_prefix" "$desk/prefix" || exit 1
export WINEPREFIX="$desk/prefix"
export TAVLIX_WINEPREFIX="$WINEPREFIX"

# The display: Xvfb writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$desk/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  grep -q '[0-9]' "$desk/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
display=$(tr -dc '0-9' <"$desk/display")
[ -n "$display" ] || { echo "own-desktop: the virtual display did not start" >&2; exit 1; }
export DISPLAY=":$display"
export TAVLIX_VIRTUAL_DISPLAY=1

# The idle process starts the Wine server and holds it, with Wine's service processes, for as
# long as this script runs (cmd.exe waits for a line on its standard input, which this script
# holds open). The server is not made persistent: were this script killed outright, the idle
# process would see its input end, and the server would end with the last Wine process.
exec {keeper_in}> >(exec wine cmd.exe /k >/dev/null 2>&1)
keeper_pid=$!
# Wine's service processes keep the output of the program that started them open: they are
# started (or waited for) here with no output, not by the program under test.
wine cmd.exe /c exit </dev/null >/dev/null 2>&1
# No window manager runs on the display, so Wine places and activates the windows itself
# (the test script's prefix already says so when its display is a virtual one too); a program
# that needs Wine's other way, its windows managed, sets TAVLIX_WINE_MANAGED=Y.
managed=${TAVLIX_WINE_MANAGED:-N}
if ! grep -q "^\"Managed\"=\"$managed\"" "$WINEPREFIX/user.reg"; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1
fi

# In the background, so that a signal to this script is handled at once (bash handles it only
# after a foreground command has ended). Only this script holds the idle process's input.
case "$program" in
  *.exe) timeout -k 10 "$limit" wine "$program" "$@" {keeper_in}>&- & ;;
  *) timeout -k 10 "$limit" "$program" "$@" {keeper_in}>&- & ;;
esac
program_pid=$!
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 124 ] && echo "own-desktop: $(basename "$program") ran longer than $limit s and was stopped" >&2
exit "$status"
