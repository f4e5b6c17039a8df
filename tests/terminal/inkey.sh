#!/bin/bash
# INKEY$ with real key presses: an interactive run in a tmux pane polls INKEY$() while tmux types the up
# arrow and then Esc, and the script must name them "up" and "esc"; a last key ends the closing key wait.
#   inkey.sh <tarnwick binary>
set -euo pipefail

binary=$(realpath "$1")
work=$(mktemp -d)
# A private tmux server on its own socket, so the test never touches anyone else's sessions.
socket="$work/tmux.sock"
tmx() { tmux -S "$socket" -f /dev/null "$@"; }
cleanup() {
    tmx kill-server >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
unset TMUX

# The first poll puts the terminal into key mode before "ready" is shown, so no key can arrive while the
# terminal still echoes and collects lines.
cat > "$work/inkey.trw" <<'EOF'
k$ = INKEY$()
PRINT "ready for up"
DO
  k$ = INKEY$()
LOOP WHILE k$ = ""
PRINT "got "; k$
PRINT "ready for esc"
DO
  k$ = INKEY$()
LOOP WHILE k$ = ""
PRINT "got "; k$
EOF

screen() { tmx capture-pane -p -J -t inkey 2>/dev/null || true; }

# Waits until the pane shows the given line. One deadline for the whole test, well inside the ctest
# timeout, so that a failure is reported (and cleaned up) by this script rather than killed from outside.
deadline=$((SECONDS + 30))
wait_for() {
    local line=$1
    until grep -qxF -- "$line" <<<"$(screen)"; do
        if ((SECONDS >= deadline)); then
            echo "FAIL: timed out waiting for '$line'"
            echo "--- screen:"
            screen
            exit 1
        fi
        sleep 0.1
    done
}

# The timeout ends the interpreter even if no key ever reaches it; --foreground keeps the interpreter in
# the terminal's foreground process group, where it may switch the terminal into key mode (from a
# background group that would stop it). The shell then reports how it ended and stays, so the screen can
# still be read.
tmx new-session -d -s inkey -x 100 -y 30 -c "$work" \
    "timeout --foreground 40 '$binary' inkey.trw; echo \"tarnwick exited \$?\"; exec sleep 60"

wait_for "ready for up"
tmx send-keys -t inkey Up
wait_for "got up"
wait_for "ready for esc"
tmx send-keys -t inkey Escape
wait_for "got esc"
# The interactive run ends with "Execution complete." and waits for one key.
wait_for "Execution complete."
tmx send-keys -t inkey q
wait_for "tarnwick exited 0"

echo "INKEY\$ named the up arrow and Esc"
