#!/usr/bin/env bash
# The matrix library against the same algorithms written as Tarnwick loops and as C, side by side.
# Each program times only its own computation (TIMER in Tarnwick, CLOCK_MONOTONIC in C) and prints a checksum
# and the seconds; the runner builds the C programs, runs every variant once per round, checks the checksums
# and prints median seconds and ratios.
# Usage: bench/matrix/run.sh [rounds]   (default 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
rounds=${1:-5}
tarnwick="$root/build/tarnwick"
[ -x "$tarnwick" ] || make -C "$root" build >/dev/null

# The C side: plain -O2 (fma() is then a library call, as in any portable build), and -O2 with the processor's
# fused multiply-add instruction (what the library uses where the processor has it).
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# -ffp-contract=off keeps the compiler from fusing the plain a * b + c of the other steps, as the library's
# build does not fuse them either.
cc -O2 -ffp-contract=off -o "$bin/kernels" "$here/kernels.c" -lm
cc -O2 -mfma -ffp-contract=off -o "$bin/kernels_fma" "$here/kernels.c" -lm

command_for() {  # variant, operation
    case "$1" in
        library) echo "$tarnwick --batch $here/$2_library.trw" ;;
        loops) echo "$tarnwick --batch $here/$2_loops.trw" ;;
        c) echo "$bin/kernels $2" ;;
        c_fma) echo "$bin/kernels_fma $2" ;;
    esac
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

variants=(library loops c c_fma)
printf '%-7s %11s %11s %11s %11s %10s %10s %10s\n' operation library 'trw loops' 'C -O2' 'C -mfma' 'lib/C' 'lib/Cfma' 'loops/lib'
status=0
for op in prod inv solve jacobi; do
    declare -A times=() sums=()
    for ((r = 0; r < rounds; r++)); do
        for variant in "${variants[@]}"; do
            out=$($(command_for "$variant" "$op"))
            sums[$variant]=$(sed -n 1p <<<"$out" | tr -d '[:space:]')
            times[$variant]+="$(sed -n 2p <<<"$out" | tr -d '[:space:]') "
        done
    done
    # The library and C run the same operations in the same order: equal to the last digit. The loops lack the
    # fused multiply-add, so they agree to rounding only.
    for variant in c c_fma; do
        if [ "${sums[$variant]}" != "${sums[library]}" ]; then
            echo "checksum mismatch in $op: library ${sums[library]}, $variant ${sums[$variant]}" >&2
            status=1
        fi
    done
    if ! awk -v a="${sums[library]}" -v b="${sums[loops]}" 'BEGIN { d = a - b; if (d < 0) d = -d; m = (a < 0 ? -a : a); exit !(d <= 1e-9 * (m > 1 ? m : 1)) }'; then
        echo "checksum mismatch in $op: library ${sums[library]}, loops ${sums[loops]}" >&2
        status=1
    fi
    declare -A med=()
    for variant in "${variants[@]}"; do med[$variant]=$(tr ' ' '\n' <<<"${times[$variant]}" | sed '/^$/d' | median); done
    awk -v op="$op" -v l="${med[library]}" -v p="${med[loops]}" -v c="${med[c]}" -v f="${med[c_fma]}" 'BEGIN {
        printf "%-7s %10.4fs %10.4fs %10.4fs %10.4fs %10.2f %10.2f %10.1f\n", op, l, p, c, f, l / c, l / f, p / l }'
    unset times sums med
done
exit $status
