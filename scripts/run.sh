#!/usr/bin/env bash
# Installs what is needed, builds, installs a program folder (default ~/Vowlist) and starts it.
# An existing data file, tips file and settings file in that folder are never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-$HOME/Vowlist}"
scripts/setup.sh program
# The program alone (its data files, pictures and the backup program come with it), without
# the tests and benchmarks and without debug information, in a build folder of its own so
# the test build in build/ is left as it is.
dir=build-run
if [ ! -f "$dir/build.ninja" ]; then
  echo "Configuring the build in $dir"
  cmake -S . -B "$dir" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DVL_BUILD_TESTS=OFF -DVL_BUILD_BENCH=OFF
fi
cmake --build "$dir" --target Vowlist
mkdir -p "$target"
for f in "$dir"/appdir/*; do
  name="$(basename "$f")"
  case "$name" in
    Data.mdb|DataOrig.mdb|VLTips.mdb|AppInfo.ini)
      [ -e "$target/$name" ] && continue ;;
    Vowlist.lock|DataCompacted.mdb|Data_Backup_*|Printouts)
      continue ;; # left by a run from the build folder
  esac
  cp -R "$f" "$target/"
done
echo "Starting $target/Vowlist"
exec "$target/Vowlist"
