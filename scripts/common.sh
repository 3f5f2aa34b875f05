# Shared set-up for scripts/test and scripts/run: packages, build, Wine prefix,
# a display and a persistent wineserver. Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ROOT/scripts/prefix-copy.sh"
BUILD=${TAVLIX_BUILD:-$ROOT/build}
PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools libwine-dev \
libz-mingw-w64-dev wine wine64 xvfb xauth fonts-wqy-zenhei fonts-dejavu-core fonts-symbola fonts-wine googletest ccache imagemagick python3 python3-fonttools qpdf clang-format \
libreoffice-impress libreoffice-writer unicode-data nodejs fp-utils"
# Peers that some tests use when they are there: a failed install leaves those tests out.
OPTIONAL_PACKAGES="chromium"

STARTED_PIDS=()
STARTED_WINESERVER=0

say() { printf '== %s\n' "$*"; }

ensure_packages() {
  local missing=()
  for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local optional=()
  for p in $OPTIONAL_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || optional+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && [ ${#optional[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  if [ ${#missing[@]} -ne 0 ]; then
    say "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  for p in "${optional[@]}"; do
    say "installing (optional): $p"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$p" >/dev/null ||
      say "could not install $p; the tests that need it are left out"
  done
}

# The stroke data of the Chinese dictionaries comes from npm; npm keeps its own cache, so a
# fresh build folder installs it again without the network once it has been fetched.
HANZI_WRITER_DATA_VERSION=2.0.1
ensure_npm_data() {
  local dir="$BUILD/npm"
  [ -f "$dir/node_modules/hanzi-writer-data/package.json" ] && return 0
  if ! command -v npm >/dev/null; then
    # Debian's nodejs comes without npm; other builds of nodejs bring their own.
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm >/dev/null
  fi
  say "installing hanzi-writer-data $HANZI_WRITER_DATA_VERSION into $dir"
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-audit --no-fund --silent "hanzi-writer-data@$HANZI_WRITER_DATA_VERSION" >/dev/null
}

build_all() {
  ensure_npm_data
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=${TAVLIX_BUILD_TYPE:-Release} >/dev/null
  fi
  cmake --build "$BUILD" ${TAVLIX_TARGETS:+--target $TAVLIX_TARGETS} -- -j"${TAVLIX_JOBS:-$(nproc)}"
}

# Compiler cache entries keyed by paths relative to the tree, so that several checkouts share them.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT}
# A program on a desktop of its own (tests/support/own-desktop.sh) names its prefix copy.
export WINEPREFIX="${TAVLIX_WINEPREFIX:-$BUILD/wineprefix}"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# A fresh prefix at 96 dpi; never shared with another build folder.
prepare_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "creating the Wine prefix in $WINEPREFIX"
    wine wineboot.exe -i >/dev/null 2>&1 || true
  fi
  # No window manager runs on a virtual display. Wine then places, activates and focuses the
  # windows itself; with windows left to a window manager it would wait two seconds for the
  # missing manager each time a visible top-level window goes away.
  local managed=Y
  [ -n "${TAVLIX_VIRTUAL_DISPLAY:-}" ] && managed=N
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d $managed /f >/dev/null 2>&1 || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
  # Chinese dialog faces that Wine lacks are drawn with WenQuanYi Zen Hei, and the Unicode face of
  # formula signs (minus, asterisk operator, smiling face) with DejaVu Sans, which has them.
  local reg="$WINEPREFIX/chinese-fonts.reg"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"SimSun"="WenQuanYi Zen Hei"' '"NSimSun"="WenQuanYi Zen Hei"' \
    '"宋体"="WenQuanYi Zen Hei"' '"宋體"="WenQuanYi Zen Hei"' \
    '"PMingLiU"="WenQuanYi Zen Hei"' '"新細明體"="WenQuanYi Zen Hei"' \
    '"MingLiU"="WenQuanYi Zen Hei"' '"细明体"="WenQuanYi Zen Hei"' \
    '"Lucida Sans Unicode"="DejaVu Sans"' \
    | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
  wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 || true
  # Wine lacks the pictures of the symbol faces (the gallery's, the action buttons', the graph
  # pen's): the control stands its own face in for each, as it registers on a machine without
  # them, so that the first program of the prefix already shows the pictures.
  local face
  for face in Webdings:QivWebdings Wingdings:QivWingdings 'Wingdings 3:QivWingdings3'; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v "${face%%:*}" /t REG_SZ /d "${face#*:}" /f >/dev/null 2>&1 || true
  done
  # A crashing program ends instead of waiting in the debugger.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Auto /t REG_SZ /d 0 /f >/dev/null 2>&1 || true
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1 || true
}

# Wine ends its own service processes (services, RpcSs, the desktop) a moment after the last
# program of the session has ended, and starts them again with the next program. A program
# started while they are going down waits about ten seconds for RpcSs before its first
# window shows (the desktop process logs "Failed to start RpcSs service"). One idle Wine
# process, kept for as long as this script's Wine server runs, keeps them up: every
# program of the session then starts without that wait. Call after prepare_prefix.
keep_wine_session() {
  [ "$STARTED_WINESERVER" = 1 ] || return 0
  [ -n "${WINE_KEEPER_PID:-}" ] && return 0
  # cmd.exe waits for a line on its standard input, which this script holds open.
  coproc WINE_KEEPER { exec wine cmd.exe /k >/dev/null 2>&1; }
  STARTED_PIDS+=("$WINE_KEEPER_PID")
  wait_wine_session
}

# Returns once Wine's service processes run. The first Wine program of a session starts them,
# and they keep that program's output open: started by a test program, they would hold the
# test's output, and CTest would wait for it until the test's time limit. A program with no
# output of its own starts them here, or waits until the idle process has.
wait_wine_session() {
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

# Starts Xvfb on a free display (24-bit) unless USE_DISPLAY is set to reuse $DISPLAY. Xvfb
# picks the number itself and writes it once it takes connections, so that runs started at
# the same moment never take the same display.
start_display() {
  if [ -n "${USE_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
  local numfile
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  STARTED_PIDS+=($!)
  for _ in $(seq 200); do grep -q '[0-9]' "$numfile" && break; sleep 0.05; done
  export DISPLAY=":$(tr -dc '0-9' <"$numfile")"
  export TAVLIX_VIRTUAL_DISPLAY=1
  rm -f "$numfile"
  say "virtual display $DISPLAY"
}

# Call before any other Wine command, so that every process of the run shares this server.
start_wineserver() {
  mkdir -p "$WINEPREFIX"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wineserver -p
  STARTED_WINESERVER=1
}

# The programs that run on a desktop of their own (tests/support/own-desktop.sh) start from a
# copy of the prefix as prepared here, before any test has changed it. The server writes the
# registry out as it ends, so it is stopped for the copy and started again.
snapshot_prefix() {
  local snapshot="$BUILD/wineprefix-desktop"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  # Prefix copies of programs that were killed before they could remove theirs.
  rm -rf "$snapshot" "$BUILD"/desktop.*
  copy_prefix "$WINEPREFIX" "$snapshot"
  export TAVLIX_DESKTOP_PREFIX="$snapshot"
  wineserver -p
}

# Stops only what this script started, by process id, then the prefix's own wineserver.
cleanup() {
  local rc=$?
  if [ "$STARTED_WINESERVER" = 1 ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  for pid in "${STARTED_PIDS[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
    wait "$pid" 2>/dev/null || true
  done
  return $rc
}
