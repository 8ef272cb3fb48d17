# shellcheck shell=bash
# Drawings of the demo words: one ImageMagick MVG string per word, drawn on a 512x512
# card whose white window spans (34,34)-(477,384). Thick dark outlines, flat bright fills.
# Sourced after lib.sh.

SKIN='#ffd3b0'; BROWN='#a0652d'; RED='#ef4d4b'; ORANGE='#ff9f1c'; YELLOW='#ffd60a'
GREEN='#57c84d'; BLUE='#2f9bff'; PURPLE='#8e5bd6'; PINK='#ff7eb6'; SKY='#8fd3ff'
GREY='#aab4bf'; CREAM='#fff1c9'; DARK=$INK
OUT="stroke $INK stroke-width 8"          # default outline
NOSTROKE="stroke none"

# A dot eye with a white shine. Usage: eye X Y R
eye() {
  local x=$1 y=$2 r=$3
  echo "$NOSTROKE fill $DARK circle $x,$y $((x + r)),$y fill white circle $((x - r / 3)),$((y - r / 3)) $((x - r / 3 + r / 3)),$((y - r / 3)) $OUT"
}

# A smile arc centred at X,Y of half-width W and depth D.
smile() {
  local x=$1 y=$2 w=$3 d=$4
  echo "fill none path 'M $((x - w)),$y Q $x,$((y + d)) $((x + w)),$y'"
}

# Rosy cheeks at X±DX,Y.
cheeks() {
  local x=$1 y=$2 dx=$3
  echo "$NOSTROKE fill '#ff9aa8' ellipse $((x - dx)),$y 16,10 0,360 ellipse $((x + dx)),$y 16,10 0,360 $OUT"
}

# A round face with eyes, smile and cheeks. Usage: face X Y R SKIN
face() {
  local x=$1 y=$2 r=$3 c=$4
  echo "fill $c circle $x,$y $((x + r)),$y"
  eye $((x - r * 2 / 5)) $((y - r / 8)) $((r / 8))
  eye $((x + r * 2 / 5)) $((y - r / 8)) $((r / 8))
  smile "$x" $((y + r * 3 / 10)) $((r * 2 / 5)) $((r * 2 / 5))
  cheeks "$x" $((y + r / 4)) $((r * 3 / 5))
}

# A wheel with a grey hub.
wheel() {
  local x=$1 y=$2 r=$3
  echo "fill $DARK circle $x,$y $((x + r)),$y fill $GREY circle $x,$y $((x + r * 2 / 5)),$y"
}

# A puffy cloud: outlined circles, then the same circles unoutlined to hide the seams.
cloud() {
  local c=$1 dy=${2:-0} cs="" fs="" xyr x y r
  for xyr in "150 230 60" "215 180 75" "300 175 80" "365 230 60" "256 245 70" "190 255 50" "320 255 55"; do
    read -r x y r <<<"$xyr"
    y=$((y + dy))
    cs+=" circle $x,$y $((x + r)),$y"
    fs+=" circle $x,$y $((x + r - 4)),$y"
  done
  echo "stroke $INK stroke-width 16 fill $c $cs $NOSTROKE fill $c $fs $OUT"
}

