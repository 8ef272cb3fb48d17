# shellcheck shell=bash
# Pictures of the block stack game: its gate, the two how-to pages, the question circle, the score
# and result badges and the how-to button. Pictures only: the players cannot read yet.
# Sourced after images.sh (uses button, cube, note_icon, text_layer and the colours of art.sh).

# A hand with a pointing finger, fingertip at X,Y, scaled S, with a swipe arrow towards DX,DY.
swipe_hand() {
  local x=$1 y=$2 dx=$3 dy=$4
  echo "fill none stroke '#ffffffd0' stroke-width 26 stroke-linecap round line $x,$y $((x + dx)),$((y + dy))"
  echo "push graphic-context fill none stroke $INK stroke-width 8 stroke-linecap round stroke-dasharray 24,18 line $x,$y $((x + dx)),$((y + dy)) pop graphic-context"
  echo "stroke $INK stroke-width 8 fill $SKIN"
  echo "roundrectangle $((x - 22)),$((y - 6)) $((x + 22)),$((y + 110)) 22,22"
  echo "roundrectangle $((x - 64)),$((y + 70)) $((x + 90)),$((y + 230)) 46,46"
}

# A tower of flat word bricks on a green footing. Usage: tower_mvg X_CENTRE Y_FOOT
tower_mvg() {
  local x=$1 y=$2 i c
  local colours=("$GREEN" "$BLUE" "$RED" "$PURPLE" "$YELLOW")
  echo "fill '#6b8f3a' stroke $INK stroke-width 6 roundrectangle $((x - 190)),$y $((x + 190)),$((y + 40)) 10,10"
  for i in 0 1 2 3; do
    c=${colours[$i]}
    echo "fill $c stroke $INK stroke-width 6 roundrectangle $((x - 150)),$((y - 60 * (i + 1))) $((x + 150)),$((y - 60 * i)) 10,10"
    echo "fill '#ffffff60' stroke none roundrectangle $((x - 140)),$((y - 60 * (i + 1) + 8)) $((x + 140)),$((y - 60 * (i + 1) + 18)) 5,5"
  done
}

# A how-to page: the asked picture in its circle, the tower, a brick of COLOUR showing WORD_MVG,
# the hand's swipe and the page's mark (convert arguments). Usage: stack_help_page N COLOUR WORD_MVG HAND_MVG MARK...
stack_help_page() {
  local n=$1 colour=$2 word=$3 hand=$4
  shift 4
  png_pal "$R/game/stack_help$n.png" 128 -size 1400x900 xc:none \
    -fill '#fffaf0' -stroke "$INK" -strokewidth 8 -draw "roundrectangle 6,6 1393,893 56,56" \
    -fill white -stroke "$RED" -strokewidth 14 -draw "circle 230,230 230,110" \
    -draw "$(face 230 230 80 "$SKIN")" \
    -draw "$(tower_mvg 760 800)" \
    -fill "$colour" -stroke "$INK" -strokewidth 6 -draw "roundrectangle 610,150 910,210 10,10" \
    -draw "$word" -draw "$hand" "$@"
}

make_blockstack_sprites() {
  button ui/howto "$YELLOW" "fill none stroke $INK stroke-width 26 path 'M 72,74 C 72,40 128,40 128,74 C 128,98 100,100 100,124' stroke white stroke-width 14 path 'M 72,74 C 72,40 128,40 128,74 C 128,98 100,100 100,124' fill white stroke $INK stroke-width 5 circle 100,150 100,136"
  # Gate: a tower of bricks with one more coming down from above.
  png_pal "$R/game/stack_gate.png" 128 -size 900x700 xc:none \
    -fill '#00000028' -draw "roundrectangle 10,16 895,695 60,60" \
    -fill "$SKY" -stroke "$INK" -strokewidth 8 -draw "roundrectangle 6,6 889,689 56,56" \
    -draw "$(tower_mvg 450 600)" \
    -fill "$ORANGE" -stroke "$INK" -strokewidth 6 -draw "roundrectangle 300,90 600,150 10,10" \
    -fill none -stroke white -strokewidth 10 -draw "stroke-linecap round line 450,170 450,250 line 420,220 450,250 line 480,220 450,250"
  # How-to page 1: the brick showing the asked picture's word is swiped down onto the tower.
  stack_help_page 0 "$GREEN" "$(face 760 180 24 "$SKIN")" "$(swipe_hand 1100 140 0 340)" \
    -fill none -stroke "$GREEN" -strokewidth 24 -draw "stroke-linecap round stroke-linejoin round line 1180,700 1230,760 line 1230,760 1330,640"
  # How-to page 2: a brick with another word is let go, or swiped away to the left.
  stack_help_page 1 "$PURPLE" "fill $YELLOW $(note_icon 720 150 0.5)" "$(swipe_hand 1220 200 -440 0)" \
    -fill none -stroke "$RED" -strokewidth 14 -draw "stroke-linecap round line 1190,650 1320,780 line 1320,650 1190,780"
  # The question circle and the score and result badges.
  png_pal "$R/game/stack_circle.png" 96 -size 420x420 xc:none \
    -fill '#00000030' -draw "circle 210,218 210,10" \
    -fill white -stroke "$ORANGE" -strokewidth 22 -draw "circle 210,206 210,16" \
    -fill none -stroke "$INK" -strokewidth 6 -draw "circle 210,206 210,5"
  png_pal "$R/game/stack_score.png" 96 -size 300x300 xc:none \
    -fill '#00000030' -draw "circle 150,158 150,10" \
    -fill "$YELLOW" -stroke "$INK" -strokewidth 8 -draw "circle 150,148 150,12" \
    -fill none -stroke '#ffffff80' -strokewidth 10 -draw "arc 40,38 260,258 200,290"
  png_pal "$R/game/stack_result.png" 128 -size 700x420 xc:none \
    -fill "$YELLOW" -stroke "$INK" -strokewidth 8 \
    -draw "polygon 350,20 398,150 536,150 424,232 466,364 350,284 234,364 276,232 164,150 302,150" \
    -fill "$ORANGE" -draw "polygon 110,200 40,240 110,280 polygon 590,200 660,240 590,280" \
    -fill none -stroke '#ffffffa0' -strokewidth 10 -draw "stroke-linecap round line 330,80 300,150"
}
