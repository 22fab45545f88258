#!/usr/bin/env python3
"""Playback figures of Quorvel against a running reference back-end on loopback, beside the bare
mpv player playing the same file in a window of the same size in the same session:

- lesson tap -> first video frame: the lesson page made, its Vimeo link resolved, the lowest
  rendition opened and its first frame shown (median of RUNS in one process);
- the same for the first lesson of a process, in max(RUNS, 9) processes: median and p90 after
  the engine was readied in the background as the settled home layout does, and, for scale,
  with nothing readied (the engine loaded by the tap);
- quality switch at 1:23.5 -> playing the 720p rendition at the restored position;
- CPU time over 20 s of 720p playback (from 3 s after the start, so that start-up is not in it)
  and peak memory, Quorvel's player against `mpv --no-config` (software OpenGL), both playing
  their sound into the session's PulseAudio null sink: the picture alone, and the lesson's whole player view with its controls hidden and
  with the mouse moving over them (shown), with the frames each window showed (the clip has 25
  a second); and, for scale, the CPU time of the whole run, start-up included;
- once, the CPU time of the same 20 s with the lesson paused and the mouse moving along the seek
  bar, where the window draws at its own rate while the picture stays the same.

The CPU figures come in ROUNDS: each round plays bare mpv and the three views one after the
other, in an order that turns by one place every round, and each view's ratio is taken against
the bare mpv of its own round. On a shared machine the same player's CPU drifts by a fifth from
one minute to the next, so a single bare-mpv figure set beside players measured minutes later
says more about the minute than about the player; the median of the rounds' ratios does not.

Usage: bench/playback.py BUILD_DIR BACKEND_DATA_DIR [RUNS] [ROUNDS]
       (needs a display and a sound server: scripts/headless.sh; RUNS 5 and ROUNDS 3 by default)
"""
import configparser
import contextlib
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
# Each player plays this long, and is measured over the SECONDS after the warm-up.
LENGTH = str(WARM_UP + SECONDS + 1)
SIZE = "1280x720"
VIEWS = {"picture": "picture alone", "hidden": "controls hidden", "shown": "controls shown"}
# scripts/headless.sh's only output. Every player plays into it through PulseAudio: the engine
# would try PipeWire first, so PipeWire is pointed nowhere.
SINK = "quorvel_headless"
SOUND_ENV = {"PULSE_SINK": SINK, "PIPEWIRE_REMOTE": "quorvel-playback-bench-none"}


@contextlib.contextmanager
def probe_home(data, prefix):
    """The probe's environment: a home of its own holding the back-end's client settings, so a
    run reads nothing of the user's and leaves nothing behind."""
    home = tempfile.mkdtemp(prefix=prefix)
    try:
        os.makedirs(os.path.join(home, "config", "Quorvel"))
        shutil.copy(os.path.join(data, "client.ini"),
                    os.path.join(home, "config", "Quorvel", "quorvel.ini"))
        yield dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_DATA_HOME=os.path.join(home, "data"), QT_QUICK_CONTROLS_STYLE="Material",
                   **SOUND_ENV)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def pactl(*arguments):
    """pactl's output, or None when no sound server answers."""
    try:
        result = subprocess.run(["pactl"] + list(arguments), stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, timeout=10)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return result.stdout if result.returncode == 0 else None


def playing_streams():
    """The number of streams playing into the sink now."""
    sinks = pactl("list", "short", "sinks") or ""
    index = next((line.split()[0] for line in sinks.splitlines() if line.split()[1:2] == [SINK]),
                 None)
    inputs = pactl("list", "short", "sink-inputs") or ""
    return sum(1 for line in inputs.splitlines() if line.split()[1:2] == [index])


