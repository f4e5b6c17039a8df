#!/usr/bin/env bash
# The layer check itself, run over a small tree with one fault of each kind: it must report exactly those
# faults and fail.
here=$(cd "$(dirname "$0")" && pwd)
actual=$(
    bash "$here/include_order.sh" "$here/fixture/src" "$here/fixture/known_upward_includes.txt"
    echo "exit status $?"
)
if ! diff <(echo "$actual") "$here/fixture/expected.txt"; then
    echo "the layer check did not report the fixture's faults as expected"
    exit 1
fi
echo "the layer check reports every fault of the fixture"
