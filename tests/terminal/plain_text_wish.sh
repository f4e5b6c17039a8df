#!/bin/bash
# NO_COLOR (set and not empty) and TERM=dumb ask for plain text: no escape sequence of any kind reaches the
# terminal, not for colours, clearing or cursor moves. NO_COLOR set but empty changes nothing.
#   plain_text_wish.sh <tarnwick binary>
set -uo pipefail

binary=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../lib/terminal.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'CLS\nCOLOR "yellow"\nPRINT "text"; 42\nLOCATE 3, 4\nPRINT "at"\n' >paint.trw

# Runs the script interactively on a pseudo-terminal (banner, colours, key wait) with the given environment.
run() { (sleep 1; printf 'k') | env "$@" timeout 20 script -qec "$binary paint.trw" /dev/null; }

for wish in "NO_COLOR=1" "NO_COLOR=anything" "TERM=dumb"; do
    output=$(run "$wish")
    [[ $output == *text* && $output == *"Execution complete."* ]] || fail "$wish: the script did not run" "$output"
    [[ $output != *$'\e'* ]] || fail "$wish: escape sequence on the terminal" "$output"
done

output=$(run "NO_COLOR=" "TERM=xterm")
[[ $output == *$'\e[96;40mTarnwick v0.8.4'* && $output == *$'\e[2J'* && $output == *$'\e[3;4H'* ]] \
    || fail "an empty NO_COLOR should leave colours and cursor moves on" "$output"

if ((failures > 0)); then exit 1; fi
echo "plain text on request: all checks passed"
