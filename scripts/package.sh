#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) from a build tree, by default
# build/ (configured and built first when it is not there yet; an existing
# tree is brought up to date as it is configured), and prints the package's
# path. Install it with: apt-get install ./build/velomux-wizard_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-${BUILD_DIR:-build}}
bash scripts/setup.sh --build-only
if [ -f "$build_dir/CMakeCache.txt" ]; then
  cmake --build "$build_dir" --parallel "$(nproc)" >&2
else
  BUILD_DIR=$build_dir bash scripts/build.sh -DVELOMUX_BUILD_TESTS=OFF >&2
fi
log=$(cd "$build_dir" && cpack -G DEB 2>&1) || { echo "$log" >&2; exit 1; }
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log")
[ -n "$deb" ] || { echo "$log" >&2; echo "package: cpack made no package" >&2; exit 1; }
echo "$deb"
