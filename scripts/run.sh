#!/usr/bin/env bash
# Installs what Quorvel needs, builds what it runs (the program, the reference back-end and the
# settings-box tool; no tests or benchmarks), starts the reference back-end on loopback and opens
# the program pointed at it. A back-end this script started stops when the program exits; one
# that was already running on the same data folder (started by the user) is used and left alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target quorvel quorvel-backend quorvel-box

data="${XDG_DATA_HOME:-$HOME/.local/share}/quorvel-backend"
"$root/scripts/backend-prepare.sh" "$data"

# Running: the folder's recorded server is alive and answers over TLS with the folder's CA.
backend_running() {
  local pid
  [ -s "$data/backend.pid" ] && [ -s "$data/origin" ] || return 1
  pid=$(cat "$data/backend.pid")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | grep -q 'quorvel-backend' || return 1
  curl --silent --fail --output /dev/null --max-time 2 --cacert "$data/tls/ca.pem" \
    "$(cat "$data/origin")/appcast.xml"
}

if backend_running; then
  echo "using the reference back-end already running at $(cat "$data/origin")"
else
  "$root/scripts/backend-start.sh" "$data" 8443 "$build/backend/quorvel-backend"
  trap '"$root/scripts/backend-stop.sh" "$data"' EXIT
fi

# The reference back-end is the embedded default: its settings become the program's settings
# unless the user keeps a settings file of their own (one without our marker line).
config="${XDG_CONFIG_HOME:-$HOME/.config}/Quorvel/quorvel.ini"
marker="; written by scripts/run.sh for the reference back-end"
if [ ! -f "$config" ] || head -n 1 "$config" | grep -qF "$marker"; then
  mkdir -p "$(dirname "$config")"
  { echo "$marker"; cat "$data/client.ini"; } > "$config.tmp"
  chmod 600 "$config.tmp"
  mv "$config.tmp" "$config"
fi
# Not exec: the trap above must still run when the program exits (also after Ctrl-C, which
# reaches the program and this script, but not the back-end in its own session).
status=0
"$build/quorvel" || status=$?
exit "$status"
