#!/bin/bash
# Every way out of an interactive run gives the terminal back as it was found: the modes (echo, line
# editing) and the default colours, also when the run is in key mode and ends by Ctrl-C, an abort or a bad
# memory access, or when the reader of its output goes away.
#   exit_paths.sh <tarnwick binary>
set -euo pipefail

binary=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/../lib/terminal.sh"
# In the sanitizer build the sanitizer owns fault signals unless told to let the program install its own.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}allow_user_segv_handler=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Key mode and red text, then a wait for a key that never comes; the file "ready" says it got there.
cat > waiting.trw <<'TRW'
k$ = INKEY$()
COLOR 12
PRINT "red"
OPEN "ready" FOR OUTPUT AS #1
CLOSE #1
DO
  k$ = INKEY$(0.05)
LOOP WHILE k$ = ""
TRW

# The signal arrives while the script polls for keys in key mode with red text on the screen.
for signal in INT ABRT SEGV; do
    output=$(signal_on_terminal "$signal" "$binary" waiting.trw)
    modes_kept "$output" || fail "terminal modes left changed after SIG$signal" "$output"
    [[ $output == *red* ]] || fail "the script did not get to its key wait before SIG$signal" "$output"
    after_red=${output##*red}
    [[ $after_red == *$'\e[0m'* ]] || fail "colours not reset after SIG$signal" "$output"
done

# The reader of a pipe goes away while the script, in key mode, still prints: the run ends quietly with
# status 0 and no "Broken pipe" death.
cat > flood.trw <<'TRW'
k$ = INKEY$()
FOR i = 1 TO 200000
  PRINT "line "; i
NEXT i
TRW
# `script` runs its command with $SHELL, which may be a plain POSIX shell: PIPESTATUS needs bash.
cat > pipe.sh <<SH
stty -g
"$binary" flood.trw | head -c 10 >/dev/null
echo "status \${PIPESTATUS[0]}"
stty -g
SH
output=$( (sleep 3) | timeout 20 script -qec "bash pipe.sh" /dev/null)
modes_kept "$output" || fail "terminal modes left changed after the pipe closed" "$output"
[[ $output == *"status 0"* ]] || fail "a closed pipe did not end the run quietly" "$output"

if ((failures > 0)); then exit 1; fi
echo "exit paths: terminal restored after SIGINT, SIGABRT, SIGSEGV and a closed pipe"
