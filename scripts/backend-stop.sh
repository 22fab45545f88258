#!/usr/bin/env bash
# Stops the reference back-end started by backend-start.sh on DATA_DIR.
# Usage: backend-stop.sh DATA_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DATA_DIR" >&2
  exit 2
fi
pidfile="$1/backend.pid"
[ -s "$pidfile" ] || exit 0
pid=$(cat "$pidfile")
# Only a process that is really our server: the number may have been reused.
if [[ "$pid" =~ ^[0-9]+$ ]] && tr '\0' ' ' 2>/dev/null < "/proc/$pid/cmdline" | grep -q 'quorvel-backend'; then
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  echo "stopped quorvel-backend ($pid)"
fi
rm -f "$pidfile"
