#!/usr/bin/env bash
# Preprocesses each header given, alone, as a plug-in file that includes only it, and fails naming every macro that
# reaches that file from the platform's headers (PLATFORM_DIR: the Windows stand-in's). Usage:
#   check_public_headers.sh COMPILER PLATFORM_DIR -I... -- HEADER...
set -uo pipefail
compiler="$1"
platform="$2"
shift 2
flags=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
    flags+=("$1")
    shift
done
shift
failures=0
for header in "$@"; do
    # Which files the header reaches, standard headers left out (-MG takes them as found): a header that reaches none
    # of the platform's can bring none of its macros, and this asks for a fraction of a full preprocessing.
    reached=$(printf '#include "%s"\n' "$header" |
              "$compiler" -std=c++20 "${flags[@]}" -nostdinc -nostdinc++ -x c++ -M -MG - 2>&1) || {
        echo "FAIL $header: its includes cannot be followed"
        echo "$reached" | grep -m5 error
        failures=$((failures + 1))
        continue
    }
    [[ "$reached" == *"$platform/"* ]] || continue
    # -dD keeps each #define where it stands, the line markers say which file it comes from; the directives alone
    # tell that, so nothing else is expanded.
    out=$(printf '#include "%s"\n' "$header" |
          "$compiler" -std=c++20 "${flags[@]}" -x c++ -E -fdirectives-only -dD - 2>&1) || {
        echo "FAIL $header: does not preprocess on its own"
        echo "$out" | grep -m5 error
        failures=$((failures + 1))
        continue
    }
    macros=$(awk -v dir="$platform/" '
        /^# [0-9]+ "/ { file = $3; gsub(/"/, "", file); next }
        /^#define / && index(file, dir) == 1 { name = $2; sub(/\(.*/, "", name); print name }' <<<"$out" |
             sort -u | head -8 | tr '\n' ' ')
    if [[ -n "$macros" ]]; then
        echo "FAIL ${header##*/} brings platform macros: $macros..."
        failures=$((failures + 1))
    fi
done
[[ $failures -eq 0 ]] && echo "ok   $# headers bring no platform macro"
exit $((failures > 0))
