#!/usr/bin/env bash
# Runs `--check FILE -o -` with two builds of velomux-wizard on every input
# and fails on any difference in exit status, output or messages: how a
# change of the reader is held to what users and scripts already see.
#   scripts/compare-readers.sh OLD_BIN NEW_BIN [FILE...]
#   default files: the fuzz corpora, the examples and the sample targets
set -euo pipefail
cd "$(dirname "$0")/.."
old=${1:?usage: compare-readers.sh OLD_BIN NEW_BIN [FILE...]}
new=${2:?usage: compare-readers.sh OLD_BIN NEW_BIN [FILE...]}
shift 2
files=("$@")
[ ${#files[@]} -eq 0 ] && files=(fuzz/corpus/*/* examples/*.json data/targets/*.json)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
differ=0
for f in "${files[@]}"; do
  for side in old new; do
    bin=$old
    [ $side = new ] && bin=$new
    set +e
    "$bin" --check "$f" -o - >"$work/$side.out" 2>"$work/$side.err" </dev/null
    echo $? >"$work/$side.rc"
    set -e
  done
  for part in rc out err; do
    if ! cmp -s "$work/old.$part" "$work/new.$part"; then
      echo "compare-readers: $f: $part differs" >&2
      diff "$work/old.$part" "$work/new.$part" | head -n 6 >&2 || true
      differ=$((differ + 1))
    fi
  done
done
echo "compare-readers: ${#files[@]} inputs, $differ differences"
[ $differ -eq 0 ]
