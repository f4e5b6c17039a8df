#!/bin/bash
# Every way out of an interactive run gives the terminal back as it was found: the modes (echo, line
# editing) and the default colours, also when the run is in key mode and ends by Ctrl-C, an abort or a bad
# memory access, or when the reader of its output goes away.
#   exit_paths.sh <tarnwick binary>
set -euo pipefail

binary=$(realpath "$1")
# In the sanitizer build the sanitizer owns fault signals unless told to let the program install its own.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}allow_user_segv_handler=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() {
    echo "FAIL: $1"
    echo "  output: $(printf '%q' "$2")"
    failures=$((failures + 1))
}

# The two `stty -g` lines printed around the run must be the same settings.
modes_kept() {
    local modes
    modes=$(grep -aoE '[0-9a-f]+(:[0-9a-f]+){10,}' <<<"${1//$'\r'/}" || true)
    [[ $(wc -l <<<"$modes") -eq 2 && $(sort -u <<<"$modes" | wc -l) -eq 1 ]]
}

# Key mode and red text, then a wait for a key that never comes. The file "ready" tells the test that the
# script got there, so that the signal is not sent by a timer that a busy machine can outrun.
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

# Sends the signal to the process whose number is in the file "pid" once "ready" exists (within 30 s), then
# marks "sent" so that the terminal's input can end a second later.
signal_when_ready() {
    for _ in $(seq 600); do
        [[ -e ready ]] && break
        sleep 0.05
    done
    kill -s "$1" "$(cat pid)" || true
    touch sent
}

# The signal arrives while the script polls for keys in key mode with red text on the screen. The terminal's
# input stays open until the signal has been sent, so that no end of input reaches the script as a key.
for signal in INT ABRT SEGV; do
    rm -f ready pid sent
    signal_when_ready "$signal" &
    output=$( (while [[ ! -e sent ]]; do sleep 0.05; done; sleep 1) | timeout 60 script -qec \
        "stty -g; bash -c 'echo \$\$ > pid; exec $binary waiting.trw'; stty -g" /dev/null)
    wait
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
output=$( (sleep 3) | timeout 20 script -qec \
    "stty -g; $binary flood.trw | head -c 10 >/dev/null; echo \"status \${PIPESTATUS[0]}\"; stty -g" /dev/null)
modes_kept "$output" || fail "terminal modes left changed after the pipe closed" "$output"
[[ $output == *"status 0"* ]] || fail "a closed pipe did not end the run quietly" "$output"

if ((failures > 0)); then exit 1; fi
echo "exit paths: terminal restored after SIGINT, SIGABRT, SIGSEGV and a closed pipe"
