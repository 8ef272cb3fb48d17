# shellcheck shell=bash
# Book art, buttons, the UI kit and the game sprites. Sourced after lib.sh, text.sh, art.sh
# and words.sh. R is the resource root.

# --- book art -------------------------------------------------------------------------

# Cover of book N: portrait, its colour, playful shapes, "Book N".
make_cover() {
  local n=$1 c light
  c=$(book_color "$n"); light=$(tint "$c" 35)
  text_layer 760 220 "Book $n"
  local title=("${TEXT_ARGS[@]}")
  text_layer 420 90 "bookpal"
  png_pal "$R/bookfront/book$n.png" 128 -size 900x1200 xc:none \
    -fill "$c" -draw "roundrectangle 0,0 899,1199 50,50" \
    -fill "$light" -draw "circle 760,160 760,330 circle 120,1040 120,1260 circle 820,1100 820,1160" \
    -fill '#ffffff40' -draw "circle 150,250 150,310 circle 700,620 700,650" \
    -fill "$INK" -draw "roundrectangle 0,0 60,1199 30,30" -fill '#ffffff30' -draw "rectangle 60,0 74,1199" \
    -fill white -stroke "$INK" -strokewidth 10 -draw "circle 480,560 480,820" \
    -fill "$c" -stroke "$INK" -strokewidth 10 -font "$FONT" -pointsize 380 -gravity center -annotate +30-40 "$n" \
    -stroke none -fill "$YELLOW" -stroke "$INK" -strokewidth 8 \
    -draw "polygon 200,420 214,456 252,458 222,481 233,518 200,497 167,518 178,481 148,458 186,456" \
    -draw "polygon 770,760 781,788 811,790 787,808 796,837 770,820 744,837 753,808 729,790 759,788" \
    -fill "$PINK" -draw "path 'M 760,470 C 730,450 720,420 745,408 C 755,403 760,410 760,418 C 760,410 765,403 775,408 C 800,420 790,450 760,470 Z'" \
    -stroke none "${TEXT_ARGS[@]}" -gravity north -geometry +30+70 -composite \
    "${title[@]}" -gravity north -geometry +30+880 -composite
}

# Top-bar logo of book N: "bookpal" wordmark and a number badge, transparent.
make_logo() {
  local n=$1 c
  c=$(book_color "$n")
  text_layer 420 110 "bookpal" white "$INK" 8
  png_pal "$R/toplogo/logo$n.png" 160 -size 600x140 xc:none \
    -fill white -stroke "$INK" -strokewidth 8 -draw "circle 70,70 70,8" \
    -fill "$(readable_on "$c" white)" -stroke none -font "$FONT" -pointsize 96 -gravity west -annotate +44+4 "$n" \
    "${TEXT_ARGS[@]}" -gravity west -geometry +140+0 -composite
}

# Unit thumbnail K of book N: "Unit K" over the picture of the unit's first word.
make_unit_thumb() {
  local n=$1 k=$2 pic=$3 c light
  c=$(book_color "$n"); light=$(tint "${CARD_COLORS[$(( (k - 1) % ${#CARD_COLORS[@]} ))]}" 65)
  text_layer 300 84 "Unit $k"
  png_pal "$R/bookThumb/book$n/img$k.png" 160 -size 560x400 xc:none \
    -fill '#00000030' -draw "roundrectangle 6,10 557,397 40,40" \
    -fill "$c" -draw "roundrectangle 0,0 551,389 40,40" \
    -fill "$light" -draw "roundrectangle 16,104 535,375 28,28" \
    -stroke none "${TEXT_ARGS[@]}" -gravity north -geometry -6+6 -composite \
    '(' "$pic" -resize 262x262 ')' -gravity north -geometry -6+108 -composite
}

