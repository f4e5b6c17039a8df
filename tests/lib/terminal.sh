# Shared by the tests that run the interpreter on a pseudo-terminal (through `script`) and end it by a signal.
# signal_on_terminal works in the current directory, where it writes the files launch.sh, ready, pid and sent.

# fail WHAT OUTPUT: counts a failed check and shows the output it was made on.
failures=0
fail() {
    echo "FAIL: $1"
    echo "  output: $(printf '%q' "$2")"
    failures=$((failures + 1))
}

# modes_kept OUTPUT: the two `stty -g` lines printed around a run show the same settings.
modes_kept() {
    local modes
    modes=$(grep -aoE '[0-9a-f]+(:[0-9a-f]+){10,}' <<<"${1//$'\r'/}" || true)
    [[ $(wc -l <<<"$modes") -eq 2 && $(sort -u <<<"$modes" | wc -l) -eq 1 ]]
}

# signal_on_terminal SIGNAL COMMAND...: runs COMMAND on a pseudo-terminal between two `stty -g` lines and
# sends it SIGNAL once the script it runs has created the file "ready" (at most 30 s later), so that no
# timer decides when a busy machine has got there. Prints the terminal's output, with "status N" after the
# run. The terminal's input stays open until the signal has been sent, so that no end of input reaches the
# script as a key.
signal_on_terminal() {
    local signal=$1
    shift
    rm -f ready pid sent
    printf 'echo $$ > pid\nexec "$@"\n' > launch.sh
    (
        for _ in $(seq 600); do
            [[ -e ready ]] && break
            sleep 0.05
        done
        kill -s "$signal" "$(cat pid)" 2>/dev/null || true
        touch sent
    ) &
    local command
    printf -v command '%q ' "$@"
    (while [[ ! -e sent ]]; do sleep 0.05; done; sleep 1) |
        timeout 60 script -qec "stty -g; bash launch.sh $command; echo \"status \$?\"; stty -g" /dev/null
    wait
}
