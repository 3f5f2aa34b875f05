#!/bin/sh
# The web browser as a peer of the HTML export, run by CTest on the host:
#   <browser> <html>  the exported lesson shows its text in the browser's document, and
#                     its pictures load from the picture folder and are painted (the
#                     lesson's picture is pure red).
set -eu
browser=$1; html=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
url="file://$(cd "$(dirname "$html")" && pwd)/$(basename "$html")"
run() {
  timeout 60 "$browser" --headless --no-sandbox --disable-gpu --no-first-run --hide-scrollbars \
    --user-data-dir="$work/profile" --window-size=800,900 "$@" "$url" 2>/dev/null
}
fail() { echo "$*"; exit 1; }

run --dump-dom > "$work/dom.html"
grep -q 'Lesson title' "$work/dom.html" || fail "the title is not in the page"
grep -q 'Fractions &amp; "parts"' "$work/dom.html" || fail "the entities do not read back as their characters"
images=$(grep -o 'src="./lesson.files/lesson[0-9]*\.jpg"' "$work/dom.html" | wc -l)
[ "$images" -ge 2 ] || fail "expected the table and the picture as images, found $images"

# A page that sizes every picture of the lesson by what the browser decoded: a picture
# that did not load has no natural width.
cat > "$(dirname "$html")/lesson-check.htm" <<'HTML'
<html><body><iframe id="f" src="lesson.htm" width="800" height="800"></iframe><pre id="r">waiting</pre>
<script>
document.getElementById('f').onload = function () {
  var images = document.getElementById('f').contentDocument.images, out = [];
  for (var i = 0; i < images.length; ++i) out.push(images[i].complete && images[i].naturalWidth > 0 ? 'loaded' : 'broken');
  document.getElementById('r').textContent = out.join(' ');
};
</script></body></html>
HTML
url="file://$(cd "$(dirname "$html")" && pwd)/lesson-check.htm"
run --allow-file-access-from-files --virtual-time-budget=5000 --dump-dom > "$work/check.html"
rm -f "$(dirname "$html")/lesson-check.htm"
result=$(sed -n 's/.*<pre id="r">\([^<]*\)<.*/\1/p' "$work/check.html")
echo "pictures: $result"
case "$result" in
  *broken*|waiting|"") fail "a picture did not load" ;;
esac

# Painted: part of the screenshot is the picture's red (JPEG keeps it near pure red).
url="file://$(cd "$(dirname "$html")" && pwd)/$(basename "$html")"
run --screenshot="$work/shot.png" >/dev/null
[ -s "$work/shot.png" ] || fail "no screenshot"
red=$(convert "$work/shot.png" -fuzz 15% -fill black -opaque white -fill white -opaque '#ff0000' -fill black +opaque white \
  -format '%[fx:round(mean*w*h)]' info:)
echo "red pixels: $red"
[ "$red" -ge 1000 ] || fail "the picture is not painted"
