#!/usr/bin/env bash
# Installs what Quorvel needs, builds it, starts the reference back-end on loopback and opens
# the program pointed at it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" RelWithDebInfo

data="${XDG_DATA_HOME:-$HOME/.local/share}/quorvel-backend"
"$root/scripts/backend-prepare.sh" "$data"
"$root/scripts/backend-start.sh" "$data" 8443 "$root/build/backend/quorvel-backend"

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
exec "$root/build/quorvel"
