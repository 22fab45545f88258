#!/usr/bin/env python3
"""The seek bar's pictures against a running reference back-end on loopback, the lesson playing
its 720p rendition and the pictures made from the 360p one:

- the time from the pointer stopping on the bar to the first frame showing the picture of that
  moment: the first picture of a lesson (its decoder starting), a moment not seen yet with the
  decoder running (streamed), and a moment seen before (cached); median and p95 of each;
- over 20 s of 720p playback with the mouse sweeping along the seek bar, the CPU time of the
  whole program and the pictures the playing engine drew (the clip has 25 a second, so 500 is
  none dropped), with the pictures and without (the bar and its time label alone), in ROUNDS
  interleaved rounds; the preview's cost is the median of the rounds' CPU ratios.

Usage: bench/seek_preview.py BUILD_DIR BACKEND_DATA_DIR [STOPS] [ROUNDS]
       (needs a display and a sound server: scripts/headless.sh; STOPS 20, ROUNDS 3 by default)
"""
import configparser
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playback  # noqa: E402  (its players, timing and sound set-up)


def summary(values):
    values = sorted(values)
    return "median %.0f ms, p95 %.0f ms of %d (%s)" % (
        statistics.median(values), playback.percentile(values, 0.95), len(values),
        ", ".join("%.0f" % v for v in values))


def main():
    build = os.path.abspath(sys.argv[1])
    data = os.path.abspath(sys.argv[2])
    stops = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    client = configparser.ConfigParser()
    client.optionxform = str
    client.read(os.path.join(data, "client.ini"))
    origin = client["General"]["backendOrigin"]
    media = origin + "/media/clip-720.mp4"
    small = origin + "/media/clip-360.mp4"

    if playback.pactl("info") is None:
        sys.exit("no PulseAudio server answers; run the bench under scripts/headless.sh")
    with playback.probe_home(data, "quorvel-preview-bench-") as env:
        probe = os.path.join(build, "bench", "playback_probe")

        _, _, out = playback.timed([probe, "preview", media, small, str(stops)], env)
        times = {kind: [float(v) for v in re.findall(kind + r"-ms ([\d.]+)", out)]
                 for kind in ("first", "streamed", "cached")}

        views = ["sweep", "sweep-preview"]
        figures = {view: [] for view in views}
        for round_ in range(rounds):
            for view in views[round_ % 2:] + views[:round_ % 2]:
                during, _, peak, out = playback.played(
                    [probe, "play", media, playback.LENGTH, view, small], env)
                pictures = re.search(r"engine-pictures (\d+) played-s ([\d.]+)", out)
                previews = re.search(r"previews (\d+)", out)
                figures[view].append((during, peak, int(pictures.group(1)),
                                      float(pictures.group(2)), int(previews.group(1))))

    print("pointer stopping on the seek bar -> a frame showing the moment's picture:")
    for kind, label in (("first", "first of a lesson (decoder starting)"),
                        ("streamed", "a moment not seen yet"), ("cached", "a moment seen before")):
        if times[kind]:
            print("  %-38s %s" % (label, summary(times[kind])))
    print("%d s of 720p, the mouse sweeping along the seek bar, %d rounds (A/B interleaved):"
          % (playback.SECONDS, rounds))
    for view, label in (("sweep", "without pictures"), ("sweep-preview", "with pictures")):
        rows = figures[view]
        line = "  %-17s CPU %5.1f s (rounds %s)  peak %4.0f MB  engine pictures %s" % (
            label, statistics.median(r[0] for r in rows), ", ".join("%.1f" % r[0] for r in rows),
            statistics.median(r[1] for r in rows),
            ", ".join("%d in %.1f s" % (r[2], r[3]) for r in rows))
        if view == "sweep-preview":
            line += "  pictures made %s" % ", ".join(str(r[4]) for r in rows)
        print(line)
    ratios = [b[0] / a[0] for a, b in zip(figures["sweep"], figures["sweep-preview"])]
    print("  the pictures' cost: %.2f x the CPU without them (rounds %s)"
          % (statistics.median(ratios), ", ".join("%.2f" % r for r in ratios)))


if __name__ == "__main__":
    main()
