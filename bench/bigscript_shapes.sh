#!/usr/bin/env bash
# Generates scripts of 1 000 000 lines and measures how long Tarnwick takes to load, tokenize, parse and run
# each, and its peak memory (GNU time: wall seconds, CPU seconds, maximum resident set). Not a test.
# Usage: bench/bigscript_shapes.sh [binary ...]   (default build/tarnwick; several binaries are measured side by side)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
(( $# )) || set -- "$root/build/tarnwick"
binaries=()
for binary in "$@"; do binaries+=("$(realpath "$binary")"); done
[ -x /usr/bin/time ] || { echo "GNU time is needed (Debian package: time)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# simple: one assignment a line. mix: assignments, a single-line IF, PRINT # to a file, a label and a comment
# in turn. imports: the mix in ten files of 100 000 lines each, pulled in by a main script.
awk 'BEGIN { for (i = 0; i < 1000000; i++) print "x = 1" }' > simple.trw
mix() {  # prefix, groups of five lines
    awk -v p="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) {
        print "a = b + 1"; print "IF x > 3 THEN y = 2"; print "PRINT #1, a"; print p i ":"; print "'"'"' note" } }'
}
{ echo 'OPEN "out.txt" FOR OUTPUT AS #1'; mix L 200000; echo 'CLOSE #1'; } > mix.trw
{
    echo 'OPEN "out.txt" FOR OUTPUT AS #1'
    for k in 0 1 2 3 4 5 6 7 8 9; do mix "M${k}_" 20000 > "part$k.trw"; echo "import \"part$k.trw\""; done
    echo 'CLOSE #1'
} > imports.trw

printf '%-8s %-40s %8s %8s %9s\n' script binary wall cpu 'peak MB'
for script in simple mix imports; do
    for binary in "${binaries[@]}"; do
        /usr/bin/time -f '%e %U %S %M' -o time.out "$binary" -b "$script.trw" > /dev/null
        read -r wall user sys rss < time.out
        printf '%-8s %-40s %7ss %7.2fs %9d\n' "$script" "$binary" "$wall" "$(awk "BEGIN { print $user + $sys }")" \
            $((rss / 1024))
    done
done
