#!/bin/bash
# A script that writes lines to a file without end is interrupted by SIGINT (Ctrl-C) and by SIGTERM: every
# line whose PRINT # finished before the signal must be in the file, although most of them were still in the
# interpreter's file buffer when the signal came. The script shows each number on standard output after its
# PRINT #, so the last number shown is a line the file must hold.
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
  # Long enough for many buffers of lines to have been written.
  sleep 1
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
exit $failures
