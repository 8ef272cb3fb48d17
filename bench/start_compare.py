#!/usr/bin/env python3
"""Whole-process start of bookpal (to its first presented frame of the Main scene, --frames 1, in a
1280x800 window) against the bare SDL window (bench/bare_window.cpp), in interleaved rounds.
Prints each side's median wall time, the median of the per-round ratios and bookpal's peak memory.
Needs a display:  xvfb-run -a -s "-screen 0 1280x800x24" bench/start_compare.py [BUILD] [ROUNDS]
Two builds side by side (say main's and this one's): bench/start_compare.py BUILD_A ROUNDS BUILD_B"""
import os, resource, statistics, subprocess, sys, time

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else "build"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
other = sys.argv[3] if len(sys.argv) > 3 else None
content = os.path.join(here, "..", "content")

def app(b):
    return [os.path.join(b, "app", "bookpal"), "--content", content, "--window", "1280x800", "--frames", "1"]

def run(cmd):
    start = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000

sides = {"bookpal": app(build), "bare": [os.path.join(build, "bench", "bare_window")]}
if other:
    sides["bookpal(" + other + ")"] = app(other)
times = {k: [] for k in sides}
for _ in range(2):  # warm the file cache
    for cmd in sides.values(): run(cmd)
for _ in range(rounds):
    for k, cmd in sides.items(): times[k].append(run(cmd))
for k, t in times.items():
    ratio = statistics.median(a / b for a, b in zip(t, times["bare"]))
    print(f"{k}: median {statistics.median(t):.1f} ms, {ratio:.2f}x the bare window (median of {rounds} rounds)")
print(f"largest child peak memory: {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024:.1f} MB")
