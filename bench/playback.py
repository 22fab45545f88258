#!/usr/bin/env python3
"""Playback figures of Quorvel against a running reference back-end on loopback, beside the bare
mpv player playing the same file in a window of the same size in the same session:

- lesson tap -> first video frame: the lesson page made, its Vimeo link resolved, the lowest
  rendition opened and its first frame shown (median of RUNS);
- quality switch at 1:23.5 -> playing the 720p rendition at the restored position;
- CPU time and peak memory over 20 s of 720p playback, Quorvel's player against
  `mpv --no-config` (software OpenGL, no audio output).

Usage: bench/playback.py BUILD_DIR BACKEND_DATA_DIR [RUNS]   (needs a display: scripts/headless.sh)
"""
import configparser
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

LESSON = "https://vimeo.com/824000101"
SECONDS = 20
SIZE = "1280x720"


def timed(command, env):
    """Runs the command; returns (CPU seconds, peak RSS in MB, stdout)."""
    with tempfile.NamedTemporaryFile(mode="r", suffix=".time") as usage:
        result = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", usage.name] + command,
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True, timeout=300, check=True)
        user, system, peak_kb = usage.read().strip().splitlines()[-1].split()
    return float(user) + float(system), int(peak_kb) / 1024, result.stdout


def main():
    build = os.path.abspath(sys.argv[1])
    data = os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    client = configparser.ConfigParser()
    client.optionxform = str
    client.read(os.path.join(data, "client.ini"))
    origin = client["General"]["backendOrigin"]
    ca_file = os.path.join(data, "tls", "ca.pem")
    media = origin + "/media/clip-720.mp4"

    home = tempfile.mkdtemp(prefix="quorvel-playback-bench-")
    try:
        os.makedirs(os.path.join(home, "config", "Quorvel"))
        shutil.copy(os.path.join(data, "client.ini"),
                    os.path.join(home, "config", "Quorvel", "quorvel.ini"))
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_DATA_HOME=os.path.join(home, "data"), QT_QUICK_CONTROLS_STYLE="Material")
        probe = os.path.join(build, "bench", "playback_probe")

        _, _, out = timed([probe, "lesson", LESSON, str(runs)], env)
        first = [float(v) for v in re.findall(r"first-frame-ms ([\d.]+)", out)]
        switch = [float(v) for v in re.findall(r"switch-ms ([\d.]+)", out)]
        ours_cpu, ours_peak, _ = timed([probe, "play", media, str(SECONDS)], env)
        mpv_cpu, mpv_peak, _ = timed(
            ["mpv", "--no-config", "--vo=gpu", "--gpu-sw=yes", "--ao=null",
             "--length=%d" % SECONDS, "--geometry=" + SIZE, "--tls-verify=yes",
             "--tls-ca-file=" + ca_file, media], env)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    print("lesson tap -> first video frame: median %.0f ms of %d runs (%s)"
          % (statistics.median(first), len(first), ", ".join("%.0f" % v for v in first)))
    print("quality switch at 1:23.5 -> playing at the restored position: %.0f ms" % switch[0])
    print("%d s of 720p in a %s window:" % (SECONDS, SIZE))
    print("  Quorvel   CPU %.1f s  peak %.0f MB" % (ours_cpu, ours_peak))
    print("  bare mpv  CPU %.1f s  peak %.0f MB" % (mpv_cpu, mpv_peak))
    print("  ratio     CPU %.2f    peak %.2f" % (ours_cpu / mpv_cpu, ours_peak / mpv_peak))


if __name__ == "__main__":
    main()
