#!/usr/bin/env bash
# Builds small trees and runs the check on each: a clean stack passes, every kind of wrong include fails and is
# named with its file and line.
set -uo pipefail
check="$1"
# shellcheck source=../support/check_cases.sh
source "$(dirname "$0")/../support/check_cases.sh"

# A three-floor stack whose every include is allowed.
make_tree() {
    local t="$work/$1"
    mkdir -p "$t/Sources/low" "$t/Sources/mid" "$t/Sources/top" "$t/app" "$t/standins/host"
    printf '# bottom first\nlow\nmid\ntop\n' >"$t/Sources/layers.txt"
    printf '#pragma once\n' >"$t/Sources/low/Low.h"
    printf '#pragma once\n#include "Low.h"\n' >"$t/Sources/mid/Mid.h"
    printf '#include "Mid.h"\n#include "../low/Low.h"\n#include <vector>\n' >"$t/Sources/top/Top.cpp"
    printf '#pragma once\n#include "Mid.h"\n' >"$t/Sources/top/Top.h"
    printf '#include "Top.h"\n' >"$t/app/App.cpp"
    printf '#include "HostOwn.h"\n' >"$t/standins/host/Host.cpp"
    printf '#pragma once\n' >"$t/standins/host/HostOwn.h"
    echo "$t"
}


clean=$(make_tree clean)
expect "clean stack passes" 0 "every include follows the stack" "$clean"

up=$(make_tree up)
printf '#pragma once\n#include "Top.h"\n' >"$up/Sources/low/Low.h"
expect "upward include fails" 1 "Sources/low/Low.h:2: low includes Top.h of Sources/top" "$up"

side=$(make_tree side)
mkdir -p "$side/Sources/stray"
printf '#include "Low.h"\n' >"$side/Sources/stray/Stray.cpp"
expect "folder off the stack fails" 1 "Sources/stray/Stray.cpp:1: Sources/stray is not on the stack" "$side"

standin=$(make_tree standin)
printf '#include "HostOwn.h"\n#include "Low.h"\n' >"$standin/standins/host/Host.cpp"
expect "stand-in including the framework fails" 1 "standins/host/Host.cpp:2: standins includes Low.h" "$standin"

twice=$(make_tree twice)
printf '#pragma once\n' >"$twice/Sources/top/Low.h"
expect "one header name in two folders fails" 1 "Low.h is in both" "$twice"

exit $((failures > 0))
