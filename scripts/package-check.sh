#!/usr/bin/env bash
# Checks the program the way a Debian user gets it: installs a built tree into a prefix and
# validates the desktop entry and the AppStream metainfo there; builds the .deb with CPack,
# installs it with `apt-get install ./….deb`, validates the installed files, starts the
# installed program from its desktop entry's Exec line under Xvfb until its window shows, and
# removes the package again, checking that none of its files (nor a dependency it pulled in)
# is left behind.
#   scripts/package-check.sh [BUILD_DIR]      (default: build-test)
# Needs root or sudo; refuses to run while a quorvel package is installed, as it would remove it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-test}" && pwd)
app_id=org.quorvel.Quorvel
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

step() { printf '== %s (%ss)\n' "$1" "$SECONDS"; }
fail() { printf 'package check FAILED: %s\n' "$1" >&2; exit 1; }

if dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q 'ok installed'; then
  fail "a quorvel package is installed already; remove it first (apt-get remove quorvel)"
fi

work=$(mktemp -d /tmp/quorvel-package.XXXXXX)
chmod 755 "$work" # apt's download user reads the .deb from here
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then
    $SUDO apt-get remove --purge -y -q quorvel >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

validate() { # PREFIX
  desktop-file-validate "$1/share/applications/$app_id.desktop"
  appstreamcli validate --no-net "$1/share/metainfo/$app_id.metainfo.xml"
  for icon in scalable/apps/$app_id.svg 48x48/apps/$app_id.png 128x128/apps/$app_id.png \
              256x256/apps/$app_id.png; do
    [ -s "$1/share/icons/hicolor/$icon" ] || fail "icon $icon missing under $1"
  done
}

step "build"
cmake --build "$build" --target quorvel quorvel-box quorvel_icons

step "install into a prefix"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
validate "$work/prefix"

step "build the package"
cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null
deb=$(find "$work/deb" -maxdepth 1 -name 'quorvel_*.deb' -print -quit)
[ -n "$deb" ] || fail "CPack made no quorvel_*.deb"
dpkg-deb --field "$deb" Package Version Depends | sed 's/^/   /'

step "install the package"
apt-mark showauto | sort >"$work/auto-before"
installed=1
$SUDO apt-get install -y -q --no-install-recommends "$deb" >/dev/null
dpkg-query -L quorvel >"$work/files"
validate /usr
[ "$(command -v quorvel)" = /usr/bin/quorvel ] || fail "quorvel on PATH is not the installed one"

step "start the installed program from its desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop" | head -n1)
# The entry takes no files or links, so any field code would be dropped as a launcher does.
exec_line=$(printf '%s' "$exec_line" | sed 's/ *%[fFuUdDnNickvm]//g')
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
mkdir -p "$work/home"
HOME="$work/home" EXEC_LINE="$exec_line" WORK="$work" "$root/scripts/headless.sh" bash -c '
  set -u
  $EXEC_LINE >"$WORK/program.log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    # The main window exists once start-up has opened the settings box and built the root.
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Quorvel\"" &&
       [ -e "$HOME/Documents/settings.box" ]; then
      import -window root "$WORK/started.png" 2>/dev/null || true
      kill "$pid"; wait "$pid" 2>/dev/null
      exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early:"; cat "$WORK/program.log"; exit 1; }
    sleep 0.1
  done
  echo "no Quorvel window within 30 s:"; cat "$WORK/program.log"; kill "$pid"; exit 1
' || fail "the installed program did not start"

step "remove the package"
$SUDO apt-get remove --purge -y -q quorvel >/dev/null
installed=0
apt-mark showauto | sort >"$work/auto-after"
pulled_in=$(comm -13 "$work/auto-before" "$work/auto-after")
if [ -n "$pulled_in" ]; then
  # shellcheck disable=SC2086 # one package name per word
  $SUDO apt-get remove --purge -y -q $pulled_in >/dev/null
fi
if dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q 'installed'; then
  fail "quorvel is still registered with dpkg"
fi
while IFS= read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "$path was left behind"
done <"$work/files"
step "package check passed"
