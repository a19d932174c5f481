#!/usr/bin/env bash
# Usage: test_install.sh BUILD_DIR [--package]
# cmake --install into a temporary prefix, then moved: the installed program
# and the example host (built against the installed package alone) configure
# the default target to the byte as the build tree's program does; the
# plug-in exports Qvz_MGTWizMain alone; the desktop entry and bash
# completion work. With --package (as root):
# the Debian package passes lintian, installs with apt-get, runs from the
# PATH to the same bytes, has its man page and completion found, and is
# removed without a trace.
set -euo pipefail
trap 'echo "test_install: failed: $BASH_COMMAND" >&2' ERR
build=$(realpath "$1") src=$(realpath "$(dirname "$0")/../..") tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Nothing of the build tree in the environment: the run path finds the libraries.
run() { env -i HOME="$tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "$@" >/dev/null; }
"$build/bin/velomux-wizard" --batch -o "$tmp/want.json" >/dev/null

cmake --install "$build" --prefix "$tmp/staged" >/dev/null
mv "$tmp/staged" "$tmp/p" && p=$tmp/p && gt10=$tmp/p/share/velomux-wizard/targets/gt10.json
paths=$(readelf -d "$p"/bin/* "$p"/lib/*.so | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
[ -z "$(tr : '\n' <<<"$paths" | grep -v '^\$ORIGIN')" ]
run "$p/bin/velomux-wizard" --batch -o "$tmp/installed.json"
cmp "$tmp/want.json" "$tmp/installed.json"
bash "$src/scripts/check-exports.sh" "$p/lib/libvelomux_wizard.so" >/dev/null
cmake -S "$src/examples/host" -B "$tmp/host" -G Ninja -DCMAKE_PREFIX_PATH="$p" >/dev/null
cmake --build "$tmp/host" >/dev/null
run "$tmp/host/velomux-host" "$gt10" "$tmp/host.json"
cmp "$tmp/want.json" "$tmp/host.json"
# The dialog stays up until someone answers it.
(run timeout 3 "$tmp/host/velomux-host" --dialog "$gt10" "$tmp/d.json" 2>/dev/null) || [ $? = 124 ]
desktop-file-validate "$p/share/applications/velomux-wizard.desktop"
source "$p/share/bash-completion/completions/velomux-wizard"
COMP_WORDS=("$p/bin/velomux-wizard" --target gt11 --type '') COMP_CWORD=4
_velomux_wizard || true
[ "${COMPREPLY[*]}" = "Custom XAUI" ]

[ "${2:-}" = --package ] || exit 0
if [ "$(id -u)" != 0 ] || dpkg-query -W -f '${Status}' velomux-wizard 2>/dev/null | grep -q ' installed'; then
  echo "test_install: package skipped: installing it needs root and no velomux-wizard installed"
  exit 0
fi
trap 'apt-get remove -qq -y --purge velomux-wizard >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
deb=$(bash "$src/scripts/package.sh" "$build")
lintian --allow-root --fail-on error "$deb"
DEBIAN_FRONTEND=noninteractive apt-get install -qq -y "$deb" >/dev/null
(cd "$tmp" && run velomux-wizard --batch -o package.json)
cmp "$tmp/want.json" "$tmp/package.json"
man -w velomux-wizard >/dev/null
[ -f "$(pkg-config --variable=completionsdir bash-completion)/velomux-wizard" ]
mapfile -t ours < <(dpkg -L velomux-wizard | grep -i velomux)
apt-get remove -qq -y --purge velomux-wizard >/dev/null
[ -z "$(ls -d "${ours[@]}" 2>/dev/null)" ]
echo "test_install: package passed"
