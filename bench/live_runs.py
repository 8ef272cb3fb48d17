"""What the live window benches share: a process's CPU, the present intervals it writes to
$BOOKPAL_PRESENT_TIMES, one measured span of a live run, and the 32 s story video they play
(the demo's 8 s one is too short for a span)."""
import os, subprocess, time

_tick = os.sysconf("SC_CLK_TCK")
STORY_VIDEO = os.path.join("media", "video", "book4", "story", "story3.mp4")

# The flash-card script's taps (bench/flashcards_play.txt), in engine time: the deck opens, then
# the first card turns.
DECK_TAP, TURN_TAP = 4.85, 7.38

def cpu(pid, thread=None):
    """CPU seconds (user + system) the process (or its thread `thread`) has used so far."""
    with open(f"/proc/{pid}/task/{thread}/stat" if thread else f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / _tick

def p99_ms(times):
    """The 99th percentile of the intervals between present times, in ms (nan for fewer than two)."""
    d = sorted(b - a for a, b in zip(times, times[1:]))
    return 1000.0 * d[min(len(d) - 1, int(0.99 * len(d)))] if d else float("nan")

def card_frames(frames):
    """The frames of a flash-card run, from the file $BOOKPAL_FRAME_TIMES named: the step and drawing
    times (ms) of the deck opening (the deck's tap until the turn's) and of the first turn (the
    second after its tap)."""
    with open(frames) as f:
        rows = [(float(t), float(ms)) for t, ms, _ in (line.split() for line in f)]
    return ([ms for t, ms in rows if DECK_TAP <= t < TURN_TAP],
            [ms for t, ms in rows if TURN_TAP <= t < TURN_TAP + 1.0])

def measure(cmd, env, settle, span, times):
    """Starts `cmd`, measures `span` seconds from `settle` seconds after the start, then ends it.
    Returns (% of a core, presents per second, p99 present interval in ms); `times` is the file the
    process writes its presents to."""
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         env=dict(env, BOOKPAL_PRESENT_TIMES=times))
    time.sleep(settle)
    t0, c0 = time.monotonic(), cpu(p.pid)
    time.sleep(span)
    t1, c1 = time.monotonic(), cpu(p.pid)
    p.terminate()
    p.wait()
    with open(times) as f:
        shown = [float(line) for line in f if t0 <= float(line) < t1]
    return 100.0 * (c1 - c0) / (t1 - t0), len(shown) / (t1 - t0), p99_ms(shown)

def make_long_story(source_content, content):
    """Replaces the story video of the copied `content` by a 32 s one: the demo's video four times
    over, encoded as the demo videos are."""
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-stream_loop", "3",
                    "-i", os.path.join(source_content, STORY_VIDEO),
                    "-c:v", "libx264", "-preset", "veryfast", "-threads", "1", "-crf", "35", "-maxrate", "150k",
                    "-bufsize", "300k", "-g", "30", "-keyint_min", "30", "-sc_threshold", "0", "-pix_fmt", "yuv420p",
                    "-c:a", "aac", "-b:a", "24k", "-ac", "1", os.path.join(content, STORY_VIDEO)], check=True)
