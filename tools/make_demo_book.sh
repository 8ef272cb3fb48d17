#!/usr/bin/env bash
# Makes the demo content of one book: content file, word pictures and sounds, book art,
# buttons and UI kit, sound effects, audio tracks, videos and the font.
#   tools/make_demo_book.sh [--book N] [--out DIR] [--jobs J]
# Defaults: book 4 into content/ next to this folder. Two runs give byte-identical files.
# Needs ImageMagick 6, festival with festvox-us-slt-hts (or flite), sox, ffmpeg and
# fonts-comic-neue (tools/setup.sh content).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
book=4
out=$here/../content
jobs=2

usage() { echo "usage: $0 [--book 0-6] [--out DIR] [--jobs J]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    --book) book=${2:-}; shift 2 ;;
    --out) out=${2:-}; shift 2 ;;
    --jobs) jobs=${2:-}; shift 2 ;;
    -h|--help) usage ;;
    *) usage ;;
  esac
done
case $book in [0-6]) ;; *) echo "make_demo_book: book must be 0 to 6, not '$book'" >&2; exit 2 ;; esac
case $jobs in ''|*[!0-9]*|0) echo "make_demo_book: --jobs needs a positive number" >&2; exit 2 ;; esac

for tool in /usr/bin/convert sox soxi ffmpeg; do
  command -v "$tool" >/dev/null || { echo "make_demo_book: $tool is missing (run tools/setup.sh content)" >&2; exit 1; }
done

source "$here/demo/lib.sh"
[ -f "$FONT" ] || { echo "make_demo_book: $FONT is missing (fonts-comic-neue)" >&2; exit 1; }
voice=$(voice_name)
[ -n "$voice" ] || { echo "make_demo_book: no voice: install festival and festvox-us-slt-hts, or flite (run tools/setup.sh content)" >&2; exit 1; }

mkdir -p "$out"
out=$(cd "$out" && pwd)
R=$out/resources
M=$out/media
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export R M WORK LC_ALL=C
start=$(date +%s)
log() { echo "make_demo_book: $*"; }
[ "$voice" = festival-slt-hts ] || log "festival is missing: speaking with $voice, which sounds unlike the committed content"

# Folders that belong to this book are made afresh; shared sprites are overwritten.
rm -rf "$R/book$book" "$R/bookThumb/book$book" "$R/audio/book$book" "$M/video/book$book"
mkdir -p "$R" "$M/video"

# Runs the step lines read from stdin, J at a time; any failing step fails the run.
run_parallel() { xargs -d '\n' -P "$jobs" -n 1 "$here/demo/run.sh"; }

log "content file level$book"
{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<data>'
  for u in 1 2 3 4 5 6 7 8 9 10 11 12; do
    printf '  <unit>'
    while read -r w; do printf '<word>%s</word>' "$w"; done < <(unit_words "$u")
    printf '</unit>\n'
  done
  echo '  <audio>10</audio>'
  echo '</data>'
} >"$R/level$book.xml"

log "word pictures and sounds"
{
  for u in 1 2 3 4 5 6 7 8 9 10 11 12; do
    i=0
    while read -r w; do
      printf 'word_picture %q %q %d\n' "$R/book$book/u$u/$w.png" "$w" "$i"
      printf 'make_word_sound %q %q\n' "$R/book$book/u$u/$w.ogg" "$w"
      i=$((i + 1))
    done < <(unit_words "$u")
  done
} | run_parallel

log "spoken names of the buttons"
# Every name a button of the scenes and node templates speaks on a hold, in the words' voice;
# shared by all books.
rm -rf "$R/names"
source "$here/demo/names.sh"
authored=$here/../content
while read -r name; do
  printf 'make_word_sound %q %q\n' "$R/names/$name.ogg" "$name"
done < <(spoken_names "$authored"/scenes/*.json "$authored"/resources/Prefabs/*.json) | run_parallel

log "book art, buttons, UI kit, game sprites"
{
  for n in 0 1 2 3 4 5 6; do echo "make_cover $n"; echo "make_logo $n"; done
  echo "make_cd $book"
  for u in 1 2 3 4 5 6 7 8 9 10 11 12; do
    first=$(unit_words "$u" | head -n 1)
    printf 'make_unit_thumb %d %d %q\n' "$book" "$u" "$R/book$book/u$u/$first.png"
  done
  echo make_game_thumbs
  echo make_buttons
  echo make_wide_and_tiles
  echo make_ui_kit
  echo make_game_sprites
  echo make_showcase_sprites
  echo make_blockstack_sprites
} | run_parallel

log "sound effects and audio tracks"
{
  echo make_sfx
  echo "make_intro $book"
  for t in 1 2 3 4 5 6 7 8 9; do echo "make_track $book $t"; done
} | run_parallel

log "videos"
{
  for u in 1 2 3 4 5 6 7 8 9 10 11 12; do
    for kind in chant story song; do printf '%q %s %d %d\n' "$here/demo/video.sh" "$kind" "$book" "$u"; done
  done
  printf '%q theme\n' "$here/demo/video.sh"
} | run_parallel

log "font"
mkdir -p "$out/fonts"
cp "$FONT" "$out/fonts/ComicNeue-Bold.otf"
[ -f "$FONT_REGULAR" ] && cp "$FONT_REGULAR" "$out/fonts/ComicNeue-Regular.otf"
cp /usr/share/doc/fonts-comic-neue/copyright "$out/fonts/ComicNeue-LICENSE.txt"

log "book $book done in $(( $(date +%s) - start )) s: $(find "$out/resources" "$out/media" "$out/fonts" -type f -not -path "*/Prefabs/*" | wc -l) files"
