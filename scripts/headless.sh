#!/usr/bin/env bash
# Runs a command the way CI does: inside a private D-Bus session with an unlocked
# gnome-keyring (the secret store) and a sound server of its own, then under Xvfb with a
# small window manager.
# The session bus and the keyring must exist before the X server: with a display but no
# unlocked keyring, a secret-store call would wait on a prompt forever.
# The sound server (PulseAudio) lives in the session's private runtime folder, so parallel
# runs never share one, and its only output is a null sink, "quorvel_headless": lessons play
# with sound that nobody hears, and a test can record a sink's monitor.
#   scripts/headless.sh COMMAND [ARGS...]
set -euo pipefail
if [ "${QUORVEL_HEADLESS_INNER:-}" = "1" ]; then
  export XDG_DATA_HOME="$QUORVEL_HEADLESS_DIR/data"
  mkdir -p "$XDG_DATA_HOME"
  eval "$(printf '%s' quorvel-test | gnome-keyring-daemon --unlock --components=secrets --daemonize)"
  export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
  # Its cookie and state go into the session's folder too. --daemonize returns once the
  # server answers; nothing ends it but the kill on the way out.
  if command -v pulseaudio >/dev/null &&
    XDG_CONFIG_HOME="$QUORVEL_HEADLESS_DIR/pulse" pulseaudio --daemonize --exit-idle-time=-1 \
      -n --realtime=no --high-priority=no --log-level=error \
      --load=module-native-protocol-unix --load="module-null-sink sink_name=quorvel_headless"; then
    trap 'pulseaudio --kill 2>/dev/null || true' EXIT
  else
    echo "headless.sh: no sound server started (scripts/install-deps.sh installs pulseaudio); lessons play without sound" >&2
  fi
  xvfb-run -a -s '-screen 0 1280x800x24' bash -c 'openbox >/dev/null 2>&1 & sleep 0.3; "$@"' _ "$@"
  exit
fi
QUORVEL_HEADLESS_DIR=$(mktemp -d /tmp/quorvel-headless.XXXXXX)
trap 'rm -rf "$QUORVEL_HEADLESS_DIR"' EXIT
mkdir -m 700 "$QUORVEL_HEADLESS_DIR/runtime"
export QUORVEL_HEADLESS_DIR QUORVEL_HEADLESS_INNER=1 XDG_RUNTIME_DIR="$QUORVEL_HEADLESS_DIR/runtime"
dbus-run-session -- "$0" "$@"
