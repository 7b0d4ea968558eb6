#!/bin/sh
# Runs a benchmark program with the arguments given and fails when it fails or when any benchmark in it stopped on
# its own check (Google Benchmark reports that as "ERROR OCCURRED" and still exits 0).
# Usage: checks-hold.sh PROGRAM [ARGS...]
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
    echo "exit status $status"
    exit 1
fi
if printf '%s\n' "$out" | grep -q "ERROR OCCURRED"; then
    echo "a benchmark's own check failed"
    exit 1
fi
