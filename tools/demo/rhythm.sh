# shellcheck shell=bash
# Pictures of the rhythm touch game: backdrop and lane, hit zone and guide, answer buttons and
# their highlights, life gauge, grades, points, result, gate and how-to pages. Pictures rather
# than words: the players cannot read yet. Sourced after lib.sh, text.sh, art.sh and images.sh.

# A five-pointed star centred at CX,CY with outer radius R (MVG polygon).
star_mvg() {
  awk -v cx="$1" -v cy="$2" -v r="$3" 'BEGIN {
    printf "polygon"
    for (i = 0; i < 10; i++) {
      a = -3.14159265 / 2 + i * 3.14159265 / 5; k = (i % 2 == 0) ? r : r * 0.45
      printf " %.1f,%.1f", cx + k * cos(a), cy + k * sin(a)
    }
    printf "\n"
  }'
}

# A heart centred at CX,CY of half-width W (MVG path).
heart_mvg() {
  local x=$1 y=$2 w=$3
  echo "path 'M $x,$((y + w)) C $((x - w * 2)),$((y - w / 4)) $((x - w)),$((y - w * 3 / 2)) $x,$((y - w / 2)) C $((x + w)),$((y - w * 3 / 2)) $((x + w * 2)),$((y - w / 4)) $x,$((y + w)) Z'"
}

# The three answers of the rhythm game: button and ring colours (white words on them stand out
# at better than 5:1) and the shape that marks both, for players who cannot tell the colours apart.
ANSWER_COLORS=('#c8322f' '#1a6ad0' '#2e7d32')
ANSWER_SHAPES=(circle triangle square)

# An answer mark: a white SHAPE (circle, triangle, square) of about radius R at CX,CY with an
# outline of width O. Usage: mark_mvg SHAPE CX CY R [O]
mark_mvg() {
  awk -v s="$1" -v cx="$2" -v cy="$3" -v r="$4" -v o="${5:-5}" -v ink="$INK" 'BEGIN {
    printf "fill white stroke %s stroke-width %s stroke-linejoin round ", ink, o
    if (s == "circle") printf "circle %.1f,%.1f %.1f,%.1f\n", cx, cy, cx + r, cy
    else if (s == "square") { k = r * 0.88; printf "rectangle %.1f,%.1f %.1f,%.1f\n", cx - k, cy - k, cx + k, cy + k }
    else {  # pointing up, its middle a little low so that it sits where a circle would
      k = r * 1.25; printf "polygon"
      for (i = 0; i < 3; i++) { a = -3.14159265 / 2 + i * 2 * 3.14159265 / 3; printf " %.1f,%.1f", cx + k * cos(a), cy + r * 0.2 + k * sin(a) }
      printf "\n"
    }
  }'
}

# An answer button of W x H at X,Y (top-left) for answer I: its colour, a thin top shine that
# stays clear of the word, and its mark at the left end.
pill_mvg() {
  local x=$1 y=$2 w=$3 h=$4 i=$5 r=$(($4 / 2))
  echo "fill '#00000030' stroke none roundrectangle $x,$((y + 10)) $((x + w)),$((y + h + 6)) $r,$r"
  echo "fill ${ANSWER_COLORS[$i]} stroke $INK stroke-width 8 roundrectangle $x,$y $((x + w)),$((y + h)) $r,$r"
  echo "fill '#ffffff45' stroke none roundrectangle $((x + r)),$((y + 10)) $((x + w - r / 2)),$((y + h / 7 + 8)) $((h / 14)),$((h / 14))"
  mark_mvg "${ANSWER_SHAPES[$i]}" $((x + r * 4 / 5)) $((y + h / 2)) $((h * 21 / 100)) 7
}

