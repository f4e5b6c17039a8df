#!/bin/bash
# Ctrl-C during a tone that would last for ages, on a pseudo-terminal: the interrupt ends the run at once
# and the terminal gets its modes back (the script first polls a key, which puts the terminal in key mode).
#   interrupt.sh <tarnwick binary>
set -euo pipefail

binary=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../lib/terminal.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'k$ = INKEY$()\nPRINT "tone"\nOPEN "ready" FOR OUTPUT AS #1\nCLOSE #1\nSOUND 440, 1E15\nPRINT "not reached"\n' > tone.trw

# SIGINT, as Ctrl-C sends it, once the tone is about to start.
output=$(signal_on_terminal INT "$binary" --batch tone.trw)
failures=0
fail() {
    echo "FAIL: $1"
    echo "  output: $(printf '%q' "$output")"
    failures=$((failures + 1))
}
[[ $output == *tone* ]] || fail "the run did not start"
[[ $output != *"not reached"* ]] || fail "the run went on after the interrupt"
# The shell's 128 + SIGINT: the interpreter died of the interrupt rather than ending the run itself.
[[ $output == *"status 130"* ]] || fail "the interpreter did not end by the interrupt"
modes_kept "$output" || fail "terminal modes left changed after Ctrl-C"

if ((failures > 0)); then exit 1; fi
echo "Ctrl-C ended the long tone and the terminal modes were restored"
