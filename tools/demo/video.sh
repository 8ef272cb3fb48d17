#!/usr/bin/env bash
# Makes one demo video: a unit's chant, story or song, or the theme song.
#   video.sh chant|story|song BOOK UNIT      video.sh theme
# Reads R (resource root with the word pictures), M (media root) and WORK (scratch) from
# the environment. Pictures slide in one after another over a title card; the sound is
# the demo voice (voice.sh) over a sox beat or tune.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/text.sh"
source "$here/art.sh"
source "$here/audio.sh"

W=640; H=400; FPS=25
TITLE=1.5      # seconds of the title card
TAIL=0.3       # seconds after the last picture
BAR=64         # rows at the bottom that the player's control bar covers (55 of 400), and a margin

# Encodes frames from a filter graph plus a WAV into a small H.264/AAC mp4.
# Usage: encode OUT.mp4 SECONDS WAV FILTER INPUT.png...
encode() {
  local out=$1 dur=$2 wav=$3 graph=$4; shift 4
  local args=() f
  for f in "$@"; do args+=(-loop 1 -framerate "$FPS" -t "$dur" -i "$f"); done
  mkdir -p "$(dirname "$out")"
  ffmpeg -nostdin -v error -y "${args[@]}" -i "$wav" \
    -filter_complex "$graph" -map '[v]' -map "$#:a" -t "$dur" -r "$FPS" \
    -c:v libx264 -preset veryfast -threads 1 -crf 35 -x264-params ipratio=1.1 -maxrate 150k -bufsize 300k \
    -g 30 -keyint_min 30 -sc_threshold 0 -pix_fmt yuv420p \
    -c:a aac -b:a 24k -ac 1 -ar "$RATE" \
    -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 \
    -movflags +faststart "$out"
}

# A full-frame card in a colour with soft circles and a line of text; with a picture, the
# picture above the text, clear of the control bar (a video's poster: its first frame).
# Usage: title_card OUT.png COLOUR TEXT [PICTURE]
title_card() {
  local light
  light=$(tint "$2" 30)
  if [ -n "${4:-}" ]; then
    text_layer 560 96 "$3"
    png_pal "$1" 128 -size "${W}x${H}" xc:"$2" \
      -fill "$light" -draw "circle 560,60 560,170 circle 70,360 70,470 circle 600,360 600,390 circle 90,70 90,100" \
      '(' "$4" -resize 200x200 ')' -gravity north -geometry +0+24 -composite \
      "${TEXT_ARGS[@]}" -gravity north -geometry +0+$((H - BAR - 110)) -composite
  else
    text_layer 560 130 "$3"
    png_pal "$1" 128 -size "${W}x${H}" xc:"$2" \
      -fill "$light" -draw "circle 560,60 560,170 circle 70,360 70,470 circle 600,360 600,390 circle 90,70 90,100" \
      "${TEXT_ARGS[@]}" -gravity center -geometry +0+0 -composite
  fi
}

# The backdrop behind the word pictures: a pale tint of the colour with dots.
backdrop() {
  local pale dots
  pale=$(tint "$2" 82); dots=$(tint "$2" 60)
  png_pal "$1" 64 -size "${W}x${H}" xc:"$pale" \
    -fill "$dots" -draw "circle 60,60 60,80 circle 580,90 580,104 circle 120,330 120,350 circle 540,320 540,345 circle 320,30 320,40 circle 330,380 330,388"
}

# Sung-ish pitch shift (semitones) of a tune note: half the tune's step keeps the voice natural.
pitch_of() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 2 }'; }

