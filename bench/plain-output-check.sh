#!/bin/sh
# Runs one fast benchmark of PROGRAM (those matching FILTER) with its output going to a pipe, as when redirected:
# the table must be there, without colour codes. Usage: plain-output-check.sh PROGRAM FILTER
program=$1
filter=$2
out=$("$program" --benchmark_filter="$filter" --benchmark_min_time=0.001 2>&1) || {
    printf '%s\n' "$out"
    exit 1
}
printf '%s\n' "$out"
if ! printf '%s\n' "$out" | grep -q "^$filter"; then
    echo "no row for $filter"
    exit 1
fi
if printf '%s\n' "$out" | grep -q "$(printf '\033')"; then
    echo "colour codes in redirected output"
    exit 1
fi
