#!/bin/bash
# The terminal console on a real (pseudo-)terminal: colour sequences reach a terminal and never a pipe,
# a key wait ends on a key press, and the terminal's modes are handed back after a key wait, also
# when the process is ended by a signal while it waits.
#   escape_sequences.sh <tarnwick binary>
set -euo pipefail

binary=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../lib/terminal.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf "' nothing to do\n" > quiet.trw

# On a terminal: the usage text comes in colour 11, light cyan, which is bright cyan (96) on black.
# (The usage text ends with status 2, which is not this test's concern.)
output=$(timeout 20 script -qec "$binary" /dev/null </dev/null || true)
[[ $output == *$'\e[96;40mUsage: Tarnwick [--batch] <script>'* ]] || fail "usage text is not coloured on a terminal" "$output"
# ...and the colours are set back to the terminal's own when the process ends.
[[ $output == *$'\e[0m' ]] || fail "colours not reset at exit" "$output"

# Through a pipe: the same text with no escape sequence at all.
output=$("$binary" | cat || true)
[[ $output == $'Usage: Tarnwick [--batch] <script>\nWhere <script> is a relative path to a .trw script to run.' ]] \
    || fail "piped usage text differs" "$output"
output=$("$binary" quiet.trw </dev/null | cat)
[[ $output != *$'\e'* ]] || fail "escape sequence in piped output" "$output"

# An interactive run on a terminal shows the banner in colour, waits for a key in raw mode, and restores
# the modes afterwards: the settings printed before and after the run must match.
output=$( (sleep 1; printf 'k') | timeout 20 script -qec "stty -g; $binary quiet.trw; stty -g" /dev/null)
[[ $output == *$'\e[96;40mTarnwick v0.8.4'* ]] || fail "banner is not coloured" "$output"
[[ $output == *$'\e[92;40m\r\nExecution complete.'* ]] || fail "completion line is not light green" "$output"
modes_kept "$output" || fail "terminal modes changed by a key wait" "$output"

# SIGTERM while waiting for a key in raw mode: the handler restores the modes before the process ends.
output=$( (sleep 2) | timeout 20 script -qec "stty -g; timeout --foreground -s TERM 1 $binary quiet.trw; stty -g" /dev/null)
modes_kept "$output" || fail "terminal modes left changed after SIGTERM" "$output"

if ((failures > 0)); then exit 1; fi
echo "terminal path: all checks passed"
