#!/bin/bash
# Hostile input: scripts that try to exhaust memory, the stack or the loader, or that are not text at all.
# Each case must end with a clear message (or the right result) and a normal exit, with status 1 when the
# run was refused or stopped: no abort, no sanitizer report, no hang. The scripts are generated here, since some are megabytes long.
#   hostile_inputs.sh <tarnwick binary>
set -uo pipefail

binary=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
# check NAME STATUS EXPECTED SCRIPT [ARG]: runs `tarnwick -b SCRIPT` (or the path ARG, when given, as the
# script) and wants the exit status STATUS and the line EXPECTED in the output; "!" before EXPECTED wants
# that line absent.
check() {
    local name=$1 status=$2 expected=$3 script=$4 path=${5:-$4}
    local output actual
    output=$(timeout 300 "$binary" -b "$path" 2>&1 < /dev/null | tr -d '\0')
    actual=${PIPESTATUS[0]}
    local found=yes
    grep -qxF -- "${expected#!}" <<<"$output" || found=no
    if [[ $actual != "$status" ]] || { [[ $expected != !* ]] && [[ $found == no ]]; } ||
        { [[ $expected == !* ]] && [[ $found == yes ]]; }; then
        echo "FAIL: $name: status $actual (wanted $status), wanted line '$expected'"
        echo "$output" | head -c 2000 | sed 's/^/  | /'
        failures=$((failures + 1))
    fi
}
repeat() { local text=$1 count=$2; yes -- "$text" | head -n "$count" | tr -d '\n'; }

# Bytes that are not text: NUL, control and high bytes, invalid UTF-8.
printf 'PRINT "ok"\n\x00\x01\xff\xfe\nPRINT 2\n' > binary.trw
check "NUL and binary bytes" 1 "Execution aborted due to  1 syntax error(s)." binary.trw
printf 'PRINT "\xff\xfe\xc3" + "\x80"\nPRINT "after"\n' > utf8.trw
check "invalid UTF-8 in strings" 0 "after" utf8.trw

# Size: one 10 MB line, a million lines.
{ printf 'x$ = "'; head -c 10000000 /dev/zero | tr '\0' a; printf '"\nPRINT LEN(x$)\n'; } > long_line.trw
check "a 10 MB line" 0 "10000000" long_line.trw
{ yes NOP | head -n 1000000; echo 'PRINT "end"'; } > many_lines.trw
check "a million lines" 0 "end" many_lines.trw

# Nesting of every kind ends with its message, never with a stack overflow.
echo "PRINT $(repeat '(' 100000)1$(repeat ')' 100000)" > parens.trw
check "deep parentheses" 1 "Expression too deeply nested" parens.trw
echo "PRINT $(repeat 'LEN(STR$(' 5000)1$(repeat '))' 5000)" > calls.trw
check "deep function calls" 1 "Expression too deeply nested" calls.trw
echo "PRINT $(repeat 'NOT ' 5000)1" > nots.trw
check "deep NOT" 1 "Expression too deeply nested" nots.trw
echo "PRINT 2$(repeat '^2' 5000)" > powers.trw
check "deep powers" 1 "Expression too deeply nested" powers.trw
{ yes 'IF 1 THEN' | head -n 100000; yes 'END IF' | head -n 100000; echo 'PRINT "ifs"'; } > ifs.trw
check "deep IF blocks" 0 "ifs" ifs.trw
echo "$(repeat 'IF 1 THEN ' 100000)PRINT 1" > inline_ifs.trw
check "deep single-line IFs" 1 "Syntax error: single-line IF nested too deeply" inline_ifs.trw
{ for i in $(seq 70000); do echo "FOR i$i = 1 TO 1"; done; yes NEXT | head -n 70000; } > fors.trw
check "deep FOR loops" 1 "FOR loops nested too deeply" fors.trw
printf 'SUB r(n)\n  r n + 1\nEND SUB\nr 1\nPRINT "after"\n' > recursion.trw
check "endless recursion" 1 "!after" recursion.trw
printf 'top:\nGOSUB top\n' > gosubs.trw
check "endless GOSUB" 1 "GOSUB nested too deeply" gosubs.trw

# A flat chain of operators is not nesting: it has no length limit.
echo "PRINT 1$(repeat '+1' 100000)" > chain.trw
check "a flat chain of 100001 terms" 0 "100001" chain.trw
echo "s\$ = \"a\": PRINT LEN(s\$$(repeat ' & s$' 100000))" > concat_chain.trw
check "a flat chain of concatenations" 0 "100001" concat_chain.trw

# Texts that double until no memory holds them stop at the text limit, naming the operation.
for op in '+' '&'; do
    printf 'PRINT "before"\nx$ = "a"\nFOR i = 1 TO 40: x$ = x$ %s x$: NEXT i\nPRINT "not reached"\n' "$op" > "double$op.trw"
    check "doubling with $op" 1 "Out of memory in $op" "double$op.trw"
    check "doubling with $op keeps earlier output" 1 "before" "double$op.trw"
done
printf 'x$ = "a"\nFOR i = 1 TO 40: x$ &= x$: NEXT i\n' > double_compound.trw
check "doubling with &=" 1 "Out of memory in &=" double_compound.trw
printf 'DIM a$(3)\na$(1) = "a"\nFOR i = 1 TO 40: a$(1) += a$(1): NEXT i\n' > double_element.trw
check "doubling an element with +=" 1 "Out of memory in +=" double_element.trw
printf 'x$ = "a"\nFOR i = 1 TO 40: x$ = x$ + x$ + "": NEXT i\n' > double_expression.trw
check "doubling inside an expression" 1 "Out of memory in +" double_expression.trw
printf 'DIM a(10000000)\nj$ = JOIN$(a(), STRING$(1000, "-"))\n' > join.trw
check "JOIN\$ of ten million elements" 1 "Out of memory in JOIN\$" join.trw
printf 'PRINT SPC(1e15); "x"\n' > spc.trw
check "SPC of 1e15" 1 "Out of memory in SPC" spc.trw
printf 'PRINT TAB(1e15); "x"\nPRINT TAB(nan); "y"\n' > tab.trw
check "TAB of 1e15 stays on the line" 0 "y" tab.trw

