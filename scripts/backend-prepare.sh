#!/usr/bin/env bash
# Prepares a data folder for the reference back-end: a local CA and a server
# certificate for 127.0.0.1/localhost, demo lesson clips and posters, a random
# Vimeo stand-in token and the back-end's settings file with the demo accounts.
# Safe to run again: it only makes what is missing.
# Usage: backend-prepare.sh [--fast-password-hashing] DATA_DIR
#   --fast-password-hashing  the cheapest Argon2id cost, for test runs that sign in
#                            hundreds of times (never for anything but tests)
set -euo pipefail

fast_hashing=no
if [ "${1:-}" = "--fast-password-hashing" ]; then
  fast_hashing=yes
  shift
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--fast-password-hashing] DATA_DIR" >&2
  exit 2
fi
umask 077
mkdir -p "$1"
data=$(cd "$1" && pwd -P)
mkdir -p "$data/tls" "$data/media" "$data/outbox" "$data/uploads"

# --- TLS: a CA of our own, trusted by the client through its settings file ---
tls="$data/tls"
if [ ! -s "$tls/server.pem" ] || [ ! -s "$tls/server.key" ] || [ ! -s "$tls/ca.pem" ]; then
  work=$(mktemp -d "$tls/.issue.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -keyout "$work/ca.key" -out "$work/ca.pem" -days 3650 -subj "/CN=Quorvel local development CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -keyout "$work/server.key" -out "$work/server.csr" -subj "/CN=127.0.0.1" 2>/dev/null
  printf '%s\n' "subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost" "basicConstraints=critical,CA:FALSE" \
    "keyUsage=critical,digitalSignature" "extendedKeyUsage=serverAuth" > "$work/server.ext"
  openssl x509 -req -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial \
    -days 825 -sha256 -extfile "$work/server.ext" -out "$work/server.pem" 2>/dev/null
  # The CA key is not kept: nothing else can ever be signed with a CA the client trusts.
  mv "$work/server.key" "$tls/server.key"
  mv "$work/server.pem" "$tls/server.pem"
  chmod 644 "$work/ca.pem"
  mv "$work/ca.pem" "$tls/ca.pem"
  rm -rf "$work"
  trap - EXIT
fi

# --- media: 110-second lessons at three heights, and posters ---
# Each clip shows its height and a running clock burned into the picture, plays a tone and
# carries an embedded English subtitle track (a new line every 4 s), so that a switch of
# rendition at 1:23.5 can be seen and heard to land on the same second. Cheap to make: low
# bitrate, the fastest preset. Clips of an older, shorter kind are made again.
clip_seconds=110
subtitles="$data/media/.lesson.srt"
make_subtitles() {
  [ -s "$subtitles" ] && return 0
  local line=0 start end
  : > "$subtitles.partial"
  for ((start = 0; start + 4 <= clip_seconds; start += 4)); do
    line=$((line + 1))
    end=$((start + 3))
    printf '%d\n00:%02d:%02d,000 --> 00:%02d:%02d,500\nLesson subtitle %d\n\n' \
      "$line" $((start / 60)) $((start % 60)) $((end / 60)) $((end % 60)) "$line" >> "$subtitles.partial"
  done
  mv "$subtitles.partial" "$subtitles"
}
clip_is_current() { # FILE
  [ -s "$1" ] || return 1
  local seconds
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$1" 2>/dev/null || echo 0)
  [ "${seconds%%.*}" -ge 100 ] 2>/dev/null
}
make_clip() { # HEIGHT WIDTH
  local target="$data/media/clip-$1.mp4"
  clip_is_current "$target" && return 0
  make_subtitles
  local partial="$data/media/.clip-$1.partial.mp4"
  ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "testsrc2=size=$2x$1:rate=25:duration=$clip_seconds" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$clip_seconds" \
    -i "$subtitles" \
    -map 0:v -map 1:a -map 2:s \
    -vf "drawtext=text='$1p %{pts\\:hms}':fontsize=$(($1 / 8)):fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=$(($1 / 40)):x=(w-tw)/2:y=h/12" \
    -c:v libx264 -preset ultrafast -crf 30 -maxrate $(($1 * 2))k -bufsize $(($1 * 4))k -pix_fmt yuv420p -g 25 \
    -c:a aac -b:a 64k -c:s mov_text -metadata:s:s:0 language=eng -disposition:s:0 default \
    -movflags +faststart "$partial"
  mv "$partial" "$target"
}
make_clip 360 640
make_clip 720 1280
make_clip 1080 1920
rm -f "$subtitles"

# One lesson (the first of Physics) plays copies that carry chapters of their own, the same
# four the Vimeo stand-in lists for it: a copy of the streams, so cheap to make.
chapters="$data/media/.chapters.txt"
printf '%s\n' ';FFMETADATA1' \
  '[CHAPTER]' 'TIMEBASE=1/1000' 'START=0' 'END=30000' 'title=Introduction' \
  '[CHAPTER]' 'TIMEBASE=1/1000' 'START=30000' 'END=60000' 'title=Worked example' \
  '[CHAPTER]' 'TIMEBASE=1/1000' 'START=60000' 'END=90000' 'title=Practice' \
  '[CHAPTER]' 'TIMEBASE=1/1000' 'START=90000' 'END=110000' 'title=Summary' > "$chapters"
for height in 360 720 1080; do
  target="$data/media/clip-$height-chapters.mp4"
  clip_is_current "$target" && continue
  ffmpeg -nostdin -loglevel error -y -i "$data/media/clip-$height.mp4" -i "$chapters" \
    -map 0 -map_metadata 0 -map_chapters 1 -c copy -movflags +faststart \
    "$data/media/.clip-$height-chapters.partial.mp4"
  mv "$data/media/.clip-$height-chapters.partial.mp4" "$target"
done
rm -f "$chapters"

colours=("#1e3c72:#2a5298" "#8e2de2:#4a00e0" "#11998e:#38ef7d" "#f7971e:#ffd200" "#c31432:#240b36" "#0f2027:#2c5364")
for i in "${!colours[@]}"; do
  target="$data/media/poster-$((i + 1)).jpg"
  [ -s "$target" ] && continue
  from=${colours[$i]%%:*}
  to=${colours[$i]##*:}
  convert -size 640x360 "gradient:$from-$to" -quality 85 "$data/media/.poster.partial.jpg"
  mv "$data/media/.poster.partial.jpg" "$target"
done
chmod 644 "$data"/media/*

# --- settings: kept once written, so the token and passwords stay stable ---
settings="$data/backend.ini"
if [ ! -s "$settings" ]; then
  token=$(openssl rand -hex 16)
  cat > "$settings.partial" <<INI
; Settings of the Quorvel reference back-end, written by backend-prepare.sh.
; Relative paths are relative to this file's folder.
[server]
host=127.0.0.1
port=8443
data_dir=.
media_dir=media
tls_certificate=tls/server.pem
tls_private_key=tls/server.key
ca_certificate=tls/ca.pem

[vimeo]
; The bearer token the Vimeo stand-in accepts; the client gets it through client.ini.
access_token=$token

[appcast]
version=1.0.0

[client]
maker_page=https://veldra.example/

[accounts]
; Demo accounts, created when the database is new (documented in backend/README.md).
student_name=Demo Student
student_email=student@quorvel.example
student_phone=01000000001
student_password=quorvel-student
admin_name=Demo Administrator
admin_email=admin@quorvel.example
admin_phone=01000000002
admin_password=quorvel-admin

[limits]
max_image_bytes=5242880
max_request_bytes=12582912

[security]
; Argon2id cost of the stored password hashes.
password_hash_passes=2
password_hash_memory_kib=19456
INI
  mv "$settings.partial" "$settings"
fi
if [ "$fast_hashing" = yes ]; then
  sed -i -e 's/^password_hash_passes=.*/password_hash_passes=1/' \
    -e 's/^password_hash_memory_kib=.*/password_hash_memory_kib=64/' "$settings"
fi
echo "back-end data ready in $data"
