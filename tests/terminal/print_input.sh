#!/bin/bash
# PRINT and INPUT on a real (pseudo-)terminal: values in the colours of their types, COLOR recorded for the
# texts that follow, and an INPUT answered from the keyboard, with "?Redo from start" for a short answer.
#   print_input.sh <tarnwick binary>
set -euo pipefail

binary=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../lib/terminal.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Numbers yellow (93), texts in the recorded grey (37), true light green (92), rationals light magenta (95);
# after COLOR 4 texts are red (31).
printf 'PRINT 1; "a"; TRUE; 1/2r\nCOLOR 4\nPRINT "red"\n' > colours.trw
output=$(timeout 20 script -qec "$binary -b colours.trw" /dev/null </dev/null)
expected=$'\e[93;40m1\e[37;40ma\e[92;40mtrue\e[95;40m1/2\r\n\e[31;40mred\r\n'
[[ $output == *"$expected"* ]] || fail "PRINT colours on a terminal" "$output"

# Through a pipe the same program prints plain text.
output=$("$binary" -b colours.trw | cat)
[[ $output == $'1atrue1/2\nred' ]] || fail "PRINT through a pipe" "$output"

# Interactive INPUT: the terminal echoes what is typed; one field is too few for two names. The final key
# press ends the wait after the completion line.
printf 'INPUT "N"; a, b\nPRINT a + b\n' > input.trw
output=$( (sleep 1; printf '3\r'; sleep 0.5; printf '3, 4\r'; sleep 1; printf 'k') |
    timeout 20 script -qec "$binary input.trw" /dev/null)
expected=$'N? 3\r\n?Redo from start\r\nN? 3, 4\r\n\e[93;40m7\r\n'
[[ $output == *"$expected"* ]] || fail "interactive INPUT with Redo" "$output"

if ((failures > 0)); then exit 1; fi
echo "PRINT and INPUT on a terminal: all checks passed"
