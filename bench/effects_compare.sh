#!/usr/bin/env bash
# Runs the effects benchmarks in alternating rounds (tower frame, plain SDL, tower frame, ...) and
# prints each side's median, the median of the per-round ratios, and the particle figures.
#   bench/effects_compare.sh [build dir, default build] [rounds, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
rounds="${2:-10}"
cmake --build "$dir" --target effects_bench >/dev/null
out="$(mktemp -d)"
names=(BM_TowerFrame BM_TowerPlainSdl BM_TowerLogic BM_ParticlesUpdate/1000 BM_ParticlesDraw/1000)
for r in $(seq "$rounds"); do
  for b in "${names[@]}"; do
    "$dir/bench/effects_bench" --benchmark_filter="^$b\$" --benchmark_min_time=0.3 \
      --benchmark_format=json >"$out/$r-${b//\//_}.json"
  done
done
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
def t(r, b):
    run = json.load(open(f"{out}/{r}-{b.replace('/', '_')}.json"))["benchmarks"][0]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
    return run["real_time"] * scale
def series(b): return [t(r, b) for r in range(1, rounds + 1)]
frame, plain, logic = series("BM_TowerFrame"), series("BM_TowerPlainSdl"), series("BM_TowerLogic")
up, draw = series("BM_ParticlesUpdate/1000"), series("BM_ParticlesDraw/1000")
print(f"rounds: {rounds}")
print(f"tower frame (50 cubes, 3 bursts), engine step + draw list + SDL: median {statistics.median(frame):.0f} us")
print(f"plain SDL loop, the same triangles: median {statistics.median(plain):.0f} us")
print(f"ratio, median of rounds: {statistics.median([a / b for a, b in zip(frame, plain)]):.3f}x")
print(f"frame logic (engine step): median {statistics.median(logic):.2f} us = {100 * statistics.median(logic) / 16667:.3f} % of 16.7 ms")
print(f"1000 particles: update {statistics.median(up):.2f} us, into the draw list {statistics.median(draw):.1f} us")
PY
rm -rf "$out"
