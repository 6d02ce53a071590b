#!/usr/bin/env bash
# Installs what is needed, builds, installs a program folder (default ~/Vowlist) and starts it.
# An existing data file, tips file and settings file in that folder are never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-$HOME/Vowlist}"
scripts/setup.sh
scripts/build.sh
mkdir -p "$target"
for f in build/appdir/*; do
  name="$(basename "$f")"
  case "$name" in
    Data.mdb|DataOrig.mdb|VLTips.mdb|AppInfo.ini)
      [ -e "$target/$name" ] && continue ;;
  esac
  cp -R "$f" "$target/"
done
exec "$target/Vowlist"
