# shellcheck shell=bash
# Word pictures: a bright rounded card, a white window with the drawing, the word below.
# Sourced after lib.sh, text.sh and art.sh.

CARD_COLORS=('#ef4d4b' '#00aeef' '#39b54a' '#f0588d' '#4065b3' '#00a2ad' '#a13d96' '#ff8c1a')

# Card colour of a word: the colour itself for colour words, else by position in the unit.
card_color() {
  case $1 in
    red) echo "$RED" ;; blue) echo "$BLUE" ;; green) echo "$GREEN" ;; yellow) echo '#f5c400' ;;
    pink) echo "$PINK" ;; black) echo '#3a3a4a' ;;
    *) echo "${CARD_COLORS[$(( $2 % ${#CARD_COLORS[@]} ))]}" ;;
  esac
}

# Usage: word_picture OUT.png WORD INDEX
word_picture() {
  local out=$1 word=$2 color mvg
  color=$(card_color "$word" "$3")
  mvg=$(word_mvg "$word" | tr '\n' ' ')
  text_layer 450 104 "$word"
  png_pal "$out" 128 -size 512x512 xc:none \
    -fill '#00000030' -draw "roundrectangle 10,14 505,509 60,60" \
    -fill "$color" -draw "roundrectangle 4,4 501,501 60,60" \
    -fill white -draw "roundrectangle 34,34 477,384 44,44" \
    -stroke "$INK" -strokewidth 8 -draw "stroke-linejoin round stroke-linecap round $mvg" \
    -stroke none "${TEXT_ARGS[@]}" -gravity north -geometry +0+380 -composite
}
