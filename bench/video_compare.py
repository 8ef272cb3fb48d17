#!/usr/bin/env python3
"""CPU and presents per second while a 640x400 video plays: bookpal's video screen (the story video
of unit 3 opened and played by bench/video_play.txt, in the real 1280x800 window) against
bench/plain_player.cpp playing the same file in the same window, whole processes in interleaved
rounds (bookpal, plain, bookpal, plain, ...). Each side is measured over the same span of playing:
CPU as utime+stime of the process over wall time, presents from the times each one writes to
$BOOKPAL_PRESENT_TIMES. The demo video is 8 s, so the story video of a copied content folder is
replaced by a 32 s one (the same video four times over, encoded as the demo videos are).
Prints each side's medians and the median of the per-round ratios.
Needs a display:  xvfb-run -a -s "-screen 0 1280x800x24" bench/video_compare.py [BUILD] [ROUNDS] [SPAN]
More builds (say main's and this one's): bench/video_compare.py BUILD ROUNDS SPAN BASE_BUILD..., each a side of its own.
With --with-sound, the plain player also runs playing the file's sound through OpenAL (plain_player --sound) as
one more side, and each bookpal side's ratio to it is printed as a second figure."""
import os, shutil, statistics, sys, tempfile

import live_runs

here = os.path.dirname(os.path.abspath(__file__))
args = [a for a in sys.argv[1:] if a != "--with-sound"]
with_sound = len(args) < len(sys.argv) - 1
build = args[0] if len(args) > 0 else "build"
rounds = int(args[1]) if len(args) > 1 else 10
span = float(args[2]) if len(args) > 2 else 12.0
others = args[3:]

work = tempfile.mkdtemp(prefix="video_compare.")
content = os.path.join(work, "content")
shutil.copytree(os.path.join(here, "..", "content"), content)
long = os.path.join(content, live_runs.STORY_VIDEO)
live_runs.make_long_story(os.path.join(here, "..", "content"), content)
env = dict(os.environ, ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))

# Starts `cmd`, measures `span` seconds from `settle` seconds after the start, then ends it.
def measure(cmd, settle):
    c, n, _ = live_runs.measure(cmd, env, settle, span, os.path.join(work, "presents.txt"))
    return c, n

def app(b):
    return ([os.path.join(b, "app", "bookpal"), "--content", content, "--window", "1280x800",
             "--script", os.path.join(here, "video_play.txt"), "--live"], 9.0)

plain = [os.path.join(build, "bench", "plain_player"), long, str(span + 4)]
sides = {"bookpal": app(build), "plain": (plain, 2.0)}
if with_sound:
    sides["plain+sound"] = (plain + ["--sound"], 2.0)
for other in others:
    sides["bookpal(" + other + ")"] = app(other)
got = {k: [] for k in sides}
for i in range(rounds):
    for k, (cmd, settle) in sides.items():
        got[k].append(measure(cmd, settle))
        print(f"round {i + 1} {k}: {got[k][-1][0]:.2f} % of a core, {got[k][-1][1]:.1f} presents/s", file=sys.stderr)
def ratio(r, base):
    return statistics.median(a[0] / b[0] for a, b in zip(r, got[base]))
for k, r in got.items():
    print(f"{k}: median {statistics.median(c for c, _ in r):.2f} % of a core, "
          f"{statistics.median(p for _, p in r):.1f} presents/s; CPU {ratio(r, 'plain'):.2f}x the plain player "
          f"(median of {rounds} rounds, {span:.0f} s each)")
if with_sound:
    for k, r in got.items():
        if k.startswith("bookpal"):
            print(f"second figure, {k}: CPU {ratio(r, 'plain+sound'):.2f}x the plain player playing the same sound")
shutil.rmtree(work)
