#!/usr/bin/env python3
"""The flash cards played live in the real 1280x800 window (bench/flashcards_play.txt: the deck
opens, then the first card turns) on one render path (BOOKPAL_RENDERER: gpu, SDL's OpenGL ES 2
renderer, unless --path software), for one build or more, whole processes in interleaved rounds
(each build in turn, round after round). Each run is measured over the same span of wall time, the
deck opening and the first turn: CPU as utime+stime over wall time, of the whole process (on the
GPU path here that counts Mesa's rasterizer threads, a tablet GPU's work) and of its main thread
alone, and presents a second ($BOOKPAL_PRESENT_TIMES); and from $BOOKPAL_FRAME_TIMES the longest and the median frame (step and drawing, ms) of
the deck opening and of the first turn. Prints each build's medians over the rounds.
Needs a display:  xvfb-run -a -s "-screen 0 1280x800x24" bench/cards_compare.py [--path gpu|software] BUILD [ROUNDS] [BASE_BUILD...]"""
import os, statistics, subprocess, sys, tempfile, time

import live_runs

here = os.path.dirname(os.path.abspath(__file__))
args = sys.argv[1:]
path = "gpu"
if len(args) > 1 and args[0] == "--path":
    path, args = args[1], args[2:]
build = args[0] if args else "build"
rounds = int(args[1]) if len(args) > 1 else 10
builds = [build] + args[2:]
work = tempfile.mkdtemp(prefix="cards_compare.")
settle, span = 4.5, 4.0  # wall seconds: from before the deck's tap to within the first turn's second

def run(b):
    frames, presents = os.path.join(work, "frames.txt"), os.path.join(work, "presents.txt")
    env = dict(os.environ, ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"), BOOKPAL_RENDERER=path,
               BOOKPAL_FRAME_TIMES=frames, BOOKPAL_PRESENT_TIMES=presents)
    cmd = [os.path.join(b, "app", "bookpal"), "--window", "1280x800", "--script",
           os.path.join(here, "flashcards_play.txt"), "--live"]
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    time.sleep(settle)
    t0, c0, m0 = time.monotonic(), live_runs.cpu(p.pid), live_runs.cpu(p.pid, p.pid)
    time.sleep(span)
    t1, c1, m1 = time.monotonic(), live_runs.cpu(p.pid), live_runs.cpu(p.pid, p.pid)
    p.wait()  # the script ends the run; the frame times are written out as it ends
    deck, turn = live_runs.card_frames(frames)
    with open(presents) as f:
        shown = sum(1 for line in f if t0 <= float(line) < t1)
    nan = float("nan")
    return {"cpu": 100.0 * (c1 - c0) / (t1 - t0), "main": 100.0 * (m1 - m0) / (t1 - t0), "presents": shown / (t1 - t0),
            "deck longest": max(deck, default=nan), "deck median": statistics.median(deck) if deck else nan,
            "turn longest": max(turn, default=nan), "turn median": statistics.median(turn) if turn else nan}

got = {b: [] for b in builds}
for i in range(rounds):
    for b in builds:
        got[b].append(run(b))
        print(f"round {i + 1} {b}: " + ", ".join(f"{k} {v:.1f}" for k, v in got[b][-1].items()), file=sys.stderr)
for b in builds:
    m = {k: statistics.median(r[k] for r in got[b]) for k in got[b][0]}
    print(f"{b} ({path}): CPU {m['cpu']:.1f} % of a core (main thread {m['main']:.1f} %), {m['presents']:.1f} presents/s; "
          f"frames ms: deck opening "
          f"longest {m['deck longest']:.1f}, median {m['deck median']:.2f}; first turn longest {m['turn longest']:.1f}, "
          f"median {m['turn median']:.2f} (medians of {rounds} rounds)")
