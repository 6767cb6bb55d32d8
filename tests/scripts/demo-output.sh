#!/usr/bin/env bash
# scripts/demo puts nothing but appshell's own output on standard output, and
# hands its arguments to `appshell demo`. It runs here in a copy of the source
# tree whose set-up step and `cmake` are stand-ins that write to both streams,
# and whose build/dev/sim/appshell is the appshell under test; what it prints
# must be exactly what `appshell demo` prints with the same arguments.
#
#   demo-output.sh SOURCE_DIR APPSHELL
set -euo pipefail
source_dir=$1
appshell=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/tree/build/dev/sim" "$work/bin"
cp "$source_dir/scripts/demo" "$work/tree/scripts/demo"
ln -s "$appshell" "$work/tree/build/dev/sim/appshell"
for tool in "$work/tree/scripts/setup" "$work/bin/cmake"; do
  printf '#!/bin/sh\necho "%s says: $*"\necho "%s warns: $*" >&2\n' "${tool##*/}" "${tool##*/}" >"$tool"
  chmod +x "$tool"
done

failed=0
for arguments in "" "--json" "--print"; do
  # shellcheck disable=SC2086 # the arguments are words
  PATH="$work/bin:$PATH" "$work/tree/scripts/demo" $arguments >"$work/script.out" 2>"$work/script.err" || true
  # shellcheck disable=SC2086
  "$appshell" demo $arguments >"$work/direct.out" 2>/dev/null || true
  if ! cmp -s "$work/script.out" "$work/direct.out"; then
    echo "scripts/demo $arguments: standard output differs from appshell demo $arguments:"
    diff "$work/direct.out" "$work/script.out" | head -20
    failed=1
  fi
  if ! grep -q "cmake says" "$work/script.err"; then
    echo "scripts/demo $arguments: the build's output did not reach standard error"
    failed=1
  fi
done
exit "$failed"