make_unit_video() {
  local kind=$1 n=$2 u=$3 dir c words=() w i slot smax total
  dir=$WORK/$kind$u; rm -rf "$dir"; mkdir -p "$dir"
  c=$(book_color "$n")
  mapfile -t words < <(unit_words "$u")
  local count=${#words[@]}
  case $kind in chant) smax=0.8 ;; story) smax=1.5 ;; *) smax=1.0 ;; esac
  slot=$(awk -v m="$smax" -v n="$count" -v t="$TITLE" 'BEGIN { s = (7.7 - t) / n; if (s > m) s = m; printf "%.2f", s }')
  total=$(awk -v s="$slot" -v n="$count" -v t="$TITLE" -v e="$TAIL" 'BEGIN { printf "%.2f", t + n * s + e }')

  # pictures
  local label=${kind^}
  title_card "$dir/title.png" "$c" "Unit $u - $label" "$R/book$n/u$u/${words[0]}.png"
  backdrop "$dir/bg.png" "$c"
  local inputs=("$dir/bg.png" "$dir/title.png") graph chain="[0:v]" a k=2 x y
  graph="[1:v]null[t0];"
  for ((i = 0; i < count; i++)); do
    w=${words[$i]}
    inputs+=("$R/book$n/u$u/$w.png")
  done
  if [ "$kind" = story ]; then
    for ((i = 0; i < count; i++)); do
      text_layer 600 56 "$(story_sentence "$u" "${words[$i]}")"
      png_pal "$dir/cap$i.png" 64 -size 640x76 xc:none "${TEXT_ARGS[@]}" -gravity center -geometry +0+0 -composite
      inputs+=("$dir/cap$i.png")
    done
  fi
  # the poster (title and first picture) stands from the first frame until the pictures come
  graph+="${chain}[t0]overlay=x=0:y=0:enable='lt(t,$TITLE)'[b1];"
  chain="[b1]"
  for ((i = 0; i < count; i++)); do
    a=$(awk -v t="$TITLE" -v s="$slot" -v i="$i" 'BEGIN { printf "%.3f", t + i * s }')
    local e
    e=$(awk -v a="$a" -v s="$slot" 'BEGIN { printf "%.3f", a + s }')
    [ "$i" -eq $((count - 1)) ] && e=$total
    local p="max(0,1-(t-$a)/0.3)"
    case $kind in
      chant) x="(W-w)/2+W*pow($p,3)"; y="(H-h)/2+10-20*abs(sin(PI*(t-$a)/$slot))" ;;
      story) x="(W-w)/2"; y="(H-h)/2-68+H*pow($p,3)" ;;
      *) x="(W-w)/2+18*sin(2*PI*(t-$a)/$slot)"; y="(H-h)/2-H*pow($p,3)" ;;
    esac
    local size=300; [ "$kind" = story ] && size=220  # room for the caption above the bar
    graph+="[$k:v]scale=${size}:${size}[p$i];${chain}[p$i]overlay=x='$x':y='$y':enable='between(t,$a,$e)'[c$i];"
    chain="[c$i]"; k=$((k + 1))
  done
  if [ "$kind" = story ]; then
    for ((i = 0; i < count; i++)); do
      a=$(awk -v t="$TITLE" -v s="$slot" -v i="$i" 'BEGIN { printf "%.3f", t + i * s }')
      local e
      e=$(awk -v a="$a" -v s="$slot" 'BEGIN { printf "%.3f", a + s }')
      [ "$i" -eq $((count - 1)) ] && e=$total
      graph+="${chain}[$k:v]overlay=x=0:y=H-h-$BAR:enable='between(t,$a,$e)'[s$i];"
      chain="[s$i]"; k=$((k + 1))
    done
  fi
  graph+="${chain}format=yuv420p[v]"

  # sound
  local parts=()
  line_beats "$dir/title.wav" "Unit ${NUMBER_WORDS[$u]}. $label!" 1 "$TITLE" 1.1 0
  parts+=("$dir/title.wav")
  for ((i = 0; i < count; i++)); do
    w=${words[$i]}
    case $kind in
      chant) speak "$dir/v$i.raw.wav" "$w" 1 1 ;;
      story) speak "$dir/v$i.raw.wav" "$(story_sentence "$u" "$w")" 1 -1 ;;
      *) speak "$dir/v$i.raw.wav" "$w" 0.85 "$(pitch_of "${TUNE[i % ${#TUNE[@]}]}")" ;;
    esac
    fit_slot "$dir/v$i.raw.wav" "$dir/v$i.wav" "$slot" 0.04
    parts+=("$dir/v$i.wav")
  done
  silence "$dir/tail.wav" "$TAIL"; parts+=("$dir/tail.wav")
  sx "${parts[@]}" "$dir/voice.wav"
  silence "$dir/lead.wav" "$TITLE"
  case $kind in
    chant)
      beat "$dir/b.wav" "$slot" $((count + 1))
      sx "$dir/lead.wav" "$dir/b.wav" "$dir/music.wav" trim 0 "$total"
      mix "$dir/mix.wav" "$dir/voice.wav:1.0" "$dir/music.wav:0.5" ;;
    story)
      tune_beats "$dir/t.wav" "$slot" $((count + 1)) 0.18
      sx "$dir/lead.wav" "$dir/t.wav" "$dir/music.wav" trim 0 "$total"
      mix "$dir/mix.wav" "$dir/voice.wav:1.0" "$dir/music.wav:0.5" ;;
    *)
      local half notes=()
      half=$(awk -v s="$slot" 'BEGIN { printf "%.4f", s / 2 }')
      for ((i = 0; i < count + 1; i++)); do
        notes+=("${TUNE[i % ${#TUNE[@]}]}" "${TUNE[(i + 3) % ${#TUNE[@]}]}")
      done
      melody "$dir/t.wav" "$half" 0.35 "${notes[@]}"
      sx "$dir/lead.wav" "$dir/t.wav" "$dir/music.wav" trim 0 "$total"
      mix "$dir/mix.wav" "$dir/voice.wav:1.0" "$dir/music.wav:0.6" ;;
  esac
  sx "$dir/mix.wav" "$dir/audio.wav" gain -n -1 trim 0 "$total"

  encode "$M/video/book$n/$kind/$kind$u.mp4" "$total" "$dir/audio.wav" "$graph" "${inputs[@]}"
  rm -rf "$dir"
}