# A person's face with hair: Usage: person KIND
person() {
  local x=256 y=222 r=100
  case $1 in
    mom)
      echo "fill $BROWN path 'M 140,230 C 130,100 200,80 256,85 C 312,80 382,100 372,230 L 385,350 L 127,350 Z'"
      face $x $y $r "$SKIN"
      echo "fill $BROWN path 'M 158,200 C 170,110 250,95 256,140 C 262,95 342,110 354,200 C 330,150 290,140 256,150 C 222,140 182,150 158,200 Z'"
      echo "fill $RED circle 150,280 150,292 circle 362,280 362,292" ;;
    dad)
      face $x $y $r "$SKIN"
      echo "fill $DARK path 'M 156,205 C 150,120 210,105 256,110 C 302,105 362,120 356,205 C 340,160 300,150 256,152 C 212,150 172,160 156,205 Z'"
      echo "fill $BROWN path 'M 216,262 C 230,250 250,252 256,260 C 262,252 282,250 296,262 C 282,272 262,270 256,266 C 250,270 230,272 216,262 Z'" ;;
    sister)
      echo "fill $ORANGE circle 132,215 132,260 circle 380,215 380,260"
      face $x $y $r "$SKIN"
      echo "fill $ORANGE path 'M 156,205 C 160,120 220,110 256,112 C 292,110 352,120 356,205 C 330,160 256,170 256,150 C 256,170 182,160 156,205 Z'"
      echo "fill $PINK path 'M 256,120 L 206,92 L 206,148 Z' path 'M 256,120 L 306,92 L 306,148 Z' circle 256,120 256,134" ;;
    brother)
      face $x $y $r "$SKIN"
      echo "fill $BLUE path 'M 152,190 C 152,100 360,100 360,190 Z' path 'M 330,180 L 420,180 C 425,195 415,205 400,205 L 330,205 Z'"
      echo "fill $DARK $NOSTROKE rectangle 176,188 336,196 $OUT" ;;
    baby)
      face $x 228 105 "$SKIN"
      echo "fill none stroke $BROWN stroke-width 10 path 'M 256,125 C 236,95 276,80 282,105' $OUT"
      echo "fill $SKY circle 256,300 256,322 fill white circle 256,300 256,310" ;;
    Grandma)
      echo "fill '#d9dde3' circle 256,100 256,150"
      face $x $y $r "$SKIN"
      echo "fill '#d9dde3' path 'M 156,215 C 150,130 210,115 256,118 C 302,115 362,130 356,215 C 340,170 300,160 256,162 C 212,160 172,170 156,215 Z'"
      echo "fill none stroke $INK stroke-width 7 circle 216,208 246,208 circle 296,208 326,208 line 246,208 266,208 $OUT" ;;
  esac
}

# Highlights a body part with a bright ring. Usage: ring X Y RX RY
ring() { echo "fill none stroke '#ff3b6b' stroke-width 12 ellipse $1,$2 $3,$4 0,360 $OUT"; }

# One hand (palm, four fingers, thumb) at X,Y; D 1 = thumb right, -1 = thumb left.
hand() {
  local x=$1 y=$2 d=$3 f h tx0 tx1
  echo "fill $SKIN"
  for f in -54 -18 18 54; do
    h=$(( f < 0 ? -f : f ))
    echo "roundrectangle $((x + f - 16)),$((y - 150 + h / 2)) $((x + f + 16)),$((y - 20)) 16,16"
  done
  tx0=$((x + d * 50)); tx1=$((x + d * 118))
  [ "$d" -lt 0 ] && { f=$tx0; tx0=$tx1; tx1=$f; }
  echo "roundrectangle $tx0,$((y - 30)) $tx1,$((y + 4)) 17,17"
  echo "roundrectangle $((x - 74)),$((y - 60)) $((x + 74)),$((y + 90)) 46,46"
  echo "$NOSTROKE roundrectangle $((x - 66)),$((y - 70)) $((x + 66)),$((y + 82)) 40,40 $OUT"
}

# N dots in two columns beside the digit, centred on the window. Usage: count_dots N COLOUR
count_dots() {
  local n=$1 c=$2 i x y rows s=""
  rows=$(( (n + 1) / 2 ))
  for ((i = 0; i < n; i++)); do
    x=$((325 + (i % 2) * 78)); y=$((210 - (rows - 1) * 39 + (i / 2) * 78))
    [ $((n % 2)) -eq 1 ] && [ "$i" -eq $((n - 1)) ] && x=364
    s+=" circle $x,$y $((x + 30)),$y"
  done
  echo "fill $c $s"
}

# A sock at X shifted, colour C.
sock() {
  local x=$1 c=$2
  echo "push graphic-context translate $x,0"
  echo "fill $c path 'M 0,80 L 80,80 L 80,250 C 80,300 60,330 10,330 L -40,330 C -80,330 -80,270 -40,265 L 0,255 Z'"
  echo "fill white rectangle 0,80 80,112 rectangle 0,140 80,158"
  echo "pop graphic-context"
}

# A sneaker at X,Y scaled S.
shoe() {
  echo "push graphic-context translate $1,$2 scale $3,$3"
  echo "fill $RED path 'M 0,130 L 0,10 C 0,-10 70,-10 80,10 L 150,50 C 190,60 250,55 300,75 C 350,90 365,120 352,140 L 0,140 Z'"
  echo "fill white rectangle -4,125 354,150"
  echo "fill none line 85,25 105,5 line 110,40 130,20 line 135,55 155,35"
  echo "pop graphic-context"
}

