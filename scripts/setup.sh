#!/usr/bin/env bash
# Installs the Debian packages that are missing. Safe to run again.
#   scripts/setup.sh            everything: the build, the program, the tests and benchmarks
#   scripts/setup.sh program    only what building and running the program needs
set -euo pipefail

# Building and running the program.
PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlite3-dev
  fonts-liberation2 fonts-dejavu-core
  xdg-utils
)
# The tests and benchmarks: the engine's shell, test and benchmark libraries, PDF read-back,
# a display server with a window manager and the X library the tests read its hints with, a
# decimal-comma locale and a print system with a PDF queue.
if [ "${1:-}" != program ]; then
  PACKAGES+=(
    sqlite3
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    poppler-utils xvfb xauth openbox libxcb1-dev locales
    cups cups-client cups-bsd printer-driver-cups-pdf
  )
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]} (a minute or two; the package manager's output goes to a log)"
  export DEBIAN_FRONTEND=noninteractive
  log="$(mktemp -t vowlist-setup.XXXXXX)"
  if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "Installing the packages failed; the whole output is in $log" >&2
    exit 1
  fi
  rm -f "$log"
fi

# Tests check that numbers read and write the same under a locale with a decimal comma.
if [ "${1:-}" != program ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8"
fi