# Audio-player disc of book N: a round CD with a hole, transparent outside.
make_cd() {
  local n=$1 c light
  c=$(book_color "$n"); light=$(tint "$c" 45)
  text_layer 300 80 "Book $n"
  png_pal "$R/cd/book$n.png" 200 -size 600x600 xc:none \
    -fill '#d8dee6' -stroke "$INK" -strokewidth 8 -draw "circle 300,300 300,8" \
    -fill "$c" -stroke none -draw "circle 300,300 300,30" \
    -fill none -stroke "$light" -strokewidth 14 -draw "circle 300,300 300,70 circle 300,300 300,110" \
    -stroke '#ffffff70' -strokewidth 22 -draw "arc 60,60 540,540 200,250 arc 60,60 540,540 20,70" \
    -stroke "$INK" -strokewidth 8 -fill '#eef2f6' -draw "circle 300,300 300,215" \
    -fill '#c4ccd6' -draw "circle 300,300 300,255" \
    -stroke none "${TEXT_ARGS[@]}" -gravity center -geometry +0+135 -composite \
    '(' -size 600x600 xc:none -fill black -draw "circle 300,300 300,262" ')' \
    -compose DstOut -composite -compose over
}

# Game thumbnails of the unit menu: stacked cubes (block stack) and notes on targets (rhythm).
make_game_thumbs() {
  text_layer 300 70 "Blocks"
  png_pal "$R/thumb/thumb4.png" 160 -size 400x400 xc:none \
    -fill '#00000030' -draw "roundrectangle 6,10 397,397 50,50" \
    -fill "$SKY" -draw "roundrectangle 0,0 391,389 50,50" \
    -fill "$GREEN" -stroke "$INK" -strokewidth 7 -draw "roundrectangle 40,300 352,340 16,16" \
    -draw "$(cube 110 205 95 "$RED") $(cube 205 205 95 "$YELLOW") $(cube 158 110 95 "$BLUE") $(cube 180 15 95 "$PINK")" \
    -stroke none "${TEXT_ARGS[@]}" -gravity south -geometry +0+2 -composite
  text_layer 300 70 "Rhythm"
  png_pal "$R/thumb/thumb4_1.png" 160 -size 400x400 xc:none \
    -fill '#00000030' -draw "roundrectangle 6,10 397,397 50,50" \
    -fill "$PURPLE" -draw "roundrectangle 0,0 391,389 50,50" \
    -stroke "$INK" -strokewidth 7 \
    -fill white -draw "circle 196,190 196,320" -fill "$RED" -draw "circle 196,190 196,290" \
    -fill white -draw "circle 196,190 196,250" -fill "$RED" -draw "circle 196,190 196,215" \
    -fill "$YELLOW" -draw "$(note_icon 60 95 0.8) $(note_icon 290 60 0.9) $(note_icon 300 200 0.7)" \
    -stroke none "${TEXT_ARGS[@]}" -gravity south -geometry +0+2 -composite
}

# A cube seen a little from above, top-left corner X,Y, size S.
cube() {
  local x=$1 y=$2 s=$3 c=$4 d=$(($3 / 4))
  echo "fill $c polygon $x,$((y + d)) $((x + d)),$y $((x + s + d)),$y $((x + s)),$((y + d))"
  echo "fill $c polygon $((x + s)),$((y + d)) $((x + s + d)),$y $((x + s + d)),$((y + s)) $((x + s)),$((y + s + d))"
  echo "fill $c rectangle $x,$((y + d)) $((x + s)),$((y + s + d))"
  echo "fill '#ffffff50' polygon $x,$((y + d)) $((x + d)),$y $((x + s + d)),$y $((x + s)),$((y + d))"
  echo "fill '#00000030' polygon $((x + s)),$((y + d)) $((x + s + d)),$y $((x + s + d)),$((y + s)) $((x + s)),$((y + s + d))"
}

# A beamed pair of music notes at X,Y scaled S (current fill).
note_icon() {
  echo "push graphic-context translate $1,$2 scale $3,$3"
  echo "polygon 30,10 110,-10 110,10 30,30"
  echo "rectangle 24,10 34,100 rectangle 104,-10 114,80"
  echo "ellipse 10,100 26,18 0,360 ellipse 90,80 26,18 0,360"
  echo "pop graphic-context"
}

# --- round buttons ----------------------------------------------------------------------

# A round bright button of 200x200 with a white icon, drawn S times as big (1 when not given).
# Usage: button NAME COLOUR ICON_MVG [S]
button() {
  local s=${4:-1}
  png_pal "$R/$1.png" 128 -size "$(awk -v s="$s" 'BEGIN { printf "%dx%d", 200 * s, 200 * s }')" xc:none -affine "$s,0,0,$s,0,0" \
    -fill '#00000038' -draw "circle 100,106 100,12" \
    -fill "$2" -stroke "$INK" -strokewidth 6 -draw "circle 100,98 100,10" \
    -fill none -stroke '#ffffff60' -strokewidth 6 -draw "arc 26,24 174,172 200,290" \
    -fill white -stroke "$INK" -strokewidth 5 -draw "stroke-linejoin round stroke-linecap round $3"
}

