#!/usr/bin/env python3
"""Playback figures of Quorvel against a running reference back-end on loopback, beside the bare
mpv player playing the same file in a window of the same size in the same session:

- lesson tap -> first video frame: the lesson page made, its Vimeo link resolved, the lowest
  rendition opened and its first frame shown (median of RUNS);
- quality switch at 1:23.5 -> playing the 720p rendition at the restored position;
- CPU time over 20 s of 720p playback (from 3 s after the start, so that start-up is not in it)
  and peak memory, Quorvel's player against `mpv --no-config` (software OpenGL, no audio
  output): the picture alone, and the lesson's whole player view with its controls hidden and
  with the mouse moving over them (shown), with the frames each window showed (the clip has 25
  a second); and, for scale, the CPU time of the whole run, start-up included.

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
import time

LESSON = "https://vimeo.com/824000101"
SECONDS = 20
WARM_UP = 3
SIZE = "1280x720"
VIEWS = {"picture": "picture alone", "hidden": "controls hidden", "shown": "controls shown"}


def timed(command, env):
    """Runs the command; returns (CPU seconds, peak RSS in MB, stdout)."""
    with tempfile.NamedTemporaryFile(mode="r", suffix=".time") as usage:
        result = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", usage.name] + command,
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True, timeout=300, check=True)
        user, system, peak_kb = usage.read().strip().splitlines()[-1].split()
    return float(user) + float(system), int(peak_kb) / 1024, result.stdout


def cpu_seconds(pid):
    """CPU time of the process so far, every thread."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def played(command, env):
    """Runs a player that plays for WARM_UP + SECONDS + 1 s; returns (CPU seconds over the
    SECONDS after the warm-up, CPU seconds of the whole run, peak RSS in MB, stdout)."""
    # Output goes to a file: a pipe nobody reads while the player plays could fill and stall it.
    with tempfile.TemporaryFile(mode="w+") as out:
        player = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.DEVNULL)
        time.sleep(WARM_UP)
        before = cpu_seconds(player.pid)
        time.sleep(SECONDS)
        during = cpu_seconds(player.pid) - before
        _, status, usage = os.wait4(player.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit("%s failed (%s)" % (command[0], os.waitstatus_to_exitcode(status)))
        out.seek(0)
        return during, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, out.read()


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
        length = str(WARM_UP + SECONDS + 1)
        ours = {}
        for view in VIEWS:
            during, whole, peak, out = played([probe, "play", media, length, view], env)
            ours[view] = (during, whole, peak, int(re.search(r"frames (\d+)", out).group(1)))
        mpv = played(["mpv", "--no-config", "--vo=gpu", "--gpu-sw=yes", "--ao=null",
                      "--length=" + length, "--geometry=" + SIZE, "--tls-verify=yes",
                      "--tls-ca-file=" + ca_file, media], env)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    print("lesson tap -> first video frame: median %.0f ms of %d runs (%s)"
          % (statistics.median(first), len(first), ", ".join("%.0f" % v for v in first)))
    print("quality switch at 1:23.5 -> playing at the restored position: %.0f ms" % switch[0])
    print("%d s of 720p in a %s window (CPU over those seconds; the whole run's for scale):"
          % (SECONDS, SIZE))
    mpv_during, mpv_whole, mpv_peak, _ = mpv
    print("  bare mpv                  CPU %5.1f s           peak %4.0f MB            whole run %5.1f s"
          % (mpv_during, mpv_peak, mpv_whole))
    for view, label in VIEWS.items():
        during, whole, peak, frames = ours[view]
        print("  Quorvel, %-16s CPU %5.1f s (%.2f x)  peak %4.0f MB (%.2f x)  whole run %5.1f s"
              "  %d frames" % (label, during, during / mpv_during, peak, peak / mpv_peak, whole,
                               frames))

if __name__ == "__main__":
    main()
