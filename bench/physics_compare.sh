#!/usr/bin/env bash
# Runs the tower benchmark in alternating rounds (engine frame, bare Bullet, engine frame, ...)
# and prints each side's median and the median of the per-round ratios.
#   bench/physics_compare.sh [build dir, default build] [rounds, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
rounds="${2:-10}"
cmake --build "$dir" --target physics_bench >/dev/null
out="$(mktemp -d)"
for r in $(seq "$rounds"); do
  for b in BM_EngineFrame BM_BareBullet; do
    "$dir/bench/physics_bench" --benchmark_filter="^$b\$" --benchmark_min_time=0.5 \
      --benchmark_format=json >"$out/$r-$b.json"
  done
done
python3 - "$out" "$rounds" <<'PY'
import json, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
def t(r, b): return json.load(open(f"{out}/{r}-{b}.json"))["benchmarks"][0]["real_time"]
a = [t(r, "BM_EngineFrame") for r in range(1, rounds + 1)]
b = [t(r, "BM_BareBullet") for r in range(1, rounds + 1)]
ratios = [x / y for x, y in zip(a, b)]
ma, mb = statistics.median(a), statistics.median(b)
print(f"rounds: {rounds}")
print(f"engine frame with PhysicsWorld3D: median {ma:.1f} us  ({', '.join(f'{x:.1f}' for x in a)})")
print(f"bare Bullet, same bodies and steps: median {mb:.1f} us  ({', '.join(f'{x:.1f}' for x in b)})")
print(f"ratio, median of rounds: {statistics.median(ratios):.3f}x")
print(f"frame logic beyond Bullet: {ma - mb:.1f} us = {100 * (ma - mb) / 16667:.2f} % of a 16.7 ms frame;"
      f" whole frame {100 * ma / 16667:.2f} %")
PY
rm -rf "$out"
