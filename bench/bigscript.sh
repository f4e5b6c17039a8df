#!/usr/bin/env bash
# A large script: generates a script of simple statements (1 000 000 lines, about 10 MB, by default) and
# measures the wall time and peak memory of loading, compiling and running it with GNU time, checking that
# the run printed the right sum. Several binaries may be given, to compare them on the same script.
# Usage: bench/bigscript.sh [lines] [tarnwick binary ...]   (default 1000000 lines, build/tarnwick)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
lines=${1:-1000000}
shift || true
binaries=("$@")
if ((${#binaries[@]} == 0)); then
    [ -x "$root/build/tarnwick" ] || make -C "$root" build >/dev/null
    binaries=("$root/build/tarnwick")
fi

# GNU time (not the shell's keyword) reports the peak resident memory; it comes from Debian's package.
if [ ! -x /usr/bin/time ]; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq time >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/big.trw"

# Four statement shapes in turn: a constant store, an addition, a product and difference, and a running
# sum; the last line prints the sum. awk works the sum out too, so a wrong run is caught.
awk -v n="$lines" 'BEGIN {
    a = 0; b = 0; c = 0; s = 0
    for (i = 0; i < n - 1; i++) {
        k = i % 4
        if (k == 0)      { a = i % 1000;  print "a = " a }
        else if (k == 1) { b = a + i % 97; print "b = a + " i % 97 }
        else if (k == 2) { c = b * 2 - a;  print "c = b * 2 - a" }
        else             { s = s + c;      print "s = s + c" }
    }
    print "PRINT s"
    print s > "/dev/stderr"
}' >"$script" 2>"$work/expected"

printf 'script: %d lines, %.1f MB\n' "$(wc -l <"$script")" "$(awk -v b="$(wc -c <"$script")" 'BEGIN { print b / 1e6 }')"
status=0
for binary in "${binaries[@]}"; do
    /usr/bin/time -f '%e %M' -o "$work/time" "$binary" --batch "$script" >"$work/out"
    read -r seconds kilobytes <"$work/time"
    if [ "$(tr -d '[:space:]' <"$work/out")" != "$(cat "$work/expected")" ]; then
        echo "$binary printed $(head -c 200 "$work/out"), expected $(cat "$work/expected")" >&2
        status=1
    fi
    printf '%-50s %8.2f s %8.0f MB\n' "$binary" "$seconds" "$(awk -v k="$kilobytes" 'BEGIN { print k / 1024 }')"
done
exit $status