def percentile(values, share):
    """The value under which `share` of the sorted values lie (nearest rank)."""
    return values[max(0, min(len(values) - 1, int(-(-share * len(values) // 1)) - 1))]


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


def played(command, env, sounding=True):
    """Runs a player that plays for WARM_UP + SECONDS + 1 s; returns (CPU seconds over the
    SECONDS after the warm-up, CPU seconds of the whole run, peak RSS in MB, stdout). With
    `sounding`, the player must be playing into the sink once warmed up."""
    # Output goes to a file: a pipe nobody reads while the player plays could fill and stall it.
    with tempfile.TemporaryFile(mode="w+") as out:
        player = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.DEVNULL)
        time.sleep(WARM_UP)
        if sounding and playing_streams() != 1:
            player.kill()
            player.wait()
            sys.exit("%s plays no sound into %s" % (command[0], SINK))
        before = cpu_seconds(player.pid)
        time.sleep(SECONDS)
        during = cpu_seconds(player.pid) - before
        _, status, usage = os.wait4(player.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit("%s failed (%s)" % (command[0], os.waitstatus_to_exitcode(status)))
        out.seek(0)
        return during, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, out.read()


def play_all(probe, media, ca_file, env, rounds):
    """Plays every player ROUNDS times, interleaved; returns {player: [(CPU seconds during,
    CPU seconds of the whole run, peak MB, frames or None) per round]}."""
    commands = {
        "mpv": ["mpv", "--no-config", "--vo=gpu", "--gpu-sw=yes", "--ao=pulse",
                "--length=" + LENGTH, "--geometry=" + SIZE, "--tls-verify=yes",
                "--tls-ca-file=" + ca_file, media]}
    for view in VIEWS:
        commands[view] = [probe, "play", media, LENGTH, view]
    players = list(commands)
    figures = {player: [] for player in players}
    for round_ in range(rounds):
        turn = round_ % len(players)
        for player in players[turn:] + players[:turn]:
            during, whole, peak, out = played(commands[player], env)
            frames = re.search(r"frames (\d+)", out)
            figures[player].append((during, whole, peak, int(frames.group(1)) if frames else None))
    return figures


def main():
    build = os.path.abspath(sys.argv[1])
    data = os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    client = configparser.ConfigParser()
    client.optionxform = str
    client.read(os.path.join(data, "client.ini"))
    origin = client["General"]["backendOrigin"]
    ca_file = os.path.join(data, "tls", "ca.pem")
    media = origin + "/media/clip-720.mp4"

    if pactl("info") is None:
        sys.exit("no PulseAudio server answers; run the bench under scripts/headless.sh")
    with probe_home(data, "quorvel-playback-bench-") as env:
        probe = os.path.join(build, "bench", "playback_probe")

        _, _, out = timed([probe, "lesson", LESSON, str(runs)], env)
        first = [float(v) for v in re.findall(r"first-frame-ms ([\d.]+)", out)]
        switch = [float(v) for v in re.findall(r"switch-ms ([\d.]+)", out)]
        # One lesson a process, readied and cold in turn so that both see the same minutes.
        first_of_process = {"settled": [], "cold": []}
        for _ in range(max(runs, 9)):
            for kind, extra in (("settled", ["settled"]), ("cold", [])):
                _, _, out = timed([probe, "lesson", LESSON, "1"] + extra, env)
                first_of_process[kind] += [float(v) for v in
                                           re.findall(r"first-frame-ms ([\d.]+)", out)]
        figures = play_all(probe, media, ca_file, env, rounds)
        paused, _, _, out = played([probe, "play", media, LENGTH, "paused"], env, sounding=False)
        paused_frames = int(re.search(r"frames (\d+)", out).group(1))

    print("lesson tap -> first video frame: median %.0f ms of %d runs (%s)"
          % (statistics.median(first), len(first), ", ".join("%.0f" % v for v in first)))
    for kind, label in (("settled", "engine readied by the settled home"),
                        ("cold", "nothing readied, for scale")):
        values = sorted(first_of_process[kind])
        print("first lesson of a process (%s): median %.0f ms, p90 %.0f ms of %d processes "
              "(target <= 400 ms, p90 <= 450 ms; %s)"
              % (label, statistics.median(values), percentile(values, 0.9), len(values),
                 ", ".join("%.0f" % v for v in values)))
    print("quality switch at 1:23.5 -> playing at the restored position: %.0f ms" % switch[0])
    print("%d s of 720p in a %s window, %d rounds (CPU over those seconds, median of the rounds;"
          " the whole run's for scale; each round's ratio to that round's bare mpv):"
          % (SECONDS, SIZE, rounds))
    mpv = figures["mpv"]
    for player, label in [("mpv", "bare mpv")] + [(v, "Quorvel, " + l) for v, l in VIEWS.items()]:
        during = [f[0] for f in figures[player]]
        peak = [f[2] for f in figures[player]]
        line = "  %-25s CPU %5.1f s" % (label, statistics.median(during))
        if player != "mpv":
            cpu_ratios = [d / m[0] for d, m in zip(during, mpv)]
            peak_ratios = [p / m[2] for p, m in zip(peak, mpv)]
            line += " (%.2f x; rounds %s)  peak %4.0f MB (%.2f x)" % (
                statistics.median(cpu_ratios), ", ".join("%.2f" % r for r in cpu_ratios),
                statistics.median(peak), statistics.median(peak_ratios))
        else:
            line += " (rounds %s)  peak %4.0f MB" % (", ".join("%.1f" % d for d in during),
                                                      statistics.median(peak))
        line += "  whole run %5.1f s" % statistics.median(f[1] for f in figures[player])
        if player != "mpv":
            line += "  %d frames" % statistics.median(f[3] for f in figures[player])
        print(line)
    print("  Quorvel, lesson paused, mouse moving along the seek bar: CPU %.1f s (%.2f x bare mpv"
          " playing)  %d frames" % (paused, paused / statistics.median(f[0] for f in mpv),
                                    paused_frames))


if __name__ == "__main__":
    main()