# Prints the MVG of a word; nothing for an unknown word (a plain card is drawn then).
word_mvg() {
  case $1 in
    cat)
      echo "fill $ORANGE polygon 160,185 170,70 240,135 polygon 352,185 342,70 272,135"
      echo "fill $PINK polygon 178,150 182,100 220,135 polygon 334,150 330,100 292,135"
      echo "fill $ORANGE circle 256,225 256,340"
      eye 210 205 16; eye 302 205 16
      echo "fill $PINK polygon 240,242 272,242 256,260"
      echo "fill none path 'M 226,275 Q 241,292 256,260 Q 271,292 286,275'"
      echo "line 150,240 95,228 line 150,258 95,268 line 362,240 417,228 line 362,258 417,268" ;;
    dog)
      echo "fill $BROWN ellipse 152,200 40,90 0,360 ellipse 360,200 40,90 0,360"
      echo "fill '#e0a86a' circle 256,215 256,325"
      eye 215 195 15; eye 297 195 15
      echo "fill white ellipse 256,262 62,44 0,360"
      echo "fill $PINK path 'M 240,290 L 272,290 L 272,318 C 272,336 240,336 240,318 Z'"
      echo "fill $DARK ellipse 256,245 22,15 0,360"
      echo "fill none path 'M 226,282 Q 256,300 286,282'" ;;
    fish)
      echo "fill $ORANGE polygon 340,210 440,135 440,285"
      echo "fill $BLUE ellipse 225,210 140,85 0,360"
      echo "fill $SKY path 'M 200,130 Q 240,80 290,135 Z' path 'M 210,290 Q 240,330 270,290 Z'"
      echo "fill none path 'M 250,160 Q 280,210 250,260' path 'M 290,165 Q 320,210 290,255'"
      echo "fill white circle 150,190 150,216"; eye 155 192 12
      echo "fill none path 'M 100,230 Q 118,245 136,232'"
      echo "fill '#dff4ff' circle 90,120 90,134 circle 70,80 70,90" ;;
    bird)
      echo "fill none line 225,315 215,360 line 285,315 295,360 line 200,360 230,360 line 280,360 310,360"
      echo "fill $YELLOW circle 256,215 256,325"
      echo "fill $ORANGE polygon 345,200 415,222 345,245"
      echo "fill '#ffb703' path 'M 170,220 C 180,300 260,300 270,250 C 250,260 210,240 170,220 Z'"
      eye 300 180 16
      echo "fill $YELLOW path 'M 245,108 C 240,70 270,60 275,90 C 290,70 310,90 290,110 Z'"
      cheeks 256 232 60 ;;
    frog)
      echo "fill $GREEN circle 180,150 180,205 circle 332,150 332,205"
      echo "fill $GREEN ellipse 256,250 150,100 0,360"
      echo "fill white circle 180,150 180,185 circle 332,150 332,185"
      eye 185 152 16; eye 327 152 16
      echo "fill none path 'M 170,260 Q 256,340 342,260'"
      cheeks 256 255 125 ;;
    duck)
      echo "fill $BLUE $NOSTROKE path 'M 50,330 Q 90,310 130,330 T 210,330 T 290,330 T 370,330 T 460,330 L 460,380 L 50,380 Z' $OUT"
      echo "fill $YELLOW path 'M 150,250 C 150,170 300,190 400,170 C 420,240 390,320 280,320 L 200,320 C 160,320 150,290 150,250 Z'"
      echo "fill $YELLOW circle 190,160 190,230"
      echo "fill $ORANGE path 'M 130,160 C 90,150 70,175 80,185 C 95,195 125,190 135,185 Z'"
      eye 195 145 14
      echo "fill '#ffb703' path 'M 240,245 C 280,225 330,230 350,250 C 320,290 270,280 240,245 Z'" ;;
    apple)
      echo "fill none stroke $BROWN stroke-width 14 line 256,135 268,78 $OUT"
      echo "fill $GREEN path 'M 268,100 C 290,60 340,60 350,75 C 330,110 290,115 268,100 Z'"
      echo "fill $RED path 'M 256,135 C 200,95 120,120 125,215 C 130,310 200,360 256,335 C 312,360 382,310 387,215 C 392,120 312,95 256,135 Z'"
      echo "$NOSTROKE fill '#ffffffaa' ellipse 185,190 18,38 0,360 $OUT" ;;
    banana)
      echo "fill $YELLOW path 'M 120,120 C 120,300 300,370 420,250 C 428,236 412,222 398,232 C 300,300 190,260 165,120 Z'"
      echo "fill none path 'M 150,140 C 170,260 260,300 380,250'"
      echo "fill $BROWN rectangle 118,95 165,125"
      echo "fill $DARK circle 410,240 410,248" ;;
    orange)
      echo "fill none stroke $BROWN stroke-width 12 line 256,100 256,75 $OUT"
      echo "fill $GREEN path 'M 256,95 C 280,55 330,55 340,70 C 320,100 280,105 256,95 Z'"
      echo "fill $ORANGE circle 256,225 256,345"
      echo "$NOSTROKE fill '#ffc266' circle 205,180 205,192 circle 300,260 300,268 circle 230,280 230,286 circle 310,170 310,176 $OUT"
      echo "$NOSTROKE fill '#ffffffaa' ellipse 195,200 14,34 0,360 $OUT" ;;
    grapes)
      echo "fill none stroke $BROWN stroke-width 12 line 256,110 270,60 $OUT"
      echo "fill $GREEN path 'M 270,75 C 300,45 350,50 360,65 C 335,95 300,95 270,75 Z'"
      local g=""
      for xy in "180,150" "256,150" "332,150" "218,212" "294,212" "180,212" "332,212" "218,274" "294,274" "256,334"; do
        g+=" circle $xy ${xy%,*},$(( ${xy#*,} + 40 ))"
      done
      echo "fill $PURPLE $g"
      g=""
      for xy in "180,150" "256,150" "332,150" "218,212" "294,212" "180,212" "332,212" "218,274" "294,274" "256,334"; do
        g+=" circle $(( ${xy%,*} - 14 )),$(( ${xy#*,} - 14 )) $(( ${xy%,*} - 6 )),$(( ${xy#*,} - 14 ))"
      done
      echo "$NOSTROKE fill '#ffffff99' $g $OUT" ;;
    "ice cream")
      echo "fill '#e3a857' polygon 176,225 336,225 256,375"
      echo "fill none line 200,250 280,340 line 250,240 300,290 line 312,250 232,340 line 262,240 212,290"
      echo "fill '#8ee3c8' circle 256,140 256,205"
      echo "fill $PINK path 'M 160,225 C 140,180 180,140 256,150 C 332,140 372,180 352,225 C 330,245 300,225 290,240 C 270,250 250,230 230,245 C 210,250 190,230 160,225 Z'"
      echo "fill $RED circle 256,75 256,100"
      echo "fill none line 256,75 270,48" ;;
    red|blue|green|yellow|pink|black)
      local c
      case $1 in red) c=$RED ;; blue) c=$BLUE ;; green) c=$GREEN ;; yellow) c=$YELLOW ;; pink) c=$PINK ;; *) c='#222233' ;; esac
      echo "stroke $INK stroke-width 16 fill $c circle 256,215 256,330 circle 370,120 370,150 circle 130,310 130,336 circle 390,300 390,318 circle 130,110 130,125"
      echo "$NOSTROKE fill $c circle 256,215 256,326 circle 370,120 370,146 circle 130,310 130,332 circle 390,300 390,314 circle 130,110 130,121"
      echo "fill '#ffffff88' ellipse 210,170 26,16 0,360 $OUT" ;;
    one|two|three|four|five|six|seven|eight)
      local n
      case $1 in one) n=1 ;; two) n=2 ;; three) n=3 ;; four) n=4 ;; five) n=5 ;; six) n=6 ;; seven) n=7 ;; *) n=8 ;; esac
      echo "font '$FONT' font-size 300 stroke $INK stroke-width 10 fill $BLUE text 80,345 '$n' $OUT"
      count_dots "$n" "$ORANGE" ;;
    sun)
      local a rays=""
      for a in 0 30 60 90 120 150 180 210 240 270 300 330; do
        rays+=" line $(awk -v a="$a" 'BEGIN { r = a * 3.14159265 / 180; printf "%d,%d %d,%d", 256 + 125 * cos(r), 212 + 125 * sin(r), 256 + 165 * cos(r), 212 + 165 * sin(r) }')"
      done
      echo "fill none stroke $ORANGE stroke-width 20 stroke-linecap round $rays $OUT"
      face 256 212 100 "$YELLOW" ;;
    moon)
      echo "fill $YELLOW path 'M 216,92 A 125,125 0 1,0 349,269 A 112,112 0 0,1 216,92 Z'"
      eye 190 230 12
      echo "fill none path 'M 195,280 Q 215,295 240,282'"
      echo "fill $YELLOW polygon 380,80 388,100 410,102 393,116 398,138 380,126 362,138 367,116 350,102 372,100" ;;
    star)
      echo "stroke-linejoin round fill $YELLOW polygon 256,70 293,166 396,172 316,237 342,338 256,282 170,338 196,237 116,172 219,166"
      eye 226 215 13; eye 286 215 13
      smile 256 245 24 22 ;;
    cloud)
      cloud '#eaf4ff' 0
      eye 220 220 13; eye 292 220 13
      smile 256 250 26 20 ;;
    rain)
      echo "fill $BLUE path 'M 150,290 C 170,320 180,335 170,350 C 160,362 140,362 130,350 C 120,335 130,320 150,290 Z'"
      echo "fill $BLUE path 'M 256,300 C 276,330 286,345 276,360 C 266,372 246,372 236,360 C 226,345 236,330 256,300 Z'"
      echo "fill $BLUE path 'M 362,290 C 382,320 392,335 382,350 C 372,362 352,362 342,350 C 332,335 342,320 362,290 Z'"
      cloud "$GREY" -58 ;;
    ball)
      echo "fill $RED circle 256,215 256,335"
      echo "fill $YELLOW path 'M 170,130 C 230,170 230,260 170,300 C 200,330 230,335 256,335 C 290,280 290,150 256,95 C 220,95 190,110 170,130 Z'"
      echo "fill $BLUE path 'M 342,130 C 300,170 300,260 342,300 C 370,270 380,240 376,215 C 380,180 365,150 342,130 Z'"
      echo "fill none circle 256,215 256,335"
      echo "$NOSTROKE fill '#ffffffaa' ellipse 205,150 28,16 0,360 $OUT" ;;
    doll)
      echo "fill none stroke $INK stroke-width 12 line 220,330 215,370 line 292,330 297,370 line 200,215 150,270 line 312,215 362,270 $OUT"
      echo "fill $PINK polygon 256,180 350,335 162,335"
      echo "fill $YELLOW circle 175,120 175,152 circle 337,120 337,152"
      face 256 125 62 "$SKIN"
      echo "fill $YELLOW path 'M 194,115 C 200,60 312,60 318,115 C 290,90 222,90 194,115 Z'"
      echo "fill white circle 256,260 256,270 circle 256,295 256,305" ;;
    kite)
      echo "fill none path 'M 256,330 C 220,350 290,360 250,378'"
      echo "fill $RED polygon 256,60 360,185 256,330 152,185"
      echo "fill $YELLOW polygon 256,60 360,185 256,185 polygon 256,185 256,330 152,185"
      echo "fill none line 256,60 256,330 line 152,185 360,185"
      echo "fill $BLUE polygon 240,345 262,355 240,367 polygon 282,345 260,355 282,367" ;;
    robot)
      echo "fill none line 256,90 256,60"
      echo "fill $RED circle 256,55 256,70"
      echo "fill $GREY roundrectangle 186,90 326,185 20,20"
      echo "fill $SKY circle 226,135 226,155 circle 286,135 286,155"
      echo "fill $DARK circle 226,135 226,143 circle 286,135 286,143"
      echo "fill none line 230,165 282,165"
      echo "fill $GREY roundrectangle 136,215 170,320 14,14 roundrectangle 342,215 376,320 14,14"
      echo "fill $BLUE roundrectangle 170,195 342,340 24,24"
      echo "fill $YELLOW circle 215,240 215,256 fill $GREEN circle 256,240 256,256 fill $RED circle 297,240 297,256"
      echo "fill white roundrectangle 205,280 307,310 10,10" ;;
    "Teddy bear")
      echo "fill $BROWN circle 185,95 185,130 circle 327,95 327,130"
      echo "fill '#e0a86a' circle 185,95 185,112 circle 327,95 327,112"
      echo "fill $BROWN circle 150,290 150,322 circle 362,290 362,322 circle 200,350 200,378 circle 312,350 312,378"
      echo "fill $BROWN ellipse 256,300 85,65 0,360"
      echo "fill '#e0a86a' ellipse 256,305 48,38 0,360"
      echo "fill $BROWN circle 256,165 256,250"
      echo "fill '#e0a86a' ellipse 256,195 38,28 0,360"
      eye 222 150 11; eye 290 150 11
      echo "fill $DARK ellipse 256,182 14,10 0,360"
      echo "fill none path 'M 240,205 Q 256,218 272,205'"
      echo "fill $RED polygon 256,240 216,222 216,258 polygon 256,240 296,222 296,258" ;;
    hat)
      echo "fill $BLUE ellipse 256,300 190,42 0,360"
      echo "fill $BLUE path 'M 160,298 L 170,150 C 175,110 337,110 342,150 L 352,298 Z'"
      echo "fill $RED path 'M 164,245 L 348,245 L 351,285 L 161,285 Z'"
      echo "fill $YELLOW circle 300,265 300,280" ;;
    shoes)
      shoe 50 80 0.78
      shoe 180 215 0.78 ;;
    shirt)
      echo "fill $GREEN polygon 190,80 226,70 256,100 286,70 322,80 420,150 380,215 340,190 340,350 172,350 172,190 132,215 92,150"
      echo "fill none path 'M 226,70 Q 256,130 286,70'"
      echo "fill $YELLOW polygon 256,190 285,230 256,270 227,230"
      echo "fill white circle 256,300 256,306 circle 256,325 256,331" ;;
    socks)
      sock 150 "$RED"
      sock 300 "$BLUE" ;;
    mom|dad|sister|brother|baby|Grandma)
      person "$1" ;;
    bus)
      echo "fill $YELLOW roundrectangle 70,110 442,310 30,30"
      echo "fill $SKY roundrectangle 100,135 170,200 10,10 roundrectangle 190,135 260,200 10,10 roundrectangle 280,135 350,200 10,10"
      echo "fill $SKY roundrectangle 370,135 420,240 10,10"
      echo "fill $RED rectangle 70,240 350,262"
      echo "fill $ORANGE circle 425,280 425,290"
      wheel 160 315 38; wheel 350 315 38 ;;
    car)
      echo "fill $RED path 'M 150,200 L 195,125 L 320,125 L 370,200 Z'"
      echo "fill $SKY polygon 180,195 210,145 255,145 255,195 polygon 272,195 272,145 310,145 340,195"
      echo "fill $RED roundrectangle 70,195 442,295 36,36"
      echo "fill $YELLOW circle 425,230 425,242"
      echo "fill none line 270,215 300,215"
      wheel 160 295 45; wheel 352 295 45 ;;
    train)
      echo "fill '#dddddd' circle 140,70 140,92 circle 175,45 175,60"
      echo "fill $DARK rectangle 130,100 170,160"
      echo "fill $GREEN roundrectangle 90,150 300,290 20,20"
      echo "fill $BLUE rectangle 290,90 420,290"
      echo "fill $SKY roundrectangle 315,115 395,180 10,10"
      echo "fill $RED polygon 280,80 430,80 430,100 280,100"
      echo "fill $YELLOW circle 90,250 90,262"
      wheel 140 300 40; wheel 240 300 40; wheel 360 300 40 ;;
    boat)
      echo "fill none line 256,70 256,260"
      echo "fill white polygon 262,80 262,240 380,240"
      echo "fill $YELLOW polygon 250,100 250,240 150,240"
      echo "fill $RED polygon 80,255 432,255 380,330 132,330"
      echo "fill white circle 200,292 200,304 circle 256,292 256,304 circle 312,292 312,304"
      echo "fill $BLUE $NOSTROKE path 'M 40,345 Q 80,325 120,345 T 200,345 T 280,345 T 360,345 T 470,345 L 470,382 L 40,382 Z' $OUT" ;;
    plane)
      echo "fill $BLUE polygon 230,210 300,210 230,345 170,345"
      echo "fill $BLUE polygon 360,180 415,90 445,90 425,190"
      echo "fill white path 'M 70,210 C 70,170 120,160 150,160 L 400,160 C 440,160 445,230 400,250 L 150,250 C 100,250 70,240 70,210 Z'"
      echo "fill $SKY path 'M 80,200 C 85,180 110,175 130,178 L 130,205 Z'"
      echo "fill $SKY circle 180,195 180,208 circle 225,195 225,208 circle 270,195 270,208 circle 315,195 315,208"
      echo "fill $BLUE polygon 240,200 300,200 250,100 200,100"
      echo "fill $RED rectangle 150,225 400,238" ;;
    bike)
      echo "fill none stroke $INK stroke-width 16 circle 140,270 140,345 circle 372,270 372,345 $OUT"
      echo "fill none stroke $RED stroke-width 14 polygon 140,270 230,270 320,170 200,170 line 200,170 180,130 line 320,170 372,270 line 230,270 200,170 $OUT"
      echo "fill none stroke $INK stroke-width 14 line 310,110 320,170 line 290,110 340,110 $OUT"
      echo "fill $DARK roundrectangle 150,118 215,135 8,8"
      echo "fill $GREY circle 140,270 140,282 circle 372,270 372,282" ;;
    head)
      echo "fill $SKIN circle 150,225 150,252 circle 362,225 362,252"
      face 256 220 112 "$SKIN"
      echo "fill $DARK path 'M 146,205 C 140,110 210,95 256,100 C 302,95 372,110 366,205 C 340,150 300,140 256,142 C 212,140 172,150 146,205 Z'" ;;
    eyes)
      echo "fill none stroke $INK stroke-width 12 path 'M 105,120 Q 165,80 225,120' path 'M 287,120 Q 347,80 407,120' $OUT"
      echo "fill white ellipse 165,220 75,85 0,360 ellipse 347,220 75,85 0,360"
      echo "fill $BLUE circle 175,230 175,272 circle 357,230 357,272"
      echo "$NOSTROKE fill $DARK circle 175,230 175,250 circle 357,230 357,250"
      echo "fill white circle 162,215 162,226 circle 344,215 344,226 $OUT" ;;
    nose)
      echo "fill $SKIN circle 256,215 256,345"
      eye 200 160 15; eye 312 160 15
      echo "fill '#ffb48a' path 'M 256,180 C 300,200 310,250 290,260 C 275,268 237,268 222,260 C 202,250 212,200 256,180 Z'"
      echo "$NOSTROKE fill '#c47a5a' ellipse 240,252 8,6 0,360 ellipse 272,252 8,6 0,360 $OUT"
      smile 256 300 40 22
      cheeks 256 280 90
      ring 256 228 72 62 ;;
    mouth)
      echo "fill $RED path 'M 96,180 C 150,150 220,170 256,180 C 292,170 362,150 416,180 C 380,330 132,330 96,180 Z'"
      echo "fill white path 'M 130,190 C 200,200 312,200 382,190 L 370,220 C 290,235 222,235 142,220 Z'"
      echo "fill $PINK path 'M 200,280 C 220,250 292,250 312,280 C 290,300 222,300 200,280 Z'" ;;
    ears)
      echo "fill $SKIN ellipse 136,220 40,60 0,360 ellipse 376,220 40,60 0,360"
      echo "fill none path 'M 130,195 Q 115,220 135,245' path 'M 382,195 Q 397,220 377,245'"
      face 256 215 105 "$SKIN"
      echo "fill $DARK path 'M 151,200 C 145,115 210,100 256,105 C 302,100 367,115 361,200 C 340,150 300,140 256,142 C 212,140 172,150 151,200 Z'"
      ring 132 220 58 80; ring 380 220 58 80 ;;
    hands)
      hand 170 250 -1
      hand 342 250 1 ;;
    circle)
      echo "fill $RED circle 256,210 256,345" ;;
    square)
      echo "fill $BLUE roundrectangle 126,80 386,340 14,14" ;;
    triangle)
      echo "stroke-linejoin round fill $GREEN polygon 256,60 406,345 106,345" ;;
    heart)
      echo "fill $PINK path 'M 256,345 C 110,250 85,150 160,105 C 205,80 245,105 256,140 C 267,105 307,80 352,105 C 427,150 402,250 256,345 Z'" ;;
    diamond)
      echo "fill $SKY polygon 256,60 386,205 256,350 126,205"
      echo "fill '#c9eeff' polygon 256,60 300,205 256,350 212,205"
      echo "fill none polygon 256,60 386,205 256,350 126,205" ;;
    milk)
      echo "fill white polygon 176,150 336,150 336,350 176,350"
      echo "fill $BLUE polygon 176,230 336,230 336,300 176,300"
      echo "fill '#e8f1ff' polygon 176,150 256,80 336,150"
      echo "fill none polygon 226,60 286,60 286,80 226,80 line 176,150 336,150"
      echo "fill white path 'M 256,245 C 266,260 272,268 268,276 C 264,284 248,284 244,276 C 240,268 246,260 256,245 Z'" ;;
    juice)
      echo "fill none stroke $RED stroke-width 14 line 290,225 340,70 line 340,70 380,70 $OUT"
      echo "fill '#e8f7ff' polygon 166,110 346,110 326,350 186,350"
      echo "fill $ORANGE $NOSTROKE polygon 176,170 336,170 326,342 186,342 $OUT"
      echo "fill none polygon 166,110 346,110 326,350 186,350"
      echo "fill $ORANGE path 'M 110,130 A 55,55 0 0,1 200,95 Z'" ;;
    bread)
      echo "fill '#c68642' path 'M 130,350 L 130,200 C 80,180 90,80 180,85 C 210,70 302,70 332,85 C 422,80 432,180 382,200 L 382,350 Z'"
      echo "fill '#f6d7a7' $NOSTROKE path 'M 150,335 L 150,190 C 110,175 115,105 185,105 C 215,92 297,92 327,105 C 397,105 402,175 362,190 L 362,335 Z' $OUT" ;;
    egg)
      echo "fill white path 'M 120,220 C 90,140 170,90 240,110 C 310,70 410,110 390,200 C 420,280 350,340 270,320 C 200,350 100,310 120,220 Z'"
      echo "fill $YELLOW circle 256,210 256,270"
      echo "$NOSTROKE fill '#ffffffcc' ellipse 236,190 14,10 0,360 $OUT" ;;
    rice)
      echo "fill none stroke $BROWN stroke-width 12 line 310,70 400,190 line 340,60 420,180 $OUT"
      local r=""
      for xy in "170,200" "210,175" "256,165" "302,175" "342,200" "200,210" "256,200" "312,210"; do
        r+=" circle $xy ${xy%,*},$(( ${xy#*,} + 32 ))"
      done
      echo "fill white $r"
      echo "fill $BLUE path 'M 116,215 L 396,215 C 396,300 330,345 256,345 C 182,345 116,300 116,215 Z'"
      echo "fill white $NOSTROKE circle 200,270 200,280 circle 256,285 256,295 circle 312,270 312,280 $OUT" ;;
    water)
      echo "fill $BLUE path 'M 256,60 C 300,140 365,195 365,255 A 109,109 0 0,1 147,255 C 147,195 212,140 256,60 Z'"
      echo "$NOSTROKE fill '#ffffffaa' ellipse 205,260 16,36 0,360 $OUT"
      eye 226 270 10; eye 286 270 10
      smile 256 295 20 16 ;;
    cake)
      echo "fill none line 256,150 256,108"
      echo "fill $RED roundrectangle 246,110 266,165 6,6"
      echo "fill $YELLOW path 'M 256,60 C 275,85 270,100 256,104 C 242,100 237,85 256,60 Z'"
      echo "fill $PINK roundrectangle 116,230 396,345 20,20"
      echo "fill $CREAM roundrectangle 146,160 366,240 20,20"
      echo "fill white path 'M 116,240 L 396,240 L 396,262 C 380,280 365,262 350,262 C 335,285 315,262 300,262 C 285,285 265,262 250,262 C 235,285 215,262 200,262 C 185,285 165,262 150,262 C 135,280 120,262 116,262 Z'"
      echo "$NOSTROKE fill $RED circle 180,300 180,310 circle 256,305 256,315 circle 332,300 332,310 $OUT" ;;
  esac
}
