#!/usr/bin/env bash
# Interleaved rounds of the drawing benchmarks under Xvfb: round i runs content A then content B
# (two content folders, e.g. the tree's and a copy with one template changed), and the medians
# over the rounds are printed per benchmark, with bookpal over plain SDL for each.
#   bench/sdl_rounds.sh ROUNDS FILTER CONTENT_A [CONTENT_B] [build dir, default build]
#   e.g. bench/sdl_rounds.sh 10 '(DrawMain|PlainSdl)/[3457]' /tmp/old_content content
# (PlainSdl/7: plain SDL drawing 15 of the deck of 20's cards alone, against DrawMain/5 - DrawMain/3)
# SDL_ROUNDS_CLOCK=cpu_time takes each frame's CPU time instead of its wall time (real_time): on
# a machine shared with other work, a frame that waited for a core does not count the wait.
# Two builds of the code instead: the same content twice, with SDL_BENCH_A and SDL_BENCH_B naming
# each side's sdl_bench (e.g. a copy of the one built before the change).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="$1" filter="$2" a="$3" b="${4:-}" dir="${5:-build}"
cmake --build "$dir" --target sdl_bench >/dev/null
out="$(mktemp -d)"
for i in $(seq 1 "$rounds"); do
  for side in A B; do
    content="$a" exe="${SDL_BENCH_A:-$dir/bench/sdl_bench}"
    [ "$side" = B ] && content="$b" exe="${SDL_BENCH_B:-$dir/bench/sdl_bench}"
    [ -n "$content" ] || continue
    BOOKPAL_BENCH_CONTENT="$(realpath "$content")" xvfb-run -a -s "-screen 0 1280x800x24" "$exe" \
      --benchmark_filter="$filter" --benchmark_min_time=0.3 --benchmark_format=json >"$out/$side.$i.json" 2>/dev/null
  done
done
python3 - "$out" "${SDL_ROUNDS_CLOCK:-real_time}" <<'PY'
import glob, json, statistics, sys
times = {}
for f in sorted(glob.glob(sys.argv[1] + "/*.json")):
    side = f.split("/")[-1].split(".")[0]
    for b in json.load(open(f))["benchmarks"]:
        times.setdefault((side, b["name"]), []).append(b[sys.argv[2]])
for side in ("A", "B"):
    names = sorted(n for s, n in times if s == side)
    for n in names:
        t = times[(side, n)]
        line = f"{side} {n}: median {statistics.median(t):.2f} ms over {len(t)} rounds"
        plain = (side, n.replace("DrawMain", "PlainSdl"))
        if n.startswith("DrawMain") and plain in times:
            line += f", {statistics.median(t) / statistics.median(times[plain]):.2f}x plain SDL"
        whole = (side, n[:-1] + "0")
        if n.startswith("PlayMain") and n.endswith("/1") and whole in times:
            line += f", {statistics.median(t) / statistics.median(times[whole]):.2f}x drawing every frame whole"
        print(line)
    if (side, "DrawMain/3") in times and (side, "DrawMain/5") in times:
        print(f"{side} deck of 20 over deck of 5: {statistics.median(times[(side, 'DrawMain/5')]) / statistics.median(times[(side, 'DrawMain/3')]):.2f}x")
    if all((side, f"{k}/{n}") in times for k in ("DrawMain", "PlainSdl") for n in (3, 5)):
        # Per round, what the 15 extra cards add, against plain SDL drawing their pictures upright.
        extra = lambda k: statistics.median(b - a for a, b in zip(times[(side, f"{k}/3")], times[(side, f"{k}/5")]))
        print(f"{side} the 15 extra cards of the deck of 20: {extra('DrawMain'):.2f} ms, plain SDL of their pictures: {extra('PlainSdl'):.2f} ms")
    if all((side, n) in times for n in ("DrawMain/3", "DrawMain/5", "PlainSdl/7")):
        # Per round: DrawMain/5 - DrawMain/3 against plain SDL drawing 15 of the deck's cards alone.
        over = statistics.median(b - a - p for a, b, p in zip(times[(side, "DrawMain/3")], times[(side, "DrawMain/5")], times[(side, "PlainSdl/7")]))
        print(f"{side} the 15 extra cards: plain SDL drawing 15 cards' pictures upright (PlainSdl/7) {statistics.median(times[(side, 'PlainSdl/7')]):.2f} ms; "
              f"deck of 20 - deck of 5 - that: {over:+.2f} ms (at most 0 meets the goal)")
PY
rm -rf "$out"
