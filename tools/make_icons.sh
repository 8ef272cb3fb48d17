#!/usr/bin/env bash
# Draws the app's icon for the desktop menu in the sizes desktops use (packaging/icons/SIZE.png):
# the top bar's number badge of the book on a rounded tile of the book's colour, in the demo
# content's colours and font. Deterministic; its output is committed.
#   tools/make_icons.sh [--book N]     default: book 4
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
book=4
[ "${1:-}" = "--book" ] && book=${2:?--book needs a number}
case $book in [0-6]) ;; *) echo "make_icons: book must be 0 to 6, not '$book'" >&2; exit 2 ;; esac
source "$here/demo/lib.sh"
[ -f "$FONT" ] || { echo "make_icons: $FONT is missing (run tools/setup.sh content)" >&2; exit 1; }
out="$here/../packaging/icons"
mkdir -p "$out"
c=$(book_color "$book"); light=$(tint "$c" 35)
big=$(mktemp --suffix=.png)
trap 'rm -f "$big"' EXIT
# Drawn at 1024 and shrunk, so every size is the same drawing.
png "$big" -size 1024x1024 xc:none \
  -fill "$c" -stroke "$INK" -strokewidth 24 -draw "roundrectangle 48,48 975,975 190,190" \
  -fill "$light" -stroke none -draw "circle 800,230 800,330 circle 220,820 220,880" \
  -fill white -stroke "$INK" -strokewidth 28 -draw "circle 512,512 512,170" \
  -fill "$c" -stroke "$INK" -strokewidth 14 -font "$FONT" -pointsize 520 -gravity center -annotate +0+10 "$book"
for size in 16 24 32 48 64 128 256 512; do
  png "$out/$size.png" "$big" -filter Lanczos -resize "${size}x${size}"
done
echo "make_icons: book $book into $out"
