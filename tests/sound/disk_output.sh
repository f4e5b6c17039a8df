#!/bin/bash
# The real sound output path: the interpreter runs with SDL's disk audio driver, which writes what would
# reach the speakers into a file, and audio_check measures it. A tone from SOUND, a wave file from
# PLAYSOUND and the same sound as a media file (not named .wav) must each arrive at their frequency and
# length, followed by silence.
#   disk_output.sh <tarnwick binary> <audio_check binary>
set -euo pipefail

binary=$(realpath "$1")
check=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
# Runs one script with the disk driver and measures what it wrote: expect HZ for MS.
play_and_measure() {
    local what=$1 script=$2 hz=$3 ms=$4 output
    printf '%s\n' "$script" > play.trw
    rm -f out.raw
    local status=0
    output=$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" timeout 20 "$binary" --batch play.trw 2>&1) || status=$?
    if [[ -n $output || $status -ne 0 ]]; then
        echo "FAIL: $what ended with status $status and printed: $output"
        failures=$((failures + 1))
        return
    fi
    if result=$("$check" measure out.raw "$hz" "$ms"); then
        echo "$what: $result"
    else
        echo "FAIL: $what, expected $ms ms at $hz Hz: $result"
        failures=$((failures + 1))
    fi
}

# SOUND 20 is below the tone range: a silent wait, so that silence follows the tone in the file.
play_and_measure "SOUND" $'SOUND 440, 200\nSOUND 20, 100' 440 200
"$check" wave tone.wav 660 150
play_and_measure "wave PLAYSOUND" $'PLAYSOUND "tone.wav"\nSOUND 20, 100' 660 150
cp tone.wav tone.media
play_and_measure "media PLAYSOUND" $'PLAYSOUND "tone.media"\nSOUND 20, 100' 660 150
# A backslash in a sound file's path separates directories, as in every path the interpreter opens (two
# backslashes in a string literal are one).
mkdir sounds
cp tone.wav sounds/tone.wav
play_and_measure "wave PLAYSOUND by a backslash path" 'PLAYSOUND "sounds\\tone.wav"
SOUND 20, 100' 660 150

if ((failures > 0)); then exit 1; fi
echo "sound output: all checks passed"
