#!/usr/bin/env python3
"""The first frame of a lesson with and without the page's request for its text tracks, against a
running reference back-end on loopback: RUNS taps of each in one process, interleaved (A B B A)
after a first tap that loads the engine and counts for neither, on the lesson with two tracks.
The request runs beside the renditions' one, so the two medians should be the same within the
noise.

Usage: bench/text_tracks.py BUILD_DIR BACKEND_DATA_DIR [RUNS]
       (needs a display and a sound server: scripts/headless.sh; RUNS 15 by default)
"""
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import playback  # noqa: E402  (its timing and sound set-up)


def main():
    build = os.path.abspath(sys.argv[1])
    data = os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with playback.probe_home(data, "quorvel-tracks-bench-") as env:
        probe = os.path.join(build, "bench", "playback_probe")
        _, _, out = playback.timed([probe, "tracks", playback.LESSON, str(runs)], env)
    figures = {kind: [float(v) for v in re.findall(kind + r"-ms ([\d.]+)", out)]
               for kind in ("with", "without")}
    print("lesson tap -> first video frame, %d taps of each, interleaved:" % runs)
    for kind, label in (("with", "with the text tracks' request"),
                        ("without", "without it")):
        values = sorted(figures[kind])
        print("  %-30s median %.0f ms, p90 %.0f ms (%s)"
              % (label, statistics.median(values), playback.percentile(values, 0.9),
                 ", ".join("%.0f" % v for v in figures[kind])))
    print("  difference of the medians: %+.0f ms"
          % (statistics.median(figures["with"]) - statistics.median(figures["without"])))


if __name__ == "__main__":
    main()
