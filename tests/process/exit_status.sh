#!/bin/bash
# The exit status of the interpreter as a command: one row per way a run can end, then Ctrl-C and SIGTERM on
# a pseudo-terminal, then a script run directly through its "#!" line.
#   exit_status.sh <tarnwick binary>
set -uo pipefail

binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() {
    echo "FAIL: $1"
    failures=$((failures + 1))
}

# name | script text (printf format) | arguments ({} is the script) | expected status
cases=(
    'runs to its end|PRINT 1\n|-b {}|0'
    'END|END\nPRINT 2\n|-b {}|0'
    'STOP|STOP\n|-b {}|0'
    'SYSTEM 3|SYSTEM 3\n|-b {}|3'
    'SYSTEM 0 after an error that went on|PRINT 5 MOD 0\nSYSTEM 0\n|-b {}|0'
    'unreadable script|-|-b missing.trw|1'
    'empty script||-b {}|1'
    'syntax error|PRINT (\n|-b {}|1'
    'runtime error that stops the run|PRINT "a" + 1\nPRINT "after"\n|-b {}|1'
    'runtime error inside a FUNCTION|FUNCTION f(x)\nf = "a" + 1\nEND FUNCTION\nPRINT f(1)\n|-b {}|1'
    'a write that fails when the run ends|OPEN "/dev/full" FOR OUTPUT AS 1\nPRINT #1, "x"\n|-b {}|1'
    'a write that fails at SYSTEM 3|OPEN "/dev/full" FOR OUTPUT AS 1\nPRINT #1, "x"\nSYSTEM 3\n|-b {}|1'
    'message that lets the run go on|PRINT nothere(1)\nPRINT 5 MOD 0\n|-b {}|0'
    'no script named|-||2'
    'switches only|-|--batch|2'
    'clean check|PRINT "a" + 1\n|--check {}|0'
    'check with a syntax error|PRINT (\n|--check {}|1'
    'check without a script|-|--check|2'
    'help|-|--help|0'
    'version|-|-V|0'
)
for row in "${cases[@]}"; do
    IFS='|' read -r name text arguments expected <<<"$row"
    script="$work/case.trw"
    rm -f "$script"
    if [[ $text != - ]]; then printf "$text" >"$script"; fi
    # shellcheck disable=SC2086 # the arguments are meant to split at blanks
    timeout 20 "$binary" ${arguments//\{\}/$script} </dev/null >/dev/null 2>&1
    status=$?
    [[ $status == "$expected" ]] || fail "$name: status $status, expected $expected"
done

# Ctrl-C typed on a terminal ends a running script with 130 (the shell's 128 + SIGINT), SIGTERM with 143,
# and the interactive key wait ends the same way. `script` hands on the status of the process it ran.
printf 'DO\nLOOP\n' >loop.trw
(sleep 1; printf '\003') | timeout 20 script -qec "$binary -b loop.trw" /dev/null >/dev/null
status=$?
[[ $status == 130 ]] || fail "Ctrl-C in a running script: status $status, expected 130"
(sleep 1; printf '\003') | timeout 20 script -qec "$binary loop.trw" /dev/null >/dev/null
status=$?
[[ $status == 130 ]] || fail "Ctrl-C in an interactive run: status $status, expected 130"
timeout 20 script -qec "timeout --preserve-status -s TERM 1 $binary -b loop.trw" /dev/null </dev/null >/dev/null
status=$?
[[ $status == 143 ]] || fail "SIGTERM: status $status, expected 143"

# A script with an interpreter line runs as a command of its own, its status passed on.
mkdir bin
ln -s "$binary" bin/tarnwick
printf '#!/usr/bin/env -S tarnwick --batch\nPRINT "direct"\nSYSTEM 4\n' >direct.trw
chmod +x direct.trw
output=$(PATH="$work/bin:$PATH" ./direct.trw)
status=$?
[[ $output == direct && $status == 4 ]] || fail "executable script: output '$output', status $status"

if ((failures > 0)); then exit 1; fi
echo "exit statuses: all checks passed"
