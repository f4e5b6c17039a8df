#!/bin/bash
# Ctrl-C during a tone that would last for ages, on a pseudo-terminal: the interrupt ends the run at once
# and the terminal gets its modes back (the script first polls a key, which puts the terminal in key mode).
#   interrupt.sh <tarnwick binary>
set -euo pipefail

binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'k$ = INKEY$()\nPRINT "tone"\nSOUND 440, 1E15\nPRINT "not reached"\n' > tone.trw

# timeout sends SIGINT, as Ctrl-C does, after a second; its own limit of 20 s catches a run that ignores it.
# --foreground keeps the interpreter in the terminal's foreground group, where it may change the modes.
output=$( (sleep 3) | timeout 20 script -qec "stty -g; timeout --foreground -s INT 1 $binary --batch tone.trw; echo \"status \$?\"; stty -g" /dev/null)
failures=0
fail() {
    echo "FAIL: $1"
    echo "  output: $(printf '%q' "$output")"
    failures=$((failures + 1))
}
[[ $output == *tone* ]] || fail "the run did not start"
[[ $output != *"not reached"* ]] || fail "the run went on after the interrupt"
# timeout reports 124 when it had to send its signal, and the interpreter died of SIGINT rather than ending.
[[ $output == *"status 124"* ]] || fail "the interpreter did not end by the interrupt"
modes=$(grep -aoE '[0-9a-f]+(:[0-9a-f]+){10,}' <<<"${output//$'\r'/}" || true)
[[ $(wc -l <<<"$modes") -eq 2 && $(sort -u <<<"$modes" | wc -l) -eq 1 ]] || fail "terminal modes left changed after Ctrl-C"

if ((failures > 0)); then exit 1; fi
echo "Ctrl-C ended the long tone and the terminal modes were restored"
