# shellcheck shell=bash disable=SC2034  # the names set here are used by the scripts that source it
# Text layers: big friendly words with a dark outline, as ImageMagick sub-images.
# Sourced after lib.sh.

# Prints convert arguments for a parenthesised text layer of WxH that fits TEXT, white with
# an outline of width O in INK. Usage: text_layer W H TEXT [FILL] [OUTLINE] [O] [FONT]
# The result is W+2O by H+2O with a transparent background. The outline is what lies behind the
# letters, whatever the picture under it: the two must differ by 4.5:1 at least.
text_layer() {
  local w=$1 h=$2 text=$3 fill=${4:-white} line=${5:-$INK} o=${6:-7} font=${7:-$FONT}
  need_contrast "$fill" "$line" "the text \"$text\""
  TEXT_ARGS=( '(' -size "${w}x${h}" -background none -fill "$fill" -font "$font" -gravity center
    +pointsize "label:$text" -bordercolor none -border "$o"
    '(' +clone -alpha extract -morphology Dilate "Disk:$o" -background "$line" -alpha shape ')'
    +swap -compose over -composite ')' )
}
