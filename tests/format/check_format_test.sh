#!/usr/bin/env bash
# Runs the format check on small git trees under the repository's own style: a tree that matches passes, a tracked
# file that does not fails and is named (and only it), so does a new one not yet added, an ignored one is left alone, a
# tree without a style fails.
set -uo pipefail
check="$1"
style="$2"
# shellcheck source=../support/check_cases.sh
source "$(dirname "$0")/../support/check_cases.sh"

make_tree() { # name; a formatted source and header, tracked
    local t="$work/$1"
    mkdir -p "$t/src"
    cp "$style" "$t/.clang-format"
    printf '#pragma once\n\nint twice(int value);\n' >"$t/src/twice.h"
    printf '#include "twice.h"\n\nint twice(int value) {\n    return 2 * value;\n}\n' >"$t/src/twice.cpp"
    git -C "$t" init -q
    git -C "$t" add -A
    echo "$t"
}


clean=$(make_tree clean)
expect "a formatted tree passes" 0 "" "$clean" "does not match"

tracked=$(make_tree tracked)
printf '#include "twice.h"\n\nint twice(int value) {\n  return 2*value;\n}\n' >"$tracked/src/twice.cpp"
printf 'int  thrice(int value){return 3*value;}\n' >"$tracked/src/thrice.c"
git -C "$tracked" add -A
expect "a tracked file that differs fails, named" 1 "src/twice.cpp does not match" "$tracked" "twice.h"
expect "each file that differs is named, C too" 1 "src/thrice.c does not match" "$tracked"
expect "the count of files" 1 "2 of 3 files differ" "$tracked"

untracked=$(make_tree untracked)
printf 'int  loose(int value){return value;}\n' >"$untracked/src/loose.cpp"
expect "a new file not yet added is checked" 1 "src/loose.cpp does not match" "$untracked" "twice"
printf 'src/loose.cpp\n' >"$untracked/.gitignore"
expect "an ignored file is not checked" 0 "" "$untracked" "loose.cpp"

nostyle=$(make_tree nostyle)
rm "$nostyle/.clang-format"
expect "a tree without a style fails" 2 "no .clang-format" "$nostyle"

exit $((failures > 0))