# The ring of answer I centred at X,Y with inner radius RI and outer radius RO: its colour with
# four marks of its shape around it.
ring_mvg() {
  local i=$1 x=$2 y=$3 ri=$4 ro=$5 m k
  echo "fill ${ANSWER_COLORS[$i]} stroke $INK stroke-width 6 circle $x,$y $((x + ro)),$y"
  echo "fill white circle $x,$y $((x + ri)),$y"
  m=$(( (ri + ro) / 2 )); k=$(( (ro - ri) * 2 / 5 ))
  mark_mvg "${ANSWER_SHAPES[$i]}" "$x" $((y - m)) "$k" 4
  mark_mvg "${ANSWER_SHAPES[$i]}" $((x + m)) "$y" "$k" 4
  mark_mvg "${ANSWER_SHAPES[$i]}" "$x" $((y + m)) "$k" 4
  mark_mvg "${ANSWER_SHAPES[$i]}" $((x - m)) "$y" "$k" 4
}

# A word item as the game shows it: the ring of answer I with a fruit inside.
item_mvg() {
  local x=$1 y=$2 i=$3
  ring_mvg "$i" "$x" "$y" 60 102
  echo "fill $RED stroke $INK stroke-width 5 circle $x,$((y + 6)) $((x + 38)),$((y + 6))"
  echo "fill $GREEN path 'M $x,$((y - 30)) C $((x + 10)),$((y - 60)) $((x + 40)),$((y - 55)) $((x + 42)),$((y - 45)) C $((x + 30)),$((y - 30)) $((x + 10)),$((y - 28)) $x,$((y - 30)) Z'"
}

# The hit zone ring centred at X,Y of radius R.
target_mvg() {
  local x=$1 y=$2 r=$3
  echo "fill '#ffffffa0' stroke $INK stroke-width 8 circle $x,$y $((x + r)),$y"
  echo "fill none stroke $ORANGE stroke-width 22 circle $x,$y $((x + r - 22)),$y"
  echo "stroke $INK stroke-width 5 circle $x,$y $((x + r - 40)),$y"
  echo "stroke '$YELLOW' stroke-width 8 stroke-dasharray 18,14 circle $x,$y $((x + r - 62)),$y"
}

# A pointing hand, finger tip at X,Y pointing down.
hand_mvg() {
  local x=$1 y=$2
  echo "fill $SKIN stroke $INK stroke-width 7 roundrectangle $((x - 18)),$((y - 120)) $((x + 18)),$y 18,18"
  echo "roundrectangle $((x - 60)),$((y - 210)) $((x + 70)),$((y - 100)) 40,40"
  echo "roundrectangle $((x + 30)),$((y - 150)) $((x + 62)),$((y - 96)) 16,16"
}

