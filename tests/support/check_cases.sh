# Shared by the tests of the tree checks (scripts/check-*), sourced once `check` names the check to run: a work
# folder removed at exit, a failure count, and `expect`.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME EXIT MUST TREE [MUST_NOT]: runs the check on TREE, which must exit with EXIT and print MUST (and not
# MUST_NOT); says ok or FAIL with the output, and counts the failures.
expect() {
    local out rc
    out=$("$check" "$4" 2>&1)
    rc=$?
    if [[ $rc -ne $2 ]] || ! grep -qF -- "$3" <<<"$out" || { [[ -n "${5:-}" ]] && grep -qF -- "$5" <<<"$out"; }; then
        echo "FAIL $1: exit $rc, output:"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}
