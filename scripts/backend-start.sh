#!/usr/bin/env bash
# Starts the reference back-end in the background on a prepared data folder
# (see backend-prepare.sh), waits until it answers and prints its origin.
# The client's settings file is then DATA_DIR/client.ini.
# Usage: backend-start.sh DATA_DIR [PORT] [BACKEND_BINARY]   (PORT 0 = any free port)
set -euo pipefail
umask 077

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: $0 DATA_DIR [PORT] [BACKEND_BINARY]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd -P)
data=$(cd "$1" && pwd -P)
settings="$data/backend.ini"
if [ ! -s "$settings" ]; then
  echo "$settings is missing: run backend-prepare.sh $1 first" >&2
  exit 1
fi
port=${2:-}
binary=${3:-}
if [ -z "$binary" ]; then
  for candidate in "$here/../build/backend/quorvel-backend" "$(command -v quorvel-backend || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then binary=$candidate; break; fi
  done
fi
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
  echo "quorvel-backend not found: build it, or pass its path as the third argument" >&2
  exit 1
fi

if [ -n "$port" ]; then
  if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -gt 65535 ]; then
    echo "port must be a number from 0 to 65535" >&2
    exit 2
  fi
  sed -i "s/^port=.*/port=$port/" "$settings"
fi

# A server still running on this folder is replaced.
"$here/backend-stop.sh" "$data" >/dev/null

rm -f "$data/client.ini" "$data/origin"
setsid "$binary" "$settings" >>"$data/backend.log" 2>&1 < /dev/null &
pid=$!
echo "$pid" > "$data/backend.pid"

for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "quorvel-backend stopped while starting; the end of $data/backend.log:" >&2
    tail -n 20 "$data/backend.log" >&2
    rm -f "$data/backend.pid"
    exit 1
  fi
  if [ -s "$data/client.ini" ] && [ -s "$data/origin" ]; then
    origin=$(cat "$data/origin")
    if curl --silent --fail --output /dev/null --max-time 2 --cacert "$data/tls/ca.pem" "$origin/appcast.xml"; then
      echo "$origin"
      exit 0
    fi
  fi
  sleep 0.1
done
echo "quorvel-backend did not answer within 30 seconds; see $data/backend.log" >&2
"$here/backend-stop.sh" "$data" >/dev/null || true
exit 1
