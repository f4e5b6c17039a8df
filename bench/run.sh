#!/usr/bin/env bash
# Runs every benchmark program under Tarnwick and the peer interpreters side by side, checks that all of them
# print the same checksum, and reports median wall-clock times, Tarnwick's time ratio to each peer and
# Tarnwick's peak memory.
# Usage: bench/run.sh [rounds [program ...]]   (default 5 rounds and every program; each round runs every
# interpreter once per program)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
rounds=${1:-5}
shift $(( $# > 0 ? 1 : 0 ))
tarnwick="$root/build/tarnwick"

# Peers, and GNU time for the peak memory, come from Debian's packages; install the missing ones.
missing=()
[ -x /usr/bin/time ] || missing+=(time)
command -v brandy >/dev/null || missing+=(brandy)
command -v yabasic >/dev/null || missing+=(yabasic)
command -v lua5.4 >/dev/null || missing+=(lua5.4)
if ((${#missing[@]})); then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
[ -x "$tarnwick" ] || make -C "$root" build >/dev/null

peers=(brandy yabasic lua)
extension_of() {
    case "$1" in tarnwick) echo trw ;; brandy) echo bbc ;; yabasic) echo yab ;; lua) echo lua ;; esac
}
# A peer without the feature a program measures has no version of it and is left out of that row.
has_program() { [ -f "$here/programs/$2.$(extension_of "$1")" ]; }
command_for() {  # interpreter, program base name
    case "$1" in
        tarnwick) echo "$tarnwick --batch $here/programs/$2.trw" ;;
        brandy) echo "env SDL_VIDEODRIVER=dummy brandy -quit $here/programs/$2.bbc" ;;
        yabasic) echo "yabasic $here/programs/$2.yab" ;;
        lua) echo "lua5.4 $here/programs/$2.lua" ;;
    esac
}

# Runs one command; prints "seconds checksum". brandy reports its heap on stderr, so those lines are dropped.
run_once() {
    local start end out
    start=$(date +%s%N)
    out=$($1 2>&1 | grep -v '^heap\.c:' | sed '/^[[:space:]]*$/d' | tail -n 1 | tr -d '[:space:]')
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $out"
}

# Peak resident memory of one more run of a command, in megabytes, from GNU time: a run of its own, so that
# the timed runs carry no wrapper process.
peak_mb() {
    /usr/bin/time -f '%M' -o "$scratch/peak" $1 >/dev/null 2>&1 || true
    awk '{ kb = $1 } END { printf "%.1f", kb / 1024 }' "$scratch/peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Programs that write files do so in a scratch directory of their own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

programs=(loops fib sieve strings sort mandel matmul read records dict filelines filefields procs strparse floats
    grid2d dictupdate)
(( $# == 0 )) || programs=("$@")
printf '%-10s %10s %10s %10s %10s %9s %9s %9s %8s\n' program tarnwick brandy yabasic lua 'vs brandy' 'vs yab' 'vs lua' \
    'peak MB'
declare -A logratio
status=0
for program in "${programs[@]}"; do
    declare -A times=() sums=()
    for ((r = 0; r < rounds; r++)); do
        for interp in tarnwick "${peers[@]}"; do
            has_program "$interp" "$program" || continue
            read -r micros sum < <(run_once "$(command_for "$interp" "$program")")
            times[$interp]+="$micros "
            sums[$interp]=$sum
        done
    done
    for interp in "${peers[@]}"; do
        has_program "$interp" "$program" || continue
        if [ "${sums[$interp]}" != "${sums[tarnwick]}" ]; then
            echo "checksum mismatch in $program: tarnwick ${sums[tarnwick]}, $interp ${sums[$interp]}" >&2
            status=1
        fi
    done
    declare -A med=()
    for interp in tarnwick "${peers[@]}"; do
        med[$interp]=-
        has_program "$interp" "$program" || continue
        med[$interp]=$(tr ' ' '\n' <<<"${times[$interp]}" | sed '/^$/d' | median)
    done
    ratios=()
    for interp in "${peers[@]}"; do
        if ! has_program "$interp" "$program"; then
            ratios+=(-)
            continue
        fi
        ratio=$(awk -v t="${med[tarnwick]}" -v p="${med[$interp]}" 'BEGIN { printf "%.2f", t / p }')
        ratios+=("$ratio")
        logratio[$interp]+="$ratio "
    done
    seconds() { awk -v m="$1" 'BEGIN { if (m == "-") print "-"; else printf "%.3fs", m / 1e6 }'; }
    printf '%-10s %10s %10s %10s %10s %9s %9s %9s %8s\n' "$program" \
        "$(seconds "${med[tarnwick]}")" "$(seconds "${med[brandy]}")" \
        "$(seconds "${med[yabasic]}")" "$(seconds "${med[lua]}")" "${ratios[@]}" \
        "$(peak_mb "$(command_for tarnwick "$program")")"
    unset times sums med
done
printf '%-10s %43s' 'geomean' ''
for interp in "${peers[@]}"; do
    printf ' %9s' "$(tr ' ' '\n' <<<"${logratio[$interp]:-}" | sed '/^$/d' |
        awk '{ s += log($1); n++ } END { if (n) printf "%.2f", exp(s / n); else print "-" }')"
done
echo

# Complex and rational values: each program against the same loops on plain numbers in Tarnwick and against
# Lua with the values as pairs of numbers. All three print the same checksum.
echo
printf '%-8s %10s %10s %10s %9s %9s %8s\n' program values plain lua 'vs plain' 'vs lua' 'peak MB'
for pair in cmandel:mandel ratsum:ratsum_plain; do
    program=${pair%%:*}
    plain=${pair#*:}
    declare -A times=() sums=()
    for ((r = 0; r < rounds; r++)); do
        for run in values plain lua; do
            case $run in
                values) cmd="$tarnwick --batch $here/programs/$program.trw" ;;
                plain) cmd="$tarnwick --batch $here/programs/$plain.trw" ;;
                lua) cmd="lua5.4 $here/programs/$program.lua" ;;
            esac
            read -r micros sum < <(run_once "$cmd")
            times[$run]+="$micros "
            sums[$run]=$sum
        done
    done
    for run in plain lua; do
        if [ "${sums[$run]}" != "${sums[values]}" ]; then
            echo "checksum mismatch in $program: ${sums[values]}, $run ${sums[$run]}" >&2
            status=1
        fi
    done
    declare -A med=()
    for run in values plain lua; do med[$run]=$(tr ' ' '\n' <<<"${times[$run]}" | sed '/^$/d' | median); done
    printf '%-8s %9.3fs %9.3fs %9.3fs %9s %9s %8s\n' "$program" \
        "$(awk -v m="${med[values]}" 'BEGIN { print m / 1e6 }')" \
        "$(awk -v m="${med[plain]}" 'BEGIN { print m / 1e6 }')" \
        "$(awk -v m="${med[lua]}" 'BEGIN { print m / 1e6 }')" \
        "$(awk -v t="${med[values]}" -v p="${med[plain]}" 'BEGIN { printf "%.2f", t / p }')" \
        "$(awk -v t="${med[values]}" -v p="${med[lua]}" 'BEGIN { printf "%.2f", t / p }')" \
        "$(peak_mb "$tarnwick --batch $here/programs/$program.trw")"
    unset times sums med
done
exit $status
