#!/usr/bin/env bash
# Runs a command the way CI does: inside a private D-Bus session with an unlocked
# gnome-keyring (the secret store), then under Xvfb with a small window manager.
# The session bus and the keyring must exist before the X server: with a display but no
# unlocked keyring, a secret-store call would wait on a prompt forever.
#   scripts/headless.sh COMMAND [ARGS...]
set -euo pipefail
if [ "${QUORVEL_HEADLESS_INNER:-}" = "1" ]; then
  export XDG_DATA_HOME="$QUORVEL_HEADLESS_DIR/data"
  mkdir -p "$XDG_DATA_HOME"
  eval "$(printf '%s' quorvel-test | gnome-keyring-daemon --unlock --components=secrets --daemonize)"
  export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
  exec xvfb-run -a -s '-screen 0 1280x800x24' bash -c 'openbox >/dev/null 2>&1 & sleep 0.3; "$@"' _ "$@"
fi
QUORVEL_HEADLESS_DIR=$(mktemp -d /tmp/quorvel-headless.XXXXXX)
trap 'rm -rf "$QUORVEL_HEADLESS_DIR"' EXIT
mkdir -m 700 "$QUORVEL_HEADLESS_DIR/runtime"
export QUORVEL_HEADLESS_DIR QUORVEL_HEADLESS_INNER=1 XDG_RUNTIME_DIR="$QUORVEL_HEADLESS_DIR/runtime"
dbus-run-session -- "$0" "$@"
