#!/usr/bin/env python3
"""Cold start to first frame and peak memory of Quorvel, beside a Qt Quick Material window
built by this bench that draws the program's logo, as the splash does, all measured in the
same session (median of several runs). The same window empty is measured too, for scale.

Without SETTINGS the program starts with no settings file, so it checks for no update and
opens no connection; with the settings of a running back-end (its client.ini) the start
includes the update check over HTTPS, as a student's start does.

Usage: bench/startup.py BUILD_DIR [RUNS] [SETTINGS]   (needs a display, e.g. under xvfb-run)
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = re.compile(r"first frame at monotonic ns (\d+)")


def measure(command, env):
    """Launches the command, returns (ms to first frame, peak RSS in MB)."""
    with tempfile.NamedTemporaryFile(mode="r", suffix=".time") as usage:
        started = time.monotonic_ns()
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", usage.name] + command,
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   text=True)
        first_frame = None
        for line in process.stderr:
            match = FIRST_FRAME.search(line)
            if match:
                first_frame = int(match.group(1))
                # Let the scene settle so the peak covers a drawn window, then close it.
                time.sleep(1.0)
                break
        subprocess.run(["pkill", "-TERM", "-P", str(process.pid)], check=False)
        process.wait(timeout=30)
        peak_kb = int(usage.read().strip().splitlines()[-1])
    if first_frame is None:
        raise RuntimeError("no first frame reported by " + command[0])
    return (first_frame - started) / 1e6, peak_kb / 1024


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    home = tempfile.mkdtemp(prefix="quorvel-bench-")
    if len(sys.argv) > 3:
        os.makedirs(home + "/config/Quorvel")
        shutil.copyfile(sys.argv[3], home + "/config/Quorvel/quorvel.ini")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
               XDG_CACHE_HOME=home + "/cache",
               QT_LOGGING_RULES="quorvel.startup.info=true;quorvel.startup.debug=false")
    programs = {"quorvel": [build + "/quorvel"],
                "reference": [build + "/bench/reference_window"],
                "picture": [build + "/bench/reference_window", "--picture"]}
    results = {name: [] for name in programs}
    for _ in range(runs):
        for name, command in programs.items():
            results[name].append(measure(command, env))
    shutil.rmtree(home, ignore_errors=True)

    def median(name, index):
        return statistics.median(run[index] for run in results[name])

    # Runs side by side share the minute's load, so each run's ratio is taken on its own.
    def ratio(index):
        return statistics.median(q[index] / p[index]
                                 for q, p in zip(results["quorvel"], results["picture"]))

    frame_q, frame_p, frame_r = median("quorvel", 0), median("picture", 0), median("reference", 0)
    mem_q, mem_p, mem_r = median("quorvel", 1), median("picture", 1), median("reference", 1)
    # The splash draws the logo, so the window drawing it is what the start is judged against.
    print(f"median of {runs} runs (ratios: median of the runs' ratios)")
    print(f"first frame: quorvel {frame_q:7.1f} ms   logo window {frame_p:7.1f} ms   "
          f"ratio {ratio(0):.2f} (target <= 1.10)")
    print(f"peak memory: quorvel {mem_q:7.1f} MB   logo window {mem_p:7.1f} MB   "
          f"ratio {ratio(1):.2f} (target <= 1.03)")
    # Software rendering pays for the first picture it draws (shader compilation, textures):
    # the empty window shows how much of the cost that alone is.
    print(f"for scale, the empty window: {frame_r:7.1f} ms, {mem_r:7.1f} MB "
          f"(quorvel's ratios {frame_q / frame_r:.2f}, {mem_q / mem_r:.2f})")

if __name__ == "__main__":
    main()
