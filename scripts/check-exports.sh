#!/usr/bin/env bash
# Fails when the plug-in's dynamic symbol table defines anything but
# Qvz_MGTWizMain's members, vtable and type information: nothing of the code
# it takes in, nothing of the libraries it uses (the standard library's and
# Qt's template instances included).
set -euo pipefail
lib=${1:?usage: check-exports.sh LIBRARY}
defined=$(nm -DC --defined-only "$lib" | cut -d' ' -f3-)
ours='^((typeinfo( name)?|vtable|(non-)?virtual thunk to) (for )?)?Qvz_MGTWizMain(::|$)'
bad=$(grep -vE "$ours" <<<"$defined" || true)
if [ -n "$bad" ]; then
  echo "check-exports: $lib exports more than Qvz_MGTWizMain:" >&2
  echo "$bad" >&2
  exit 1
fi
if ! grep -q '^Qvz_MGTWizMain::Qvz_MGTWizMain' <<<"$defined"; then
  echo "check-exports: $lib does not export Qvz_MGTWizMain" >&2
  exit 1
fi
echo "check-exports: only Qvz_MGTWizMain is exported"
