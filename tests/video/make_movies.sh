#!/bin/sh
# Makes the test movies into the folder $1 with the ffmpeg tool: 320x240 at
# 30 frames a second in three colour segments (red, green, blue, 0.4 s each)
# with a 440 Hz tone (reversed.avi: blue, green, red, silent), in several containers and codecs, and the files that
# must fail: sound without video, a file of no known format, a cut-off file.
set -e
out="$1"
mkdir -p "$out"
cd "$out"
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
seg() { echo "-f lavfi -i color=c=$1:s=320x240:r=30:d=0.4"; }
colours="$(seg red) $(seg lime) $(seg blue) -f lavfi -i sine=frequency=440:duration=1.2:sample_rate=44100"
concat='[0:v][1:v][2:v]concat=n=3:v=1:a=0,format=yuv420p[v]'
# shellcheck disable=SC2086
ff $colours -filter_complex "$concat" -map '[v]' -map 3:a -c:v mpeg1video -q:v 2 -c:a mp2 -b:a 128k colours.mpg
# shellcheck disable=SC2086
ff $colours -filter_complex "$concat" -map '[v]' -map 3:a -c:v mpeg4 -q:v 2 -c:a pcm_s16le colours.avi
# shellcheck disable=SC2086
ff $colours -filter_complex "$concat" -map '[v]' -an -c:v libx264 -preset ultrafast silent.mp4
# The same in the other order, blue first, to tell two movies of one name apart.
# shellcheck disable=SC2086
ff $(seg blue) $(seg lime) $(seg red) -filter_complex "$concat" -map '[v]' -c:v mpeg4 -q:v 2 reversed.avi
ff -f lavfi -i sine=frequency=440:duration=1:sample_rate=44100 tone.wav
printf 'this is no movie at all, only some words in a file\n' > words.mpg
head -c 3000 colours.avi > cut.avi
# A longer one for release-while-playing: 10 s.
ff -f lavfi -i testsrc=s=320x240:r=30:d=10 -f lavfi -i sine=frequency=300:duration=10 -c:v mpeg1video -c:a mp2 long.mpg
touch stamp
