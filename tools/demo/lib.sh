# shellcheck shell=bash disable=SC2034  # the names set here are used by the scripts that source it
# Shared helpers of the demo-content generator: tools, fonts, colours, writers.
# Sourced by make_demo_book.sh and the helpers under tools/demo/; every writer strips
# time stamps and random ids so two runs give byte-identical files.

IM=/usr/bin/convert            # ImageMagick 6 itself, never a wrapper found on PATH
FONT=/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
FONT_REGULAR=/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
INK='#2b2b3a'                  # outline colour of all drawings
RATE=22050                     # sample rate of every sound

source "$(dirname "${BASH_SOURCE[0]}")/voice.sh"

# Book colours by book number.
BOOK_COLORS=('#ef4d4b' '#00aeef' '#39b54a' '#f0588d' '#4065b3' '#00a2ad' '#a13d96')
NUMBER_WORDS=(zero one two three four five six seven eight nine ten eleven twelve)

book_color() { echo "${BOOK_COLORS[$1]}"; }

# A colour mixed with white. Usage: tint COLOUR PERCENT_WHITE
tint() {
  "$IM" xc:"$1" xc:white -compose blend -define compose:args="$2" -composite -depth 8 \
    -format '#%[hex:u.p{0,0}]' info:
}

# Contrast ratio of two colours (relative luminance of sRGB, (L1 + 0.05) / (L2 + 0.05)).
# Usage: contrast COLOUR COLOUR
contrast() {
  "$IM" xc:"$1" xc:"$2" -append -depth 8 \
    -format '%[fx:p{0,0}.r] %[fx:p{0,0}.g] %[fx:p{0,0}.b] %[fx:p{0,1}.r] %[fx:p{0,1}.g] %[fx:p{0,1}.b]\n' info: | awk '
    function lin(c) { return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
    { a = lum($1, $2, $3); b = lum($4, $5, $6); if (a < b) { t = a; a = b; b = t }; printf "%.2f\n", (a + 0.05) / (b + 0.05) }'
}

# Stops the run when a text of colour INK_COLOUR on BACK is below 4.5:1, so that no picture
# with a faint word is ever written. Usage: need_contrast INK_COLOUR BACK WHAT
need_contrast() {
  local r
  r=$(contrast "$1" "$2")
  awk -v r="$r" 'BEGIN { exit !(r >= 4.5) }' && return 0
  echo "make_demo_book: $3: $1 on $2 is $r:1, below 4.5:1" >&2
  exit 1
}

# COLOUR when a text of it on BACK reaches 4.5:1, else the outline colour. Usage: readable_on COLOUR BACK
readable_on() {
  if awk -v r="$(contrast "$1" "$2")" 'BEGIN { exit !(r >= 4.5) }'; then echo "$1"; else echo "$INK"; fi
}

# Writes a PNG without date, time or text chunks. Usage: png OUT convert-args...
png() {
  local out=$1; shift
  mkdir -p "$(dirname "$out")"
  "$IM" "$@" -depth 8 -strip -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt \
    -define png:compression-level=9 "PNG32:$out"
}

# Writes a small indexed PNG (at most COLOURS colours with their alphas, no dither): for
# flat drawings. Usage: png_pal OUT COLOURS convert-args...
png_pal() {
  local out=$1 colours=$2; shift 2
  mkdir -p "$(dirname "$out")"
  # The palette step leaves fully clear pixels at alpha 1/255, which darkens what is behind them
  # by a shade: clear them again after it.
  "$IM" "$@" +dither -colors "$colours" -channel A -fx "a<0.02?0:a" +channel -depth 8 -strip \
    -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt -define png:compression-level=9 "PNG:$out"
}

# Encodes a WAV into mono Vorbis with fixed stream serials. Usage: ogg IN.wav OUT.ogg [quality]
ogg() {
  mkdir -p "$(dirname "$2")"
  ffmpeg -nostdin -v error -y -i "$1" -ac 1 -ar "$RATE" -c:a libvorbis -q:a "${3:-1}" \
    -fflags +bitexact -flags:a +bitexact -map_metadata -1 "$2"
}

# sox in repeatable mode (fixed seed for noise and dither), mono at RATE.
sx() { sox -R -V1 "$@"; }

# Silence of a length in seconds. Usage: silence OUT.wav SECONDS
silence() { sx -n -r "$RATE" -c 1 -b 16 "$1" trim 0 "$2"; }

# Fits a WAV into a slot of exactly SECONDS, starting after LEAD seconds; speeds it up
# when it would not fit. Usage: fit_slot IN.wav OUT.wav SECONDS [LEAD]
fit_slot() {
  local in=$1 out=$2 slot=$3 lead=${4:-0.05} len room tempo
  len=$(soxi -D "$in")
  room=$(awk -v s="$slot" -v l="$lead" 'BEGIN { printf "%.3f", s - l - 0.08 }')
  tempo=$(awk -v a="$len" -v r="$room" 'BEGIN { if (a > r) printf "%.3f", a / r; else print "" }')
  if [ -n "$tempo" ]; then
    sx "$in" "$out.t.wav" tempo -s "$tempo" pad "$lead" 0
  else
    sx "$in" "$out.t.wav" pad "$lead" 0
  fi
  silence "$out.s.wav" "$slot"
  sx -m "$out.s.wav" "$out.t.wav" "$out" trim 0 "$slot"
  rm -f "$out.t.wav" "$out.s.wav"
}

# Mixes WAVs (first one sets nothing; the longest wins). Usage: mix OUT IN:VOL IN:VOL ...
mix() {
  local out=$1; shift
  local args=() item
  for item in "$@"; do args+=(-v "${item##*:}" "${item%:*}"); done
  sx -m "${args[@]}" -r "$RATE" -c 1 -b 16 "$out"
}

# A soft drum beat: kick on each beat, a light hat between. Usage: beat OUT BEAT_SECONDS COUNT
beat() {
  local out=$1 b=$2 n=$3 half
  half=$(awk -v b="$b" 'BEGIN { printf "%.4f", b / 2 }')
  sx -n -r "$RATE" -c 1 -b 16 "$out.k.wav" synth 0.16 sine 160-45 fade q 0.002 0.16 0.12 vol 0.9
  sx -n -r "$RATE" -c 1 -b 16 "$out.h.wav" synth 0.05 whitenoise highpass 6000 fade q 0 0.05 0.045 vol 0.25
  sx "$out.k.wav" "$out.k2.wav" pad 0 "$b" trim 0 "$b"
  sx "$out.h.wav" "$out.h2.wav" pad "$half" "$b" trim 0 "$b"
  sx -m "$out.k2.wav" "$out.h2.wav" "$out.u.wav"
  if [ "$n" -gt 1 ]; then sx "$out.u.wav" "$out" repeat $((n - 1)); else cp "$out.u.wav" "$out"; fi
  rm -f "$out".[kuh]*.wav
}

# One soft note (semitones from A4) of a length. Usage: note OUT SEMITONES SECONDS [VOL]
note() {
  local out=$1 st=$2 len=$3 vol=${4:-0.5} rel
  rel=$(awk -v l="$len" 'BEGIN { printf "%.3f", l * 0.7 }')
  sx -n -r "$RATE" -c 1 -b 16 "$out" synth "$len" sine "%$st" sine "%$((st + 12))" \
    remix 1v0.8,2v0.2 fade q 0.01 "$len" "$rel" vol "$vol"
}

# A melody from a list of semitones (r = rest), each note SECONDS long.
# Usage: melody OUT SECONDS VOL NOTE...
melody() {
  local out=$1 len=$2 vol=$3; shift 3
  local parts=() i=0 n
  for n in "$@"; do
    if [ "$n" = r ]; then silence "$out.$i.wav" "$len"; else note "$out.$i.wav" "$n" "$len" "$vol"; fi
    parts+=("$out.$i.wav"); i=$((i + 1))
  done
  sx "${parts[@]}" "$out"
  rm -f "${parts[@]}"
}

# Words of each unit; the content file lists exactly these.
unit_words() {
  case $1 in
    1) printf '%s\n' cat dog fish bird frog duck ;;
    2) printf '%s\n' apple banana orange grapes "ice cream" ;;
    3) printf '%s\n' red blue green yellow pink black ;;
    4) printf '%s\n' one two three four five six seven eight ;;
    5) printf '%s\n' sun moon star cloud rain ;;
    6) printf '%s\n' ball doll kite robot "Teddy bear" ;;
    7) printf '%s\n' hat shoes shirt socks ;;
    8) printf '%s\n' mom dad sister brother baby Grandma ;;
    9) printf '%s\n' bus car train boat plane bike ;;
    10) printf '%s\n' head eyes nose mouth ears hands ;;
    11) printf '%s\n' circle square triangle heart diamond ;;
    12) printf '%s\n' milk juice bread egg rice water cake ;;
  esac
}

# "a" or "an" before a word, nothing before a plural.
article() {
  case $1 in
    *s) echo "" ;;
    [aeiouAEIOU]*) echo "an " ;;
    *) echo "a " ;;
  esac
}

# A short story sentence for a word of a unit.
story_sentence() {
  local u=$1 w=$2
  case $u in
    1) echo "I see $(article "$w")$w." ;;
    2) echo "I want $(article "$w")$w." ;;
    3) echo "It is $w." ;;
    4) echo "Number $w." ;;
    5) echo "Look at the $w." ;;
    6) echo "I have $(article "$w")$w." ;;
    7) echo "I put on my $w." ;;
    8) echo "This is my $w." ;;
    9) echo "I go by $w." ;;
    10) echo "Touch your $w." ;;
    11) echo "I draw $(article "$w")$w." ;;
    *) echo "I like $w." ;;
  esac
}
