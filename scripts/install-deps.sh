#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Quorvel needs.
# Safe to run again: apt skips what is already there.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git ccache clang libclang-rt-14-dev curl
  # the style checks (clang-tidy 22 skips the system headers, some three times faster than 14)
  clang-format clang-tidy-22
  # Qt and the libraries the client links
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-5compat-dev qt6-lottie-dev qt6-tools-dev-tools libqt6opengl6-dev libgl-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libmpv-dev zlib1g-dev
  # ALSA's message handler (the engine plugin routes its console lines to the log); PipeWire's
  # client settings, without which libpipewire prints two lines each time the engine tries it
  libasound2-dev pipewire-bin
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtqml-workerscript qml6-module-qt-labs-platform qml6-module-qt-labs-lottieqt
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest qml6-module-qtcore
  qml6-module-qt-labs-folderlistmodel
  qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6
  fonts-material-design-icons-iconfont
  # the reference back-end and its generated media
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libssl-dev libsodium-dev openssl
  ffmpeg imagemagick
  # headless runs: X server, window manager, private session bus, secret store, a sound
  # server with a null sink, and its tools (the sound test records the sink's monitor)
  xvfb xauth openbox dbus dbus-x11 gnome-keyring libsecret-tools x11-utils
  # the session's accessibility bus, which the screen-reader test switches Qt's AT-SPI bridge on by
  at-spi2-core
  pulseaudio pulseaudio-utils
  # the lesson progress store (Qt's SQLite driver)
  libqt6sql6-sqlite
  # desktop integration: icons drawn from the SVG, checks of the desktop entry and metainfo
  librsvg2-bin desktop-file-utils appstream
  # tests and benchmarks
  libbenchmark-dev python3 time
  # the bare player the playback benchmark compares with
  mpv
)
export DEBIAN_FRONTEND=noninteractive
if ! dpkg -s "${packages[@]}" >/dev/null 2>&1; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${packages[@]}"
fi
