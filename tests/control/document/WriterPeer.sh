#!/bin/sh
# The word processor as a peer of the RTF export and import, run by CTest on the host.
#   read <rtf> <expected>  the exported RTF converted to text must give the expected lines
#   make <rtf>             a small document written by the word processor, as RTF
set -eu
office=$1; mode=$2
profile=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$profile" "$work"' EXIT
convert() {  # <filter> <file> <the file it makes>
  sh "$(dirname "$0")/../../support/OfficeConvert.sh" "$office" "$profile" "$3" --convert-to "$1" --outdir "$work" "$2"
}
case "$mode" in
read)
  name=$(basename "$3" .rtf)
  convert "txt:Text (encoded):UTF8" "$3" "$work/$name.txt"
  # The text filter starts with a byte-order mark; line ends may be CR LF.
  sed '1s/^\xEF\xBB\xBF//' "$work/$name.txt" | tr -d '\r' > "$work/got.txt"
  diff -u "$4" "$work/got.txt"
  ;;
make)
  printf '<html><body><p>Made by <b>Writer</b></p><p align="center">Second line</p><p>See <a href="http://example.com/lesson">the lesson</a></p></body></html>\n' > "$work/small.html"
  convert "rtf:Rich Text Format" "$work/small.html" "$work/small.rtf"
  mkdir -p "$(dirname "$3")"
  cp "$work/small.rtf" "$3"
  ;;
*) exit 2 ;;
esac
