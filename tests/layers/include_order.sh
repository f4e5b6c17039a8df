#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a higher layer. The layers, from the top:
#   driver  ->  lexer, parser, compiler  ->  exec, eval, vm  ->  runtime  ->  numeric, console
# A folder may include its own headers and those of any lower layer; the two leaves, numeric and console,
# include nothing of each other. An upward include is allowed only when the list of known ones names it,
# and a listed one that no longer exists fails too, so the list stays exact.
# Usage: include_order.sh SRC_DIR KNOWN_LIST
set -u
src=$1
known=$2

declare -A rank=([driver]=0 [lexer]=1 [parser]=1 [compiler]=1 [exec]=2 [eval]=2 [vm]=2 [runtime]=3
                 [numeric]=4 [console]=4)
failures=0
fail() { echo "$1"; failures=$((failures + 1)); }

# "FILE HEADER" pairs of the known list, without comments and blank lines.
declare -A allowed=() seen=()
while read -r file header _; do
    [[ -z $file || $file == \#* ]] && continue
    allowed["$file $header"]=1
done < "$known"

while IFS= read -r path; do
    file=${path#"$src"/}
    from=${file%%/*}
    if [[ -z ${rank[$from]+x} ]]; then
        fail "src/$file: the folder $from has no place in the layer order"
        continue
    fi
    while IFS= read -r header; do
        to=${header%%/*}
        [[ $header == */* ]] || continue  # a header of the same folder
        if [[ -z ${rank[$to]+x} ]]; then
            fail "src/$file includes $header: the folder $to has no place in the layer order"
        elif [[ $to == "$from" ]]; then
            continue
        elif (( rank[$to] < rank[$from] )); then
            if [[ -n ${allowed["src/$file $header"]+x} ]]; then
                seen["src/$file $header"]=1
            else
                fail "src/$file includes $header: $from may not include $to, a higher layer"
            fi
        elif (( rank[$to] == rank[$from] && rank[$to] == 4 )); then
            fail "src/$file includes $header: the leaves $from and $to include nothing of each other"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$path")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

for pair in "${!allowed[@]}"; do
    [[ -n ${seen[$pair]+x} ]] || fail "$pair: listed as a known upward include but not found; remove it from the list"
done

if (( failures > 0 )); then
    echo "$failures include(s) against the layer order"
    exit 1
fi
echo "every include points down the layer order"
