# shellcheck shell=bash
# Word sounds, sound effects and the audio tracks of a book. Sourced after lib.sh.
# R is the resource root, WORK a scratch folder.

# Tune of the chants and tracks: semitones from A4 (C major pentatonic).
TUNE=(-9 -5 -2 -5 0 -2 -5 -9 -7 -5 -2 0 3 0 -2 -5)

# The spoken word, slow and clear. Usage: make_word_sound OUT.ogg WORD
make_word_sound() {
  local out=$1 w=$2 tmp
  tmp=$(mktemp -p "$WORK" word.XXXXXX)
  speak "$tmp.wav" "$w" 0.85
  sx "$tmp.wav" "$tmp.p.wav" pad 0.05 0.15 gain -n -1
  ogg "$tmp.p.wav" "$out" 0
  rm -f "$tmp" "$tmp".*
}

make_sfx() {
  local t=$WORK/sfx
  mkdir -p "$t"
  # deck: a soft swish sweeping down
  sx -n -r "$RATE" -c 1 -b 16 "$t/card.wav" synth 0.32 pinknoise band -n 3000 1800 \
    fade q 0.03 0.32 0.22 gain -n -4
  # flip: a short papery flick
  sx -n -r "$RATE" -c 1 -b 16 "$t/flip.wav" synth 0.14 whitenoise band 2200 900 \
    fade q 0.005 0.14 0.11 gain -n -3
  # tap: a tiny bright blip
  sx -n -r "$RATE" -c 1 -b 16 "$t/tap.wav" synth 0.08 sine 1400-900 fade q 0.002 0.08 0.06 gain -n -3
  # game sounds: right, wrong, game over, pass
  note "$t/c1.wav" 3 0.12 0.6; note "$t/c2.wav" 10 0.25 0.6
  sx "$t/c1.wav" "$t/c2.wav" "$t/correct.wav" gain -n -2
  sx -n -r "$RATE" -c 1 -b 16 "$t/incorrect.wav" synth 0.35 square 220-110 lowpass 1500 \
    fade q 0.01 0.35 0.2 gain -n -6
  melody "$t/complete.wav" 0.14 0.6 3 7 10 15 15
  sx -n -r "$RATE" -c 1 -b 16 "$t/pass.wav" synth 0.4 pinknoise band -n 800 600 \
    fade q 0.1 0.4 0.25 gain -n -5
  local s
  for s in card flip tap correct incorrect complete pass; do ogg "$t/$s.wav" "$R/sfx/$s.ogg" 2; done
}

# A spoken line fitted to a number of beats. Usage: line_beats OUT TEXT BEATS BEAT [rate] [semitones]
line_beats() {
  local out=$1 text=$2 n=$3 b=$4 slot
  slot=$(awk -v n="$n" -v b="$b" 'BEGIN { printf "%.4f", n * b }')
  speak "$out.v.wav" "$text" "${5:-1}" "${6:-0}"
  fit_slot "$out.v.wav" "$out" "$slot" 0.04
  rm -f "$out.v.wav"
}

# A tune of COUNT beats under a chant. Usage: tune_beats OUT BEAT COUNT [VOL]
tune_beats() {
  local out=$1 b=$2 n=$3 vol=${4:-0.25} i notes=()
  for ((i = 0; i < n; i++)); do notes+=("$(( TUNE[i % ${#TUNE[@]}] - 12 ))"); done
  melody "$out" "$b" "$vol" "${notes[@]}"
}

# Audio track T of book N: the words of unit T chanted over a beat.
make_track() {
  local n=$1 t=$2 b=0.5 dir words=() w parts=() i=0 reps beats
  dir=$WORK/track$t; mkdir -p "$dir"
  mapfile -t words < <(unit_words "$t")
  reps=1; [ "${#words[@]}" -le 5 ] && reps=2
  line_beats "$dir/p$i.wav" "Track ${NUMBER_WORDS[$t]}!" 4 "$b" 1 -1; parts+=("$dir/p$i.wav"); i=$((i + 1))
  for w in "${words[@]}"; do
    line_beats "$dir/p$i.wav" "$w" 2 "$b" 0.95 0; parts+=("$dir/p$i.wav"); i=$((i + 1))
    if [ "$reps" -eq 2 ]; then
      line_beats "$dir/p$i.wav" "$w" 2 "$b" 0.95 3; parts+=("$dir/p$i.wav"); i=$((i + 1))
    fi
  done
  line_beats "$dir/p$i.wav" "Great job!" 4 "$b" 1 1; parts+=("$dir/p$i.wav")
  sx "${parts[@]}" "$dir/voice.wav"
  beats=$(( 8 + ${#words[@]} * 2 * reps ))
  beat "$dir/beat.wav" "$b" "$beats"
  tune_beats "$dir/tune.wav" "$b" "$beats" 0.22
  mix "$dir/mix.wav" "$dir/voice.wav:1.0" "$dir/beat.wav:0.45" "$dir/tune.wav:0.6"
  sx "$dir/mix.wav" "$dir/out.wav" gain -n -1 fade q 0 -0 0.3
  ogg "$dir/out.wav" "$R/audio/book$n/Track $(printf '%03d' "$t").ogg" 0
  rm -rf "$dir"
}

# The intro of book N: a greeting over a little tune.
make_intro() {
  local n=$1 b=0.5 dir
  dir=$WORK/intro; mkdir -p "$dir"
  line_beats "$dir/hello.wav" "Hello! This is book ${NUMBER_WORDS[$n]}." 6 "$b" 0.95 0
  line_beats "$dir/sing.wav" "Let's listen, and sing!" 4 "$b" 0.95 2
  silence "$dir/rest.wav" 4
  sx "$dir/hello.wav" "$dir/sing.wav" "$dir/rest.wav" "$dir/voice.wav"
  beat "$dir/beat.wav" "$b" 18
  tune_beats "$dir/tune.wav" "$b" 18 0.3
  mix "$dir/mix.wav" "$dir/voice.wav:1.0" "$dir/beat.wav:0.35" "$dir/tune.wav:0.7"
  sx "$dir/mix.wav" "$dir/out.wav" gain -n -1 fade q 0 -0 0.6
  ogg "$dir/out.wav" "$R/audio/book$n/Intro.ogg" 0
  rm -rf "$dir"
}
