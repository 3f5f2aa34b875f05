#!/bin/sh
# Has the office suite convert files, for the peer steps of the tests:
#   <office> <profile folder> <expected outputs> <office arguments...>
# The suite runs headless with its own profile; the expected outputs (one word, files
# separated by spaces) must exist and not be empty afterwards. A failed conversion is tried
# once more, since the suite's first start in a fresh profile sometimes fails; when it
# fails again, its output of both tries is printed and the exit code is 1.
set -u
office=$1; profile=$2; expected=$3
shift 3
mkdir -p "$profile"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

converted() {
  for file in $expected; do
    [ -s "$file" ] || return 1
  done
  return 0
}

for try in 1 2; do
  echo "--- try $try: $office $*" >> "$log"
  HOME="$profile" "$office" -env:UserInstallation="file://$profile/user" --headless "$@" >> "$log" 2>&1
  status=$?
  echo "--- exit code $status" >> "$log"
  if converted; then
    [ "$try" = 1 ] || { echo "the office suite converted on its second try; its output:"; cat "$log"; }
    exit 0
  fi
done
echo "the office suite did not convert; missing or empty: $(for f in $expected; do [ -s "$f" ] || printf '%s ' "$f"; done)"
echo "its output:"
cat "$log"
exit 1
