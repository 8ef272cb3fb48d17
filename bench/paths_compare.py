#!/usr/bin/env python3
"""CPU and presents of the same live runs on the two render paths: SDL's software renderer
(BOOKPAL_RENDERER=software) and SDL's OpenGL ES 2 renderer (BOOKPAL_RENDERER=gpu, the tablets'
path; here Mesa's software GL, whose rasterizer threads count in the process's CPU), in the real
1280x800 window. Runs: the block-stack game in play (paths_blockstack.txt), the rhythm game in
play (paths_rhythm.txt), the effect showcase standing (paths_showcase.txt) and the story video of
unit 3 playing (video_play.txt, its video made 32 s long as bench/video_compare.py does). Whole
processes in interleaved rounds (each run on software, then on gpu, round after round); each is
measured over the same span: CPU as utime+stime over wall time, presents per second and the 99th
percentile of the intervals between presents from $BOOKPAL_PRESENT_TIMES. Prints the medians.
Needs a display:  xvfb-run -a -s "-screen 0 1280x800x24" bench/paths_compare.py [BUILD] [ROUNDS] [SPAN]"""
import os, shutil, statistics, sys, tempfile

import live_runs

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else "build"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
span = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0

work = tempfile.mkdtemp(prefix="paths_compare.")
content = os.path.join(work, "content")
shutil.copytree(os.path.join(here, "..", "content"), content)
live_runs.make_long_story(os.path.join(here, "..", "content"), content)
env = dict(os.environ, ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))
# name: script, seconds from the start to the span (the screen reached and in play)
runs = {"blockstack": ("paths_blockstack.txt", 8.0), "rhythm": ("paths_rhythm.txt", 7.5),
        "showcase": ("paths_showcase.txt", 2.0), "video": ("video_play.txt", 9.0)}

def measure(script, settle, path):
    cmd = [os.path.join(build, "app", "bookpal"), "--content", content, "--window", "1280x800",
           "--script", os.path.join(here, script), "--live"]
    return live_runs.measure(cmd, dict(env, BOOKPAL_RENDERER=path), settle, span, os.path.join(work, "presents.txt"))

got = {(r, p): [] for r in runs for p in ("software", "gpu")}
for i in range(rounds):
    for r, (script, settle) in runs.items():
        for p in ("software", "gpu"):
            got[(r, p)].append(measure(script, settle, p))
            c, n, q = got[(r, p)][-1]
            print(f"round {i + 1} {r} {p}: {c:.1f} % of a core, {n:.1f} presents/s, p99 interval {q:.1f} ms", file=sys.stderr)
for (r, p), m in got.items():
    print(f"{r:10s} {p:8s}: median {statistics.median(c for c, _, _ in m):5.1f} % of a core, "
          f"{statistics.median(n for _, n, _ in m):5.1f} presents/s, p99 interval {statistics.median(q for _, _, q in m):5.1f} ms "
          f"(median of {rounds} rounds, {span:.0f} s each)")
shutil.rmtree(work)
