#!/bin/sh
# Makes the game's sound clips in assets/audio from nothing but synthesis and speech:
# every clip is 22050 Hz, mono, 16-bit PCM, small enough to keep in the repository.
# Needs sox and espeak-ng (apt-get install sox espeak-ng), only to make the clips again;
# the build reads the committed files. sox runs repeatably (-R), so the same tools make
# the same files.
#
# Usage: tools/make_clips.sh [OUTPUT_DIR]   (default: assets/audio beside this script)
set -eu

case "${1:-}" in
    -h|--help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "make_clips: unknown option $1 (see --help)" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "make_clips: one output folder at most (see --help)" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../assets/audio"}
for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "make_clips: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fmt="-r 22050 -c 1 -b 16"

# synth NAME SECONDS SOX-SYNTH-AND-EFFECTS...: one synthesized piece in the work folder.
synth() {
    name=$1 len=$2
    shift 2
    # shellcheck disable=SC2086
    sox -R -n $fmt "$work/$name.wav" synth "$len" "$@"
}

# silence NAME SECONDS
silence() {
    # shellcheck disable=SC2086
    sox -R -n $fmt "$work/$1.wav" trim 0 "$2"
}

# finish NAME PIECES...: joins the pieces, levels them and writes the clip.
finish() {
    name=$1
    shift
    # shellcheck disable=SC2086
    sox -R "$@" $fmt "$out/$name.wav" gain -n -3
}

# A bell-like note: a sine with its octave, dying away.
bell() {
    synth "$1" "$2" sine "$3" sine mix "$(awk "BEGIN { print $3 * 2 }")" \
        fade q 0.004 "$2" "$(awk "BEGIN { print $2 * 0.9 }")"
}

# Checkpoint: two rising bell notes.
bell chime1 0.16 880
bell chime2 0.45 1318.5
finish CheckpointChime "$work/chime1.wav" "$work/chime2.wav"

# Horn: two detuned saw tones, a minor third apart, softened and cut off cleanly.
synth horn 0.7 sawtooth 311.1 sawtooth mix 370 sawtooth mix 312.4 lowpass 1800 fade q 0.02 0.7 0.05
finish Horn "$work/horn.wav"

# Coin: a quick square-wave step up a fourth.
synth coin1 0.07 square 987.8 fade q 0.002 0.07 0.01
synth coin2 0.28 square 1318.5 fade q 0.002 0.28 0.24
finish CoinPickup "$work/coin1.wav" "$work/coin2.wav"

# Door: a pneumatic hiss over a low thud.
synth hiss 0.8 pinknoise bandpass 2500 1.2q fade q 0.03 0.8 0.5
synth thud 0.8 sine 70 fade q 0.005 0.8 0.7 gain -6
sox -R -m "$work/hiss.wav" "$work/thud.wav" "$work/door.wav"
finish DoorOpen "$work/door.wav"

# Timer warning, loopable: one beep in a half-second cycle that starts and ends in silence.
synth beep 0.12 square 1046.5 lowpass 4000 fade q 0.003 0.12 0.01
silence rest1 0.38
finish TimerWarning "$work/beep.wav" "$work/rest1.wav"

# Indicator, loopable: a relay tick and a lower tock, 0.8 s a cycle.
synth tick 0.02 sine 1800 fade q 0 0.02 0.018
synth tock 0.02 sine 1200 fade q 0 0.02 0.018
silence rest2 0.38
finish IndicatorTick "$work/tick.wav" "$work/rest2.wav" "$work/tock.wav" "$work/rest2.wav"

# Music, loopable: four seconds of A-minor arpeggio over an engine-like drone. The drone's
# frequencies fit whole cycles into four seconds and it is taken from its second four
# seconds, once the filter has settled, so its end meets its start; every note fades in and
# out, so the loop has no click.
i=0
for f in 220 261.63 329.63 440 329.63 261.63 196 246.94; do
    synth "note$i" 0.5 triangle "$f" fade q 0.02 0.5 0.12 gain -4
    i=$((i + 1))
done
sox -R "$work"/note0.wav "$work"/note1.wav "$work"/note2.wav "$work"/note3.wav \
    "$work"/note4.wav "$work"/note5.wav "$work"/note6.wav "$work"/note7.wav "$work/arp.wav"
synth drone 8 sawtooth 55 sawtooth mix 82.5 tremolo 4 40 lowpass 400 gain -8 trim 4 4
sox -R -m "$work/arp.wav" "$work/drone.wav" "$work/music.wav"
finish MusicLoop "$work/music.wav"

# Engine, loopable: one second of a low diesel rumble, played faster and louder as the engine
# revs. Its tones (30, 60 and 90 Hz) and the 10 Hz firing throb fit whole cycles into a second,
# and it is taken from the second second, once the filter has settled, so its end meets its
# start.
synth engine 2 square 30 sawtooth mix 60 sawtooth mix 90 tremolo 10 60 lowpass 600 \
    lowpass 900 trim 1 1
finish EngineLoop "$work/engine.wav"

# Menu music, loopable: eight seconds of a calm C-major arpeggio over a soft pad, every note
# faded in and out so the loop has no click; the pad's tones fit whole cycles into eight
# seconds, likewise taken once its filter has settled.
i=0
for f in 261.63 329.63 392 523.25 349.23 440 523.25 440 392 493.88 587.33 493.88 329.63 392 \
    523.25 392; do
    synth "tune$i" 0.5 sine "$f" sine mix "$(awk "BEGIN { print $f * 2 }")" \
        fade q 0.03 0.5 0.2 gain -6
    i=$((i + 1))
done
set --
i=0
while [ $i -lt 16 ]; do
    set -- "$@" "$work/tune$i.wav"
    i=$((i + 1))
done
sox -R "$@" "$work/tune.wav"
synth pad 16 triangle 65.5 triangle mix 98.25 lowpass 300 gain -12 trim 8 8
sox -R -m "$work/tune.wav" "$work/pad.wav" "$work/menu.wav"
finish MenuMusic "$work/menu.wav"

# Level complete: a rising major arpeggio with the last note held.
synth j1 0.14 triangle 523.25 fade q 0.005 0.14 0.03
synth j2 0.14 triangle 659.25 fade q 0.005 0.14 0.03
synth j3 0.14 triangle 783.99 fade q 0.005 0.14 0.03
synth j4 0.9 triangle 1046.5 triangle mix 1318.5 fade q 0.005 0.9 0.6
finish LevelComplete "$work/j1.wav" "$work/j2.wav" "$work/j3.wav" "$work/j4.wav"

# Park point: a falling two-note bell, "ding-dong".
bell dong1 0.3 987.8
bell dong2 0.6 784
finish ParkPoint "$work/dong1.wav" "$work/dong2.wav"

# Seat belts: a cabin chime, then the announcement.
bell cabin 0.5 659.25
espeak-ng -v en -s 150 -w "$work/speech_raw.wav" "Please fasten your seat belts."
sox -R "$work/speech_raw.wav" $fmt "$work/speech.wav"
finish SeatBeltAnnouncement "$work/cabin.wav" "$work/speech.wav"

# Menu click: a very short, bright blip.
synth click 0.03 sine 2200 fade q 0 0.03 0.028
finish MenuClick "$work/click.wav"

ls -l "$out"
