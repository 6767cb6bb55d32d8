#!/usr/bin/env bash
# appshell on a full disk: with standard output on /dev/full, where every write
# fails with "No space left on device", each mode exits with status 1 and writes
# exactly one message to standard error. Exits 77 (skipped) without /dev/full.
#
#   output-failure.sh APPSHELL SCENARIO
set -uo pipefail
appshell=$1
scenario=$2
if [ ! -w /dev/full ]; then
  echo "no writable /dev/full here"
  exit 77
fi

err=$(mktemp)
trap 'rm -f "$err"' EXIT
expected="appshell: cannot write to standard output: No space left on device"
failed=0
modes=("demo" "demo --json" "demo --print" "run FILE" "run FILE --json" "--help")
for mode in "${modes[@]}"; do
  read -r -a arguments <<<"$mode"
  arguments=("${arguments[@]/#FILE/$scenario}")
  "$appshell" "${arguments[@]}" >/dev/full 2>"$err" </dev/null
  status=$?
  if [ "$status" -ne 1 ]; then
    echo "appshell $mode >/dev/full: exit status $status, not 1"
    failed=1
  fi
  if [ "$(cat "$err")" != "$expected" ] || [ "$(wc -l <"$err")" -ne 1 ]; then
    echo "appshell $mode >/dev/full: standard error is not the one message '$expected':"
    head -5 "$err"
    failed=1
  fi
done
exit "$failed"
