#!/usr/bin/env python3
"""The scenes that move all the time, played live in the real 1280x800 window on SDL's software
renderer, against a plain SDL loop presenting the same triangles at 60 Hz (bench/plain_scene.cpp:
one frame of the same scene drawn whole with SDL_RenderGeometry every frame), whole processes in
interleaved rounds (bookpal, plain, bookpal, plain, ... for each scene in turn).
  - block stack, rhythm, showcase: bench/<scene>_play.txt through --live; over a span of the game in
    play, CPU as utime+stime of the process over wall time, presents per second and the 99th
    percentile of the intervals between presents, from the times written to $BOOKPAL_PRESENT_TIMES.
  - flash cards: bench/flashcards_play.txt; the longest frame (the window's step and drawing, from
    $BOOKPAL_FRAME_TIMES) from the menu's tap until the card's flip button (the deck opening), and
    in the second after that tap (the first turn).
Prints each side's medians over the rounds.
Needs a display:  xvfb-run -a -s "-screen 0 1280x800x24" bench/scene_compare.py [--only cards|scenes] [BUILD] [ROUNDS] [BASE_BUILD...]
More builds (say main's and this one's) are sides of their own; the plain loop is built with BUILD.
--only cards measures the flash cards alone, --only scenes the other three alone."""
import os, statistics, subprocess, sys, tempfile

import live_runs

here = os.path.dirname(os.path.abspath(__file__))
args = sys.argv[1:]
only = ""
if len(args) > 1 and args[0] == "--only":
    only, args = args[1], args[2:]
build = args[0] if len(args) > 0 else "build"
rounds = int(args[1]) if len(args) > 1 else 10
others = args[2:]
work = tempfile.mkdtemp(prefix="scene_compare.")
env = dict(os.environ, ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))
# Each scene: its script, and the span of wall time in play: from `settle` s after the start, `span` s.
scenes = {"block stack": ("blockstack_play.txt", 8.5, 31.0), "rhythm": ("rhythm_play.txt", 7.5, 24.0),
          "showcase": ("showcase_play.txt", 1.5, 17.0)}
if only == "cards":
    scenes = {}
plain_span = 12.0

# Starts `cmd`, measures `span` seconds from `settle` seconds after the start, then lets it end.
def measure(cmd, settle, span):
    return live_runs.measure(cmd, env, settle, span, os.path.join(work, "presents.txt"))

def bookpal(b, script):
    return [os.path.join(b, "app", "bookpal"), "--window", "1280x800", "--script", os.path.join(here, script), "--live"]

def cards(b):
    frames = os.path.join(work, "frames.txt")
    subprocess.run(bookpal(b, "flashcards_play.txt"), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(env, BOOKPAL_FRAME_TIMES=frames), check=False)
    deck, turn = live_runs.card_frames(frames)
    return max(deck, default=float("nan")), max(turn, default=float("nan"))

builds = {"bookpal": build}
for o in others:
    builds["bookpal(" + o + ")"] = o
got = {}
for i in range(rounds):
    for scene, (script, settle, span) in scenes.items():
        for name, b in builds.items():
            got.setdefault((scene, name), []).append(measure(bookpal(b, script), settle, span))
        plain = [os.path.join(build, "bench", "plain_scene"), os.path.join(here, script), str(plain_span + 6)]
        got.setdefault((scene, "plain"), []).append(measure(plain, 4.0, plain_span))
        for name in list(builds) + ["plain"]:
            c, r, q = got[(scene, name)][-1]
            print(f"round {i + 1} {scene} {name}: {c:.1f} % of a core, {r:.1f} presents/s, p99 {q:.1f} ms", file=sys.stderr)
    for name, b in builds.items():
        if only == "scenes":
            break
        got.setdefault(("cards", name), []).append(cards(b))
        d, t = got[("cards", name)][-1]
        print(f"round {i + 1} flash cards {name}: deck opening {d:.1f} ms, first turn {t:.1f} ms", file=sys.stderr)
med = statistics.median
for scene in scenes:
    for name in list(builds) + ["plain"]:
        r = got[(scene, name)]
        print(f"{scene}, {name}: median {med(c for c, _, _ in r):.1f} % of a core, {med(x for _, x, _ in r):.1f} presents/s, "
              f"p99 interval {med(q for _, _, q in r):.1f} ms (median of {rounds} rounds)")
for name in builds if only != "scenes" else []:
    r = got[("cards", name)]
    print(f"flash cards, {name}: longest frame of the deck opening median {med(d for d, _ in r):.1f} ms "
          f"(worst round {max(d for d, _ in r):.1f}), of the first turn median {med(t for _, t in r):.1f} ms "
          f"(worst round {max(t for _, t in r):.1f})")
