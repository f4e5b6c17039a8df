#!/usr/bin/env bash
# Start-up time: a script that holds only a comment, and one whose only statement is the shortest tone
# (which loads the audio libraries and opens the device), run side by side with /bin/true in each round.
# Prints the median milliseconds a run. Several binaries may be given, to compare start-up before and
# after a change on the same machine load.
# Usage: bench/startup.sh [rounds] [tarnwick binary ...]   (default 5 rounds, build/tarnwick)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
rounds=${1:-5}
shift || true
binaries=("$@")
if ((${#binaries[@]} == 0)); then
    [ -x "$root/build/tarnwick" ] || make -C "$root" build >/dev/null
    binaries=("$root/build/tarnwick")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf "' nothing to do\n" > "$work/quiet.trw"
printf "SOUND 440, 1\n" > "$work/tone.trw"

# Milliseconds a run, over $1 runs of the rest of the line.
per_run() {
    local runs=$1 start end
    shift
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done
    end=$(date +%s%N)
    awk -v t="$((end - start))" -v n="$runs" 'BEGIN { printf "%.2f\n", t / 1000000 / n }'
}

median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A times=()
for ((r = 0; r < rounds; r++)); do
    times[true]+="$(per_run 200 /bin/true) "
    for b in "${!binaries[@]}"; do
        times[quiet$b]+="$(per_run 200 "${binaries[$b]}" --batch "$work/quiet.trw") "
        # The first sound is slow: fewer runs.
        times[tone$b]+="$(per_run 10 "${binaries[$b]}" --batch "$work/tone.trw") "
    done
done

printf '%-60s %8s ms\n' "/bin/true" "$(median <<<"${times[true]}")"
for b in "${!binaries[@]}"; do
    printf '%-60s %8s ms\n' "${binaries[$b]}: a comment only" "$(median <<<"${times[quiet$b]}")"
    printf '%-60s %8s ms\n' "${binaries[$b]}: SOUND 440, 1 (first sound)" "$(median <<<"${times[tone$b]}")"
done
