#!/usr/bin/env bash
# CPU of bookpal standing on one screen in a 1280x800 window under Xvfb: percent of one core over
# SECONDS, after the screen has settled.
#   bench/idle_cpu.sh [build dir, default build] [SECONDS, default 10] [SCREEN] [extra bookpal options...]
# SCREEN (taps made with xdotool at the buttons' window pixels):
#   gate   the first screen, the book gate, still once its entrance is done (the default);
#   units  the unit list (the gate's contents button), its top bar's theme button pulsing;
#   audio  the audio player (the gate's audio button) with its first track playing;
#   menu   unit 3's menu (the unit list's middle unit);
#   cards  unit 3's flash-card deck at rest (the menu's cards button).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
seconds="${2:-10}"
shift $(( $# < 2 ? $# : 2 ))
screen=gate
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then screen="$1"; shift; fi
case "$screen" in
  gate) taps="" ;;
  units) taps="940 400" ;;
  audio) taps="940 570|347 701" ;;
  menu) taps="940 400|636 360" ;;
  cards) taps="940 400|636 360|1108 425" ;;
  *) echo "idle_cpu.sh: unknown screen $screen (gate, units, audio, menu, cards)" >&2; exit 2 ;;
esac
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" --window 1280x800 --seconds $(( $1 + 16 )) "${@:3}" >/dev/null 2>&1 &
  pid=$!
  sleep 3.5
  IFS="|" read -ra steps <<<"$2"
  for at in "${steps[@]}"; do
    [ -n "$at" ] || continue
    xdotool mousemove $at click 1
    sleep 3
  done
  sleep 1
  tick=$(getconf CLK_TCK)
  read -r a < <(awk "{print \$14+\$15}" /proc/$pid/stat)
  sleep "$1"
  read -r b < <(awk "{print \$14+\$15}" /proc/$pid/stat)
  kill $pid
  python3 -c "print(f\"cpu {100.0 * ($b - $a) / $tick / $1:.2f} % of a core over $1 s\")"
' "$dir/app/bookpal" "$seconds" "$taps" "$@"
