# shellcheck shell=bash
# The demo voice: festival with the slt HTS voice, or flite's slt where festival is missing.
# Sourced by lib.sh. Both synthesise the same bytes for the same text on every run.

SLT_HTS=/usr/share/festival/voices/us/cmu_us_slt_arctic_hts

# Prints the voice the generator speaks with: festival-slt-hts, flite-slt, or nothing.
voice_name() {
  if command -v text2wave >/dev/null && [ -d "$SLT_HTS" ]; then echo festival-slt-hts
  elif command -v flite >/dev/null; then echo flite-slt
  fi
}

# Synthesises TEXT into a WAV at the voice's own rate. RATE_FACTOR is the speaking speed:
# 1 is the voice's own pace, below 1 slower. Usage: voice_raw OUT.wav TEXT RATE_FACTOR
voice_raw() {
  local out=$1 text=$2 rate=$3
  case $(voice_name) in
    festival-slt-hts)
      # the HTS engine's own speed option; the text goes through a file so no quoting reaches Scheme
      printf '%s\n' "$text" >"$out.txt"
      text2wave -eval '(voice_cmu_us_slt_arctic_hts)' \
        -eval "(set! hts_engine_params (append hts_engine_params '((\"-r\" $rate))))" \
        -o "$out" "$out.txt"
      rm -f "$out.txt" ;;
    flite-slt)
      flite -voice slt --setf duration_stretch="$(awk -v r="$rate" 'BEGIN { printf "%.3f", 1 / r }')" \
        -t "$text" -o "$out" ;;
    *) echo "make_demo_book: no voice: festival with festvox-us-slt-hts, or flite, is needed" >&2; return 1 ;;
  esac
}

# Says a text into a mono WAV at RATE: leading and trailing silence trimmed, peak at -1 dB.
# SEMITONES shifts the pitch (sung lines). Usage: speak OUT.wav TEXT [rate_factor] [semitones]
speak() {
  local out=$1 text=$2 rate=${3:-1} shift=${4:-0} pitch=()
  voice_raw "$out.raw.wav" "$text" "$rate"
  [ "$shift" != 0 ] && pitch=(pitch "$(awk -v s="$shift" 'BEGIN { printf "%d", s * 100 }')")
  sx "$out.raw.wav" -r "$RATE" -c 1 -b 16 "$out" "${pitch[@]}" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -1
  rm -f "$out.raw.wav"
}
