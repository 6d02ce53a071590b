#!/usr/bin/env bash
# Installs what is needed, builds, installs a program folder (default ~/Vowlist) and starts it.
# An existing data file, tips file and settings file in that folder are never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-$HOME/Vowlist}"
scripts/setup.sh
# Only what the program needs (its data files, pictures and the backup program come with it),
# not the tests and benchmarks.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target Vowlist
mkdir -p "$target"
for f in build/appdir/*; do
  name="$(basename "$f")"
  case "$name" in
    Data.mdb|DataOrig.mdb|VLTips.mdb|AppInfo.ini)
      [ -e "$target/$name" ] && continue ;;
    Vowlist.lock|DataCompacted.mdb|Data_Backup_*|Printouts)
      continue ;; # left by a run from the build folder
  esac
  cp -R "$f" "$target/"
done
exec "$target/Vowlist"