icon_play()  { echo "polygon 78,58 78,138 146,98"; }
icon_pause() { echo "roundrectangle 64,56 92,140 8,8 roundrectangle 108,56 136,140 8,8"; }
icon_replay() {
  echo "fill none stroke $INK stroke-width 30 arc 52,50 148,146 -30,250"
  echo "fill none stroke white stroke-width 18 arc 52,50 148,146 -30,250"
  echo "fill white stroke $INK stroke-width 5 polygon 122,40 160,66 118,86"
}
icon_stop()  { echo "roundrectangle 62,60 138,136 10,10"; }
icon_next()  { echo "polygon 52,62 52,134 100,98 polygon 96,62 96,134 144,98 roundrectangle 140,62 154,134 5,5"; }
icon_prev()  { echo "polygon 148,62 148,134 100,98 polygon 104,62 104,134 56,98 roundrectangle 46,62 60,134 5,5"; }
icon_close() {
  echo "push graphic-context translate 100,98 rotate 45"
  echo "roundrectangle -12,-52 12,52 10,10 roundrectangle -52,-12 52,12 10,10"
  echo "stroke none roundrectangle -9,-49 9,49 8,8"
  echo "pop graphic-context"
}
icon_arrow_left()  { echo "polygon 118,48 62,98 118,148 136,130 100,98 136,66"; }
icon_arrow_right() { echo "polygon 82,48 138,98 82,148 64,130 100,98 64,66"; }
icon_back() {
  echo "polygon 46,98 96,52 96,78 150,78 150,118 96,118 96,144"
}
icon_sound() {
  echo "polygon 46,80 72,80 104,52 104,144 72,116 46,116"
  echo "fill none stroke white stroke-width 10 arc 90,70 146,126 -50,50 arc 84,48 170,148 -50,50"
}
icon_theme() { note_icon 46 56 0.9; }
icon_front() {
  echo "push graphic-context translate 100,98 rotate -8"
  echo "roundrectangle -46,-58 46,58 12,12"
  echo "fill $YELLOW circle -16,-24 -16,-8"
  echo "fill $GREEN polygon -38,42 -8,0 12,24 24,10 38,42"
  echo "pop graphic-context"
}
icon_back_face() {
  echo "push graphic-context translate 100,98 rotate 8"
  echo "roundrectangle -46,-58 46,58 12,12"
  echo "pop graphic-context"
  echo "fill $INK stroke none font '$FONT' font-size 56 text 64,118 'Aa'"
}

make_buttons() {
  button play "$GREEN" "$(icon_play)"
  button pause "$ORANGE" "$(icon_pause)"
  button replay "$BLUE" "$(icon_replay)"
  button audio/play '#00a2ad' "$(icon_play)"
  button audio/pause '#f0588d' "$(icon_pause)"
  button flashcard/flip1 "$PURPLE" "$(icon_front)"
  button flashcard/flip2 "$ORANGE" "$(icon_back_face)"
  button ui/close "$RED" "$(icon_close)"
  button ui/back "$ORANGE" "$(icon_back)"
  button ui/arrow_left "$BLUE" "$(icon_arrow_left)"
  button ui/arrow_right "$BLUE" "$(icon_arrow_right)"
  button ui/sound "$PURPLE" "$(icon_sound)"
  button ui/stop "$RED" "$(icon_stop)"
  button ui/next '#00a2ad' "$(icon_next)"
  button ui/prev '#00a2ad' "$(icon_prev)"
  button ui/theme "$PINK" "$(icon_theme)"
}

# --- wide buttons and menu tiles --------------------------------------------------------