make_rhythm_art() {
  local i
  # Backdrop, drawn at canvas size and stored at half of it, and the lane the items glide along.
  png_pal "$R/game/bg.png" 96 -size 2560x1600 gradient:'#e3dcff'-'#fff6e0' \
    -fill '#ffffff90' -draw "circle 300,1300 300,1420 circle 2250,1250 2250,1340 circle 1900,350 1900,420" \
    -fill '#d9ccff' -draw "$(note_icon 2150 420 1.4) $(note_icon 200 1050 1.1)" \
    -fill '#ffd9e6' -draw "$(note_icon 1500 1280 1.2)" -resize 1280x800
  png_pal "$R/game/lane.png" 64 -size 1280x160 xc:none \
    -fill '#ffffffb0' -stroke '#c9bdf0' -strokewidth 6 -draw "rectangle -10,8 1290,152" \
    -fill '#c9bdf0' -stroke none \
    -draw "polygon 1000,60 970,80 1000,100 polygon 1060,60 1030,80 1060,100 polygon 1120,60 1090,80 1120,100"
  png_pal "$R/game/target.png" 96 -size 300x300 xc:none -draw "$(target_mvg 150 150 140)"
  png_pal "$R/game/guide.png" 64 -size 300x300 xc:none \
    -fill none -stroke white -strokewidth 16 -draw "circle 150,150 150,12" \
    -stroke "$ORANGE" -strokewidth 6 -draw "circle 150,150 150,12"
  png_pal "$R/game/glow.png" 64 -size 700x380 xc:'#fff27a00' -fill '#fff27a' -draw "roundrectangle 40,40 660,340 150,150" \
    -channel A -blur 0x24 +channel
  for i in 0 1 2; do
    png_pal "$R/game/btn$i.png" 96 -size 680x250 xc:none -draw "$(pill_mvg 6 6 668 228 "$i")"
  done
  # Top bar: the life gauge (its bar slides sideways under the frame), a heart and a star.
  png_pal "$R/game/gauge_track.png" 16 -size 902x64 xc:none -fill '#dcd6ea' -draw "roundrectangle 0,0 901,63 32,32"
  png_pal "$R/game/gauge.png" 32 -size 902x64 xc:none -fill "$GREEN" -draw "roundrectangle 0,0 901,63 32,32" \
    -fill '#ffffff50' -draw "roundrectangle 20,8 881,22 8,8"
  png_pal "$R/game/gauge_frame.png" 16 -size 930x92 xc:none \
    -fill none -stroke "$INK" -strokewidth 8 -draw "roundrectangle 10,10 919,81 36,36"
  png_pal "$R/game/heart.png" 64 -size 150x150 xc:none -fill "$RED" -stroke "$INK" -strokewidth 7 -draw "$(heart_mvg 75 72 44)"
  png_pal "$R/game/star.png" 64 -size 150x150 xc:none -fill "$YELLOW" -stroke "$INK" -strokewidth 7 \
    -draw "stroke-linejoin round $(star_mvg 75 80 66)"
  # Grades: three, two and one stars; a sad face for a wrong tap; a puff of dust for a miss.
  png_pal "$R/game/perpect.png" 96 -size 480x180 xc:none -fill "$YELLOW" -stroke "$INK" -strokewidth 8 \
    -draw "stroke-linejoin round $(star_mvg 90 100 70) $(star_mvg 240 90 86) $(star_mvg 390 100 70)" \
    -fill white -stroke none -draw "$(star_mvg 24 30 16) $(star_mvg 456 36 16)"
  png_pal "$R/game/great.png" 96 -size 340x170 xc:none -fill "$YELLOW" -stroke "$INK" -strokewidth 8 \
    -draw "stroke-linejoin round $(star_mvg 95 90 76) $(star_mvg 245 90 76)"
  png_pal "$R/game/good.png" 96 -size 180x170 xc:none -fill "$YELLOW" -stroke "$INK" -strokewidth 8 \
    -draw "stroke-linejoin round $(star_mvg 90 90 76)"
  png_pal "$R/game/bad.png" 96 -size 190x190 xc:none -fill "$PURPLE" -stroke "$INK" -strokewidth 8 \
    -draw "circle 95,95 95,10 $(eye 65 80 9) $(eye 125 80 9) fill none path 'M 60,140 Q 95,105 130,140'"
  png_pal "$R/game/miss.png" 96 -size 260x180 xc:none -fill '#e6e9ee' -stroke "$INK" -strokewidth 7 \
    -draw "circle 110,100 110,50 circle 170,90 170,45 circle 70,120 70,85 circle 200,125 200,95 circle 140,130 140,95" \
    -fill none -stroke "$GREY" -strokewidth 10 -draw "line 10,40 60,40 line 20,160 60,160 line 225,30 250,30"
  # Points: a coin and its number (digits, which the youngest players already know).
  local p
  for p in 100 60 30; do
    text_layer 190 96 "+$p" "$YELLOW" "$INK" 8
    png_pal "$R/game/co_$p.png" 128 -size 320x120 xc:none \
      -fill "$YELLOW" -stroke "$INK" -strokewidth 6 -draw "circle 56,60 56,10" \
      -fill none -stroke "$ORANGE" -strokewidth 6 -draw "circle 56,60 56,26" \
      "${TEXT_ARGS[@]}" -gravity east -geometry +4+0 -composite
  done
  # The result: stars on a ribbon over a medal whose middle holds the score.
  png_pal "$R/game/result_title.png" 128 -size 1000x360 xc:none \
    -fill "$PINK" -stroke "$INK" -strokewidth 8 \
    -draw "polygon 40,180 200,150 200,300 40,320 90,250 polygon 960,180 800,150 800,300 960,320 910,250" \
    -fill "$RED" -draw "roundrectangle 150,150 850,300 40,40" \
    -fill "$YELLOW" -draw "stroke-linejoin round $(star_mvg 300 130 100) $(star_mvg 500 110 125) $(star_mvg 700 130 100)"
  png_pal "$R/game/result_badge.png" 128 -size 400x400 xc:none \
    -fill "$YELLOW" -stroke "$INK" -strokewidth 8 -draw "circle 200,200 200,12" \
    -fill none -stroke "$ORANGE" -strokewidth 14 -draw "circle 200,200 200,40" \
    -fill white -stroke "$INK" -strokewidth 6 -draw "circle 200,200 200,62"
  # The gate: a title picture of the game (items gliding to the ring), the start and how-to buttons.
  png_pal "$R/game/title.png" 128 -size 1200x760 xc:none \
    -fill '#00000025' -draw "roundrectangle 20,40 1190,750 80,80" \
    -fill "$PURPLE" -stroke "$INK" -strokewidth 10 -draw "roundrectangle 10,20 1180,730 80,80" \
    -fill '#ffffffd0' -stroke none -draw "rectangle 16,300 1174,500" \
    -draw "$(target_mvg 250 400 140)" \
    -draw "$(item_mvg 620 400 0) $(item_mvg 1010 400 1)" \
    -fill none -stroke '#ffffffd0' -strokewidth 14 -draw "line 740,350 800,350 line 740,450 820,450 line 1130,360 1170,360" \
    -fill "$YELLOW" -stroke "$INK" -strokewidth 7 -draw "$(note_icon 120 80 1.3) $(note_icon 520 60 1.1) $(note_icon 900 90 1.3)" \
    -fill "$YELLOW" -draw "stroke-linejoin round $(star_mvg 1060 620 60) $(star_mvg 160 630 48)"
  button game/start "$GREEN" "$(icon_play)" 2
  button game/howto "$ORANGE" "fill white stroke $INK stroke-width 5 font '$FONT' font-size 150 text 58,150 '?'" 1.2
  # How-to page 1: watch the picture glide to the ring. Page 2: tap the button of its colour and shape.
  png_pal "$R/game/help0.png" 128 -size 1400x880 xc:none \
    -fill '#ffffffd0' -stroke '#c9bdf0' -strokewidth 6 -draw "rectangle 0,300 1399,580" \
    -draw "$(target_mvg 320 440 140)" -draw "$(item_mvg 1080 440 1)" \
    -fill "$ORANGE" -stroke "$INK" -strokewidth 8 -draw "polygon 960,400 620,400 620,340 500,440 620,540 620,480 960,480" \
    -fill white -stroke "$INK" -strokewidth 8 -draw "ellipse 700,170 150,90 0,360" -fill "$INK" -draw "circle 700,170 700,120" \
    -fill white -stroke none -draw "circle 682,152 682,138"
  png_pal "$R/game/help1.png" 128 -size 1400x880 xc:none \
    -fill '#ffffffd0' -stroke '#c9bdf0' -strokewidth 6 -draw "rectangle 0,120 1399,380" \
    -draw "$(target_mvg 700 250 130)" -draw "$(item_mvg 700 250 1)" \
    -draw "$(pill_mvg 60 600 360 160 0) $(pill_mvg 520 600 360 160 1) $(pill_mvg 980 600 360 160 2)" \
    -draw "$(hand_mvg 730 690)" \
    -fill "$YELLOW" -stroke "$INK" -strokewidth 7 -draw "stroke-linejoin round $(star_mvg 930 460 50) $(star_mvg 1040 380 36) $(star_mvg 470 450 40)"
}
