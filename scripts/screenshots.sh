#!/usr/bin/env bash
# Pictures of the wizard dialog as a user sees it: runs velomux-wizard under
# Xvfb on a 1366 x 768 screen and takes a picture of every page, pressing
# Enter (Next) between them. The README's pictures come from here.
#
#   scripts/screenshots.sh OUTDIR [TARGET|DESIGN...]  (default: gt gt10 gt11)
#   SCALE=1.25 scripts/screenshots.sh ...         (screen scaling)
#   TYPE="Fibre Channel" scripts/screenshots.sh   (one transceiver type)
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: screenshots.sh OUTDIR [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(gt gt10 gt11)
bin=${VELOMUX_BIN:-build/bin/velomux-wizard}
mkdir -p "$out"
display=:${DISPLAY_NUMBER:-97}
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=${SCALE:-1}
sleep 1
for t in "${targets[@]}"; do
  # A target's name, or a design-data file.
  if [ -f "$t" ]; then
    args=("$t" -o "$out/out.json"); t=$(basename "$t" .json)
  else
    args=(--target "$t" -o "$out/$t.json")
  fi
  [ -n "${TYPE:-}" ] && args+=(--type "$TYPE")
  "$bin" "${args[@]}" >/dev/null 2>&1 &
  app=$!
  win=""
  for _ in $(seq 50); do
    win=$(xdotool search --onlyvisible --name "Velomux Wizard" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "screenshots: no dialog for $t" >&2; kill $app 2>/dev/null || true; continue; }
  # Enter moves on page by page; on the summary it finishes the run.
  for page in 1 2 3 4 5 6 7; do
    sleep 0.6
    xdotool getwindowname "$win" >/dev/null 2>&1 || break
    import -window "$win" "$out/$t-$page.png"
    xdotool key --window "$win" Return 2>/dev/null || break
  done
  kill $app 2>/dev/null || true
  wait $app 2>/dev/null || true
done
echo "screenshots: pictures in $out"