# Memory running out where no limit applies (many large texts at once, here under a small address-space
# limit) ends the run with a message, the earlier output kept. The sanitizer runtime cannot start under
# such a limit, so its build skips this case.
if [[ $(ldd "$binary" 2>/dev/null) != *libasan* ]]; then
    printf 'PRINT "before"\nDIM a$(100)\nFOR i = 1 TO 100\n  a$(i) = STRING$(200000000, "x")\nNEXT i\n' > many_texts.trw
    output=$( (ulimit -v 2000000; timeout 300 "$binary" -b many_texts.trw 2>&1; echo "status $?") )
    [[ $output == $'before\nOut of memory\nstatus 1' ]] ||
        { echo "FAIL: memory running out: $output"; failures=$((failures + 1)); }
fi

# Huge and NaN counts and widths in every function that builds a text.
# Each wants its message line, or its result printed between brackets.
producers=(
    'STRING$(1e15, "x")|Out of memory in STRING$' 'STRING$(nan, "x")|[]' 'SPACE$(1e300)|Out of memory in SPACE$'
    'SPACE$(nan)|[]' 'SPC$(1e15)|Out of memory in SPACE$' 'LEFT$("abc", 1e300)|[abc]' 'RIGHT$("abc", nan)|[]'
    'MID$("abc", nan, 1e300)|[]' 'MID$("abc", 2, 1e300)|[bc]' 'BIN$(5, 1e15)|Out of memory in BIN$'
    'HEX$(nan, nan)|[0]' 'OCT$(1e300)|[777777777777777777777]' 'BASE$(5, 2, 1e15)|Out of memory in BASE$'
    'BASE$(nan, nan)|Base out of range in BASE$ (must be 2..36)' 'STR$(nan)|[nan]'
    'CHR$(nan)|Illegal function call in CHR$ (0..255)'
    'REPLACE$(STRING$(100000, "a"), "a", STRING$(10000, "b"))|Out of memory in REPLACE$'
)
for case in "${producers[@]}"; do
    printf 'r$ = %s\nPRINT "["; r$; "]"\n' "${case%%|*}" > producer.trw
    status=0
    [[ ${case#*|} == Out* ]] && status=1  # a refused text stops the run, which then counts as failed
    check "${case%%|*}" "$status" "${case#*|}" producer.trw
done

# A NaN bound or step ends a FOR loop before its body; so does a loop variable set to NaN.
printf 'FOR i = 1 TO nan: PRINT "body": NEXT i\nFOR i = nan TO 1: PRINT "body": NEXT i\nFOR i = 1 TO 2 STEP nan: PRINT "body": NEXT i\nFOR i = 1 TO 5: i = nan: NEXT i\nPRINT "done"\n' > for_nan.trw
check "FOR with NaN" 0 "done" for_nan.trw
check "FOR with NaN runs no body" 0 "!body" for_nan.trw

# Loading: a file that imports itself under ever longer paths, pipes, devices and directories.
printf 'PRINT "p"\nimport "./self.trw"\nimport "./self.trw"\n' > self.trw
check "self-import under other paths" 0 "p" self.trw
printf 'PRINT "piped"\n' > piped.inc
output=$(timeout 60 "$binary" -b <(cat piped.inc) 2>&1)
[[ $output == piped ]] || { echo "FAIL: a script from a named pipe: $output"; failures=$((failures + 1)); }
output=$(timeout 60 "$binary" -b /dev/stdin < piped.inc 2>&1)
[[ $output == piped ]] || { echo "FAIL: a script from /dev/stdin: $output"; failures=$((failures + 1)); }
check "/dev/zero as the script" 1 "Could not read file: /dev/zero (larger than 16 MB)" /dev/zero
mkdir folder.trw
check "a directory as the script" 1 "Could not read file: folder.trw" folder.trw
printf 'import "/dev/zero"\nPRINT "still runs"\n' > import_zero.trw
check "importing /dev/zero" 0 'Import error: Could not read file "/dev/zero" (larger than 16 MB)' import_zero.trw
check "importing /dev/zero goes on" 0 "still runs" import_zero.trw

# Sound files that are no regular files: some decoders read a whole file first, which on a device or on a
# named pipe that nobody writes to would never end. A media file is refused with its message, a wave file
# without a word.
ln -s /dev/zero endless.wav
mkfifo unwritten.mp3
printf 'PLAYSOUND "/dev/zero"\nPLAYSOUND "unwritten.mp3", "async"\nPLAYSOUND "endless.wav"\nPLAYSOUND "endless.wav", "loop"\nPRINT "after the sounds"\n' > devices.trw
check "PLAYSOUND of /dev/zero" 0 "Error playing audio file: /dev/zero" devices.trw
check "PLAYSOUND of a named pipe" 0 "Error playing audio file: unwritten.mp3" devices.trw
check "PLAYSOUND of a device as a wave file" 0 "after the sounds" devices.trw

if ((failures > 0)); then
    echo "$failures hostile input(s) not handled"
    exit 1
fi
echo "hostile inputs: every case ended with its message and a normal exit"