# A wide pill button with an icon at the left and a label. Usage: pill NAME W H COLOUR LABEL ICON_MVG
pill() {
  local name=$1 w=$2 h=$3 c=$4 label=$5 icon=$6
  text_layer $((w - h - 30)) $((h - 56)) "$label"
  png_pal "$R/$name.png" 160 -size "${w}x${h}" xc:none \
    -fill '#00000038' -draw "roundrectangle 4,10 $((w - 4)),$((h - 2)) $((h / 2 - 8)),$((h / 2 - 8))" \
    -fill "$c" -stroke "$INK" -strokewidth 6 -draw "roundrectangle 4,4 $((w - 5)),$((h - 10)) $((h / 2 - 8)),$((h / 2 - 8))" \
    -fill white -stroke "$INK" -strokewidth 5 -draw "stroke-linejoin round stroke-linecap round $icon" \
    -stroke none "${TEXT_ARGS[@]}" -gravity east -geometry +16-4 -composite
}

icon_open_book() {  # drawn in a 160-high button: book at x 30..150
  echo "path 'M 90,48 C 70,36 44,36 28,44 L 28,118 C 44,110 70,110 90,122 Z'"
  echo "path 'M 90,48 C 110,36 136,36 152,44 L 152,118 C 136,110 110,110 90,122 Z'"
  echo "fill none line 44,64 76,68 line 44,84 76,88 line 104,68 136,64 line 104,88 136,84"
}
icon_headphones() {
  echo "fill none stroke $INK stroke-width 22 arc 36,30 144,138 180,360"
  echo "fill none stroke white stroke-width 12 arc 36,30 144,138 180,360"
  echo "fill white stroke $INK stroke-width 5 roundrectangle 26,80 56,132 12,12 roundrectangle 124,80 154,132 12,12"
}

# A square menu tile with a drawing and a label. Usage: tile NAME COLOUR LABEL DRAWING_MVG
tile() {
  text_layer 340 84 "$3"
  png_pal "$R/$1.png" 160 -size 400x400 xc:none \
    -fill '#00000030' -draw "roundrectangle 6,10 397,397 56,56" \
    -fill "$2" -stroke "$INK" -strokewidth 6 -draw "roundrectangle 3,3 390,388 56,56" \
    -fill white -stroke "$INK" -strokewidth 6 -draw "roundrectangle 30,28 361,286 40,40" \
    -stroke "$INK" -strokewidth 7 -draw "stroke-linejoin round stroke-linecap round $4" \
    -stroke none "${TEXT_ARGS[@]}" -gravity south -geometry -4+6 -composite
}

make_wide_and_tiles() {
  pill ui/contents 420 160 "$ORANGE" "Units" "$(icon_open_book)"
  pill ui/audio 420 160 "$BLUE" "Audio" "$(icon_headphones)"
  tile ui/menu_chant "$RED" "Chant" "fill $ORANGE path 'M 90,120 L 170,100 L 250,60 L 250,250 L 170,210 L 90,190 Z' fill $YELLOW roundrectangle 70,115 110,195 10,10 fill $PURPLE $(note_icon 270 100 0.55)"
  tile ui/menu_story "$GREEN" "Story" "fill $SKY path 'M 196,90 C 160,66 100,66 70,80 L 70,250 C 100,236 160,236 196,260 Z' path 'M 196,90 C 232,66 292,66 322,80 L 322,250 C 292,236 232,236 196,260 Z' fill none line 96,120 170,126 line 96,160 170,166 line 96,200 170,206 line 222,126 296,120 line 222,166 296,160 line 222,206 296,200"
  tile ui/menu_song "$PURPLE" "Song" "fill $PINK $(note_icon 90 110 1.3) fill $YELLOW $(note_icon 250 70 0.6)"
  tile ui/menu_cards "$BLUE" "Cards" "fill $YELLOW roundrectangle 70,70 200,250 16,16 fill $PINK roundrectangle 150,55 280,235 16,16 fill white roundrectangle 200,80 330,260 16,16 fill $RED $NOSTROKE path 'M 265,210 C 225,185 215,155 235,140 C 248,132 262,140 265,150 C 268,140 282,132 295,140 C 315,155 305,185 265,210 Z'"
}

# --- plain UI kit ------------------------------------------------------------------------

