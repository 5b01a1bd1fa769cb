#!/bin/sh
# Makes opening.pak, the movie of examples/opening.lua: 320 x 240 at 30 frames
# a second, 0.8 s of night blue and 0.8 s of gold with a 440 Hz tone, MPEG-1
# video and MPEG audio, packed as opening.mpg. Needs ffmpeg and kgr.
#   examples/assets/make_opening.sh [KGR]
set -e
kgr="${1:-kgr}"
cd "$(dirname "$0")"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i color=c=0x102060:s=320x240:r=30:d=0.8 -f lavfi -i color=c=0xf0c020:s=320x240:r=30:d=0.8 \
  -f lavfi -i sine=frequency=440:duration=1.6:sample_rate=44100 \
  -filter_complex '[0:v][1:v]concat=n=2:v=1:a=0,format=yuv420p[v]' -map '[v]' -map 2:a \
  -c:v mpeg1video -q:v 4 -c:a mp2 -b:a 64k opening.mpg
"$kgr" pack create opening.pak opening.mpg
rm opening.mpg
