#!/bin/bash
# Runs that end abruptly keep every line they wrote, although most of it was still in the interpreter's file
# buffer. First a script writing lines without end is interrupted by SIGINT (Ctrl-C) and by SIGTERM: it shows
# each number on standard output after its PRINT #, so the last number shown is a line the file must hold.
# Then scripts that end with SYSTEM and with a runtime error that stops them, the file still open.
set -u
tarnwick=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/writer.trw" <<'SCRIPT'
OPEN "lines.txt" FOR OUTPUT AS #1
i = 0
DO
  i = i + 1
  PRINT #1, "line "; i
  PRINT i
LOOP
SCRIPT

failures=0
for signal in INT TERM; do
  rm -f "$work/lines.txt" "$work/shown.txt"
  (cd "$work" && exec "$tarnwick" --batch writer.trw > shown.txt) &
  pid=$!
  # Until many buffers of lines have been written (at most 30 s, however busy the machine).
  for _ in $(seq 300); do
    (( $(wc -l < "$work/shown.txt" 2>/dev/null || echo 0) >= 2000 )) && break
    sleep 0.1
  done
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  lastShown=$(tail -n 2 "$work/shown.txt" | grep -E '^[0-9]+$' | tail -n 1)
  # The complete lines (CR LF ended) must be exactly line 1 ... line N; a last line may be cut.
  report=$(awk -v RS='\r\n' '
    { if ($0 != "line " NR) { if (RT == "") exit; print "line " NR " reads: " $0; bad = 1; exit } n = NR }
    END { if (!bad) print "complete " n }' "$work/lines.txt")
  complete=${report#complete }
  if [[ "$report" != complete* ]]; then
    echo "SIG$signal: the file is out of order: $report"; failures=$((failures + 1))
  elif [[ -z "$lastShown" || "$lastShown" -lt 1000 ]]; then
    echo "SIG$signal: the script showed too little before the signal (last number '$lastShown')"; failures=$((failures + 1))
  elif (( complete < lastShown )); then
    echo "SIG$signal: the file ends at line $complete, but line $lastShown had been written"; failures=$((failures + 1))
  elif (( status != 128 + $(kill -l "$signal") )); then
    echo "SIG$signal: exit status $status, expected the signal's"; failures=$((failures + 1))
  else
    echo "SIG$signal: $complete lines in the file, last shown $lastShown"
  fi
done
# Scripts that end with the file still open: all 100 000 lines must be there.
for ending in "SYSTEM 3" "DSET nowhere, 1, 1"; do
  printf 'OPEN "lines.txt" FOR OUTPUT AS #1\nFOR i = 1 TO 100000 : PRINT #1, "line "; i : NEXT\n%s\n' "$ending" \
    > "$work/ending.trw"
  rm -f "$work/lines.txt"
  (cd "$work" && "$tarnwick" --batch ending.trw > /dev/null)
  lines=$(awk -v RS='\r\n' '$0 == "line " NR { n = NR } END { print n + 0 }' "$work/lines.txt")
  if (( lines != 100000 )); then
    echo "$ending: $lines lines in the file, expected 100000"; failures=$((failures + 1))
  else
    echo "$ending: all lines in the file"
  fi
done
exit $failures