make_ui_kit() {
  png "$R/ui/white.png" -size 16x16 xc:white
  png "$R/ui/dim.png" -size 16x16 xc:black
  png_pal "$R/ui/dot.png" 64 -size 64x64 xc:none -fill white -draw "circle 32,32 32,2"
  png_pal "$R/ui/green_dot.png" 64 -size 48x48 xc:none -fill "$GREEN" -stroke white -strokewidth 4 -draw "circle 24,24 24,3"
  png_pal "$R/ui/shadow.png" 64 -size 900x200 xc:none -fill '#000000' -draw "ellipse 450,100 380,55 0,360" \
    -channel A -blur 0x28 -evaluate multiply 0.45 +channel
  png_pal "$R/ui/card.png" 128 -size 600x760 xc:none \
    -fill '#00000030' -draw "roundrectangle 8,14 597,757 48,48" \
    -fill white -stroke "$BLUE" -strokewidth 18 -draw "roundrectangle 10,10 589,745 44,44"
  png_pal "$R/ui/card_back.png" 128 -size 600x760 xc:none \
    -fill '#00000030' -draw "roundrectangle 8,14 597,757 48,48" \
    -fill "$CREAM" -stroke "$ORANGE" -strokewidth 18 -draw "roundrectangle 10,10 589,745 44,44" \
    -fill none -stroke '#ffd98a' -strokewidth 6 -draw "roundrectangle 40,40 559,715 30,30"
  # Audio list rows: 190 canvas units tall, 92 pixels on a 1280x800 screen (half a pixel a unit,
  # the panel drawn at 0.97): a fingertip's width and more.
  png_pal "$R/ui/row_bg.png" 64 -size 1000x190 xc:none \
    -fill white -stroke '#d5dbe3' -strokewidth 4 -draw "roundrectangle 3,3 996,186 40,40"
  png_pal "$R/ui/row_over.png" 64 -size 1000x190 xc:none \
    -fill '#fff3b0' -stroke "$ORANGE" -strokewidth 6 -draw "roundrectangle 4,4 995,185 40,40"
  png_pal "$R/ui/slider_bg.png" 64 -size 1000x24 xc:none -fill '#d5dbe3' -draw "roundrectangle 0,0 999,23 12,12"
  png_pal "$R/ui/slider_fill.png" 64 -size 1000x24 xc:none -fill "$GREEN" -draw "roundrectangle 0,0 999,23 12,12"
  png_pal "$R/ui/slider_knob.png" 64 -size 64x64 xc:none \
    -fill '#00000030' -draw "circle 32,35 32,5" -fill white -stroke "$GREEN" -strokewidth 8 -draw "circle 32,31 32,6"
  png_pal "$R/ui/panel.png" 64 -size 1600x1100 xc:none \
    -fill '#00000028' -draw "roundrectangle 10,16 1595,1095 70,70" \
    -fill '#fffaf0' -stroke '#ffd98a' -strokewidth 12 -draw "roundrectangle 8,8 1589,1087 64,64"
  text_layer 600 110 "Exit?"
  png_pal "$R/ui/prompt.png" 128 -size 1000x600 xc:none \
    -fill '#00000030' -draw "roundrectangle 8,14 997,597 60,60" \
    -fill '#fffaf0' -stroke "$INK" -strokewidth 8 -draw "roundrectangle 6,6 991,589 56,56" \
    -fill "$BLUE" -stroke none -draw "roundrectangle 10,10 987,170 52,52 rectangle 10,110 987,170" \
    -fill none -stroke "$INK" -strokewidth 8 -draw "line 10,170 987,170 roundrectangle 6,6 991,589 56,56" \
    -stroke none "${TEXT_ARGS[@]}" -gravity north -geometry +0+22 -composite
  pill ui/yes 300 140 "$GREEN" "Yes" "fill none stroke $INK stroke-width 24 polyline 34,70 56,94 100,44 stroke white stroke-width 12 polyline 34,70 56,94 100,44"
  pill ui/no 300 140 "$RED" "No" "fill none stroke $INK stroke-width 24 line 38,44 90,96 line 90,44 38,96 stroke white stroke-width 12 line 38,44 90,96 line 90,44 38,96"
  make_gate_bg
}

