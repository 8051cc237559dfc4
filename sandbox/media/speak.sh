#!/bin/sh
# speak.sh SCRIPT OUTPUT: reads a script aloud in Mandarin into an MP3, an MP4, or a WAV of 8 kHz mono.
# The script's first line is the length in seconds, to which the speech is padded or cut.
set -eu
script=$1
output=$2
seconds=$(head -n 1 "$script")

encode() {
    tail -n +2 "$script" | espeak-ng -v cmn-latn-pinyin -s 150 --stdin --stdout |
        ffmpeg -loglevel error -y -i - "$@" -af apad -t "$seconds" "$output"
}

mkdir -p "$(dirname "$output")"
case $output in
*.mp3)
    encode -codec:a libmp3lame -b:a 64k -compression_level 9
    ;;
*.wav)
    encode -ar 8000 -ac 1 -codec:a pcm_s16le
    ;;
*.mp4)
    encode -f lavfi -i 'gradients=s=160x90:r=15:c0=0x1f4e5f:c1=0x5fb49c:c2=0xf6d186:n=3:speed=0.02:seed=7' \
        -vf scale=640:360 -codec:v libx264 -preset ultrafast -pix_fmt yuv420p -g 15 -codec:a aac -b:a 48k \
        -movflags +faststart
    ;;
esac
