#!/usr/bin/env bash
# Builds the tests with gcov into build-coverage/ (or $BUILD_DIR), runs them
# and prints line and branch coverage of src/ and app/ per folder and in
# total. Branches the compiler adds for exceptions and unreachable code are
# left out. An HTML report goes to out/coverage/ (or $COVERAGE_HTML).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build-coverage}
html=${COVERAGE_HTML:-out/coverage}

bash scripts/setup.sh
if ! command -v gcovr >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq gcovr
fi

BUILD_DIR=$build_dir BUILD_TYPE=Debug bash scripts/build.sh -DVELOMUX_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS="--coverage -fprofile-update=atomic" -DCMAKE_EXE_LINKER_FLAGS=--coverage \
  -DCMAKE_SHARED_LINKER_FLAGS=--coverage >/dev/null
find "$build_dir" -name '*.gcda' -delete

export QT_QPA_PLATFORM=offscreen
# Tests named *SizeLimit* run programs under a file-size limit, which cuts
# the programs' own counter files short at exit and spoils the counts of
# every later run. They run on their own with counters sent elsewhere.
junk=$(mktemp -d)
trap 'rm -rf "$junk"' EXIT
GTEST_FILTER='-*SizeLimit*' ctest --test-dir "$build_dir" --output-on-failure --timeout 600
GTEST_FILTER='*SizeLimit*' GCOV_PREFIX=$junk ctest --test-dir "$build_dir" --timeout 600 >/dev/null

mkdir -p "$(dirname "$html")"
rm -rf "$html"
mkdir -p "$html"
summary=$junk/summary.json
gcovr --root "$root" --object-directory "$build_dir" \
  --filter "$root/src/" --filter "$root/app/" \
  --exclude-directories ".*/CMakeFiles/[0-9.]+/.*" --exclude-throw-branches --exclude-unreachable-branches \
  --json-summary "$summary" --html-details "$html/index.html" >"$junk/gcovr.log" 2>&1 ||
  { cat "$junk/gcovr.log" >&2; exit 1; }

python3 - "$summary" <<'EOF'
import json, sys
from collections import defaultdict
files = json.load(open(sys.argv[1]))["files"]
per = defaultdict(lambda: [0, 0, 0, 0])
for f in files:
    parts = f["filename"].split("/")
    key = "/".join(parts[:2]) if parts[0] == "src" else parts[0]
    for k in (key, "total"):
        t = per[k]
        t[0] += f["line_covered"]; t[1] += f["line_total"]
        t[2] += f["branch_covered"]; t[3] += f["branch_total"]
pct = lambda a, b: 100.0 * a / b if b else 100.0
print(f"{'folder':<22}{'lines':>16}{'':>9}{'branches':>16}")
for k in sorted(per, key=lambda k: (k == "total", k)):
    lc, lt, bc, bt = per[k]
    print(f"{k:<22}{lc:>7}/{lt:<7}{pct(lc, lt):6.1f} %{bc:>8}/{bt:<7}{pct(bc, bt):6.1f} %")
EOF
echo "HTML report: $html/index.html"
