#!/usr/bin/env bash
# The app installed under a prefix (cmake --install), moved elsewhere and started from another
# folder, runs on the content installed with it: its tour writes the same shots as the build
# tree's, byte for byte, and with the installed tour scripts cut to the first, only that one's.
#   install_tour.sh BUILD_DIR [EMULATOR...]   (a cross build's programs run through its emulator)
set -euo pipefail
build=$1
shift
run=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
app=("${run[@]}" "$work/prefix/bin/bookpal")
[ -f "$work/prefix/lib/bookpal/libbookpal_ffmpeg.so" ] || { echo "no FFmpeg module in lib/bookpal"; exit 1; }
"${run[@]}" "$build/app/bookpal" --tour "$work/built" >/dev/null
(cd / && "${app[@]}" --tour "$work/installed" >/dev/null)
shots=0
for png in "$work/built"/*.png; do
  cmp -s "$png" "$work/installed/$(basename "$png")" || { echo "installed tour differs at $(basename "$png")"; exit 1; }
  shots=$((shots + 1))
done
[ "$shots" -gt 0 ] && [ "$(ls "$work/installed"/*.png | wc -l)" -eq "$shots" ] || { echo "shot counts differ"; exit 1; }
first=$(ls "$work/prefix/share/bookpal/tour"/*.txt | head -n 1)
find "$work/prefix/share/bookpal/tour" -name '*.txt' ! -path "$first" -delete
(cd / && "${app[@]}" --tour "$work/cut" >/dev/null)
cut=$(ls "$work/cut"/*.png | wc -l)
[ "$cut" -gt 0 ] && [ "$cut" -lt "$shots" ] || { echo "the installed app did not read its installed tour ($cut of $shots shots)"; exit 1; }
echo "install_tour: $shots shots the same; $cut from the installed content's first script"
