#!/bin/sh
# Checks the office conversion helper with a stand-in suite that fails as told: a
# conversion failing once is tried again and succeeds; one failing twice ends with exit
# code 1 and shows what the suite said both times.
set -eu
helper=$(dirname "$0")/OfficeConvert.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# The stand-in writes its output file on the try numbered in $work/succeed-on.
cat > "$work/office" <<'SUITE'
#!/bin/sh
work=$(dirname "$0")
tries=$(cat "$work/tries" 2>/dev/null || echo 0)
tries=$((tries + 1)); echo $tries > "$work/tries"
echo "suite says: try $tries"
if [ "$tries" -ge "$(cat "$work/succeed-on")" ]; then echo converted > "$work/out.txt"; exit 0; fi
echo "source file could not be loaded" >&2
exit 1
SUITE
chmod +x "$work/office"

echo 2 > "$work/succeed-on"
out=$(sh "$helper" "$work/office" "$work/profile" "$work/out.txt" --convert-to txt in.rtf) || fail "a second try that converts succeeds: $out"
[ "$(cat "$work/tries")" = 2 ] || fail "expected two tries"
echo "$out" | grep -q "could not be loaded" || fail "the first try's output is shown: $out"

rm -f "$work/tries" "$work/out.txt"
echo 3 > "$work/succeed-on"
if out=$(sh "$helper" "$work/office" "$work/profile" "$work/out.txt" --convert-to txt in.rtf); then
  fail "two failed tries must fail"
fi
[ "$(cat "$work/tries")" = 2 ] || fail "exactly one retry"
[ "$(echo "$out" | grep -c "could not be loaded")" = 2 ] || fail "both tries' output is shown: $out"
echo "$out" | grep -q "out.txt" || fail "the missing file is named: $out"

rm -f "$work/tries"
echo 1 > "$work/succeed-on"
out=$(sh "$helper" "$work/office" "$work/profile" "$work/out.txt" --convert-to txt in.rtf) || fail "a first try converts"
[ -z "$out" ] || fail "a conversion that works says nothing: $out"
echo "office conversion helper: ok"