# The gate's backdrop: a soft sky gradient with a sun, hills and clouds, drawn at the canvas's
# size and stored at half of it: soft shapes scale up well, and the first frame decodes a quarter.
make_gate_bg() {
  png_pal "$R/ui/gate_bg.png" 96 -size 2560x1600 gradient:'#bfe9ff'-'#fff4d6' \
    -fill '#fff2a8' -draw "circle 2200,300 2200,470" \
    -fill '#ffffffc0' -draw "circle 380,330 380,420 circle 500,300 500,420 circle 620,340 620,420 circle 1500,220 1500,290 circle 1600,190 1600,290 circle 1700,230 1700,290" \
    -fill '#b8e6a0' -draw "ellipse 600,1650 1100,380 0,360" \
    -fill '#9ddc84' -draw "ellipse 2000,1700 1000,420 0,360" \
    -fill '#ffd1e0' -draw "circle 300,1300 300,1340 circle 2300,1250 2300,1285 circle 1280,1450 1280,1480" \
    -resize 1280x800
}

# --- game sprites ------------------------------------------------------------------------

make_game_sprites() {
  local i
  # The rings of the gliding pictures (drawn 260 across, the picture 150 inside), in the answers'
  # colours and marked with their shapes.
  for i in 0 1 2; do
    png_pal "$R/game/gra$i.png" 96 -size 260x260 xc:none \
      -fill '#00000030' -draw "circle 130,134 130,8" -draw "$(ring_mvg "$i" 130 128 78 122)"
  done
  make_rhythm_art
}

# --- effect showcase ---------------------------------------------------------------------

icon_moon() { echo "path 'M 118,46 A 54,54 0 1 0 150,128 A 44,44 0 1 1 118,46 Z'"; }
icon_sun() {
  echo "circle 100,98 100,66"
  echo "line 100,30 100,44 line 100,152 100,166 line 32,98 46,98 line 154,98 168,98"
  echo "line 52,50 62,60 line 138,136 148,146 line 52,146 62,136 line 138,60 148,50"
}

# Particle pictures, white so that each emitter tints them; soft edges need full alpha (PNG32).
# The backdrops of the showcase (dark and bright), stored at half the canvas size like the gate's.
make_showcase_sprites() {
  png "$R/fx/spark.png" -size 64x64 radial-gradient:'#ffffffff-#ffffff00' -channel A -evaluate pow 1.6 +channel
  png "$R/fx/star.png" -size 64x64 xc:none -fill white \
    -draw "polygon 32,2 40,23 62,24 45,38 51,60 32,47 13,60 19,38 2,24 24,23" -channel A -blur 0x0.8 +channel
  png "$R/fx/confetti.png" -size 32x20 xc:none -fill white -draw "roundrectangle 1,1 30,18 4,4"
  png "$R/fx/smoke.png" -size 128x128 xc:none -fill white \
    -draw "circle 64,64 64,30 circle 44,70 44,46 circle 84,58 84,36 circle 60,84 60,66" \
    -channel A -blur 0x10 -evaluate multiply 0.8 +channel
  png_pal "$R/showcase/dark.png" 96 -size 2560x1600 gradient:'#0b1030'-'#2c1f57' \
    -fill '#fff6c8' -draw "circle 2100,320 2100,440" -fill '#111338' -draw "circle 2160,280 2160,400" \
    -fill '#ffffffc0' -draw "circle 300,200 300,206 circle 700,420 700,425 circle 1100,160 1100,167 circle 1500,520 1500,524 circle 1800,220 1800,226 circle 400,760 400,764 circle 2350,900 2350,905 circle 1250,880 1250,884 circle 850,1100 850,1105 circle 1900,1200 1900,1204" \
    -fill '#1a2a4a' -draw "ellipse 600,1700 1100,380 0,360 ellipse 2000,1750 1000,420 0,360" \
    -resize 1280x800
  png_pal "$R/showcase/bright.png" 96 -size 2560x1600 gradient:'#8fd3ff'-'#fff7e0' \
    -fill '#fff2a8' -draw "circle 2150,330 2150,480" \
    -fill '#ffffffd0' -draw "circle 420,330 420,420 circle 540,300 540,420 circle 660,340 660,420 circle 1450,240 1450,310 circle 1550,210 1550,310 circle 1650,250 1650,310" \
    -fill '#b8e6a0' -draw "ellipse 600,1700 1100,380 0,360" -fill '#9ddc84' -draw "ellipse 2000,1750 1000,420 0,360" \
    -resize 1280x800
  button showcase/btn_dark "$PURPLE" "$(icon_moon)"
  button showcase/btn_bright "$ORANGE" "$(icon_sun)"
}