# The theme song: a rainbow title with "bookpal", then one slide per book colour.
make_theme() {
  local dir=$WORK/theme i c slides=() graph chain k stripes="" x
  rm -rf "$dir"; mkdir -p "$dir"
  for i in 0 1 2 3 4 5 6; do
    x=$((i * W / 7))
    stripes+=" fill '${BOOK_COLORS[$i]}' rectangle $x,0 $((x + W / 7 + 1)),$H"
  done
  text_layer 520 150 "bookpal" white "$INK" 10
  png_pal "$dir/s0.png" 128 -size "${W}x${H}" xc:white -draw "$stripes" \
    "${TEXT_ARGS[@]}" -gravity center -geometry +0+0 -composite
  slides=("$dir/s0.png")
  for i in 0 1 2 3 4 5 6; do
    c=${BOOK_COLORS[$i]}
    title_card "$dir/s$((i + 1)).png" "$c" "Book $i"
    slides+=("$dir/s$((i + 1)).png")
  done
  text_layer 200 54 "bookpal" white "$INK" 6
  png_pal "$dir/logo.png" 64 -size 240x80 xc:none "${TEXT_ARGS[@]}" -gravity center -geometry +0+0 -composite
  # slide k comes in from the right at k seconds; the small logo bobs on top after the title
  graph="[0:v]null[c0];"; chain="[c0]"
  for ((k = 1; k <= 7; k++)); do
    graph+="${chain}[$k:v]overlay=x='W*pow(max(0,1-(t-$k)/0.35),3)':y=0:enable='gte(t,$k)'[c$k];"
    chain="[c$k]"
  done
  graph+="${chain}[8:v]overlay=x='(W-w)/2':y='18+8*sin(2*PI*t)':enable='gte(t,1)'[c8];[c8]format=yuv420p[v]"

  # a little melody with "book pal" sung at the start and the end
  local notes=(-9 -5 -2 3 -2 -5 0 -2 -5 -9 -7 -5 -2 0 3 3) total=8
  melody "$dir/tune.wav" 0.5 0.45 "${notes[@]}"
  beat "$dir/beat.wav" 0.5 16
  line_beats "$dir/v1.wav" "book pal!" 2 0.5 0.85 2
  silence "$dir/gap.wav" 6
  line_beats "$dir/v2.wav" "book pal!" 2 0.5 0.85 4
  sx "$dir/v1.wav" "$dir/gap.wav" "$dir/v2.wav" "$dir/voice.wav"
  mix "$dir/mix.wav" "$dir/voice.wav:1.0" "$dir/tune.wav:0.8" "$dir/beat.wav:0.35"
  sx "$dir/mix.wav" "$dir/audio.wav" gain -n -1 trim 0 "$total" fade q 0 -0 0.5

  encode "$M/video/themeSong.mp4" "$total" "$dir/audio.wav" "$graph" "${slides[@]}" "$dir/logo.png"
  rm -rf "$dir"
}

case ${1:-} in
  chant|story|song) make_unit_video "$1" "$2" "$3" ;;
  theme) make_theme ;;
  *) echo "usage: video.sh chant|story|song BOOK UNIT | theme" >&2; exit 2 ;;
esac
