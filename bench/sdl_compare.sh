#!/usr/bin/env bash
# Runs the SDL benchmarks under Xvfb and prints the ratios against plain SDL.
#   bench/sdl_compare.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
cmake --build "$dir" --target sdl_bench >/dev/null
json="$(mktemp)"
xvfb-run -a -s "-screen 0 1280x800x24" "$dir/bench/sdl_bench" --benchmark_format=console \
  --benchmark_out="$json" --benchmark_out_format=json --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
python3 - "$json" <<'PY'
import json, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        runs[b["run_name"].split("/iterations")[0]] = b
def t(name): return runs[name]["real_time"]
def mb(name): return runs[name]["peak_MB"]
print()
states = ["gate", "unit list", "unit menu", "deck of 5 at rest", "a card turning", "deck of 20 at rest",
          "audio player, a track playing"]
for n in range(7):
    print(f"draw a Main frame, {states[n]}: {t(f'DrawMain/{n}'):.2f} ms vs plain SDL {t(f'PlainSdl/{n}'):.2f} ms"
          f" = {t(f'DrawMain/{n}') / t(f'PlainSdl/{n}'):.2f}x (goal <= 1.3x), {int(runs[f'DrawMain/{n}']['pictures'])} pictures")
for n in (1, 6):
    part, whole = f"PlayMain/{n}/1", f"PlayMain/{n}/0"
    print(f"played on, {states[n]}: {t(part):.2f} ms a frame drawing what changed ({100 * runs[part]['drawn']:.1f} % of the"
          f" output) vs {t(whole):.2f} ms drawing it whole = {t(part) / t(whole):.2f}x")
print(f"deck of 20 over deck of 5: {t('DrawMain/5') / t('DrawMain/3'):.2f}x (plain SDL {t('PlainSdl/5') / t('PlainSdl/3'):.2f}x)")
if "FirstFrame/bookpal" in runs:
    app, bare, libs = "FirstFrame/bookpal", "FirstFrame/bare", "FirstFrame/bookpal_libraries"
    print(f"start to first frame: bookpal {t(app):.1f} ms vs bare SDL {t(bare):.1f} ms = {t(app) / t(bare):.2f}x (goal <= 1.5x)")
    print(f"  of which loading bookpal's shared libraries (bookpal --help): {t(libs):.1f} ms, {mb(libs):.1f} MB;"
          f" the rest {t(app) - t(libs):.1f} ms")
    print(f"peak memory: bookpal {mb(app):.1f} MB (goal <= 40 MB), bare SDL {mb(bare):.1f} MB")
    print(f"bare SDL on its default (GL) renderer: {t('FirstFrame/bare_gl'):.1f} ms, {mb('FirstFrame/bare_gl'):.1f} MB")
PY
rm -f "$json"
