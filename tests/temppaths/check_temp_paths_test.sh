#!/usr/bin/env bash
# Runs the temporary-path check on small trees: a test that takes its folder from TempFolder passes; each way of
# naming a temporary place of its own fails, named with its file and line.
set -uo pipefail
check="$1"
# shellcheck source=../support/check_cases.sh
source "$(dirname "$0")/../support/check_cases.sh"

make_tree() { # name; a test area and the shared folder helper, which alone may ask for the temporary folder
    local t="$work/$1"
    mkdir -p "$t/tests/area" "$t/tests/support"
    printf 'auto base = std::filesystem::temp_directory_path();\n' >"$t/tests/support/TempFolder.h"
    printf 'const vkctest::TempFolder folder;\nwrite(folder.path("shot.png"));\n' >"$t/tests/area/ok_test.cpp"
    echo "$t"
}


clean=$(make_tree clean)
expect "a tree whose tests use TempFolder passes" 0 "every test takes" "$clean"

cases=(
    'a fixed folder under the temporary folder|auto dir = std::filesystem::temp_directory_path() / "png-test";'
    'a literal path in /tmp|std::ofstream("/tmp/out.svg");'
    'a name made by mkstemp|int fd = mkstemp(name);'
    'a folder made by mkdtemp|mkdtemp(pattern.data());'
    'the environment asked for TMPDIR|std::string dir = std::getenv("TMPDIR");'
    'a shell path under TMPDIR|out="${TMPDIR:-/var/tmp}/run"'
)
n=0
for c in "${cases[@]}"; do
    name="${c%%|*}"
    tree=$(make_tree "case$((++n))")
    printf 'int x;\n%s\n' "${c#*|}" >"$tree/tests/area/bad_test.cpp"
    expect "$name" 1 "tests/area/bad_test.cpp:2:" "$tree"
done

missing="$work/none"
mkdir -p "$missing"
expect "a root without tests/ fails" 2 "no tests/" "$missing"

exit $((failures > 0))
