#!/usr/bin/env bash
# Follows docs/publishing-updates.md as a maker would: makes a key pair,
# signs an update folder, serves it on 127.0.0.1 and runs the updater of a
# test copy whose brmupdate.ini names the local server and the public key
# (nothing is rebuilt); then the refusals the document describes. Needs no
# display. Exit status 0 when every step is as the document says, 77 when
# python3 (the local web server) is missing.
#   tests/updater/publishing-updates.sh PROGRAM-DIR
set -euo pipefail
export LC_ALL=C
program=$(cd "${1:?usage: publishing-updates.sh PROGRAM-DIR}" && pwd)
publish=$program/brm-update-publish
updater=$program/Brenmoor-Internet-Update
command -v python3 > /dev/null || { echo "python3 is needed for the local web server"; exit 77; }

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
expect_file() {  # file, expected bytes
  [ "$(cat "$1")" = "$2" ] || fail "$1 holds '$(cat "$1")', not '$2'"
}
cd "$work"

# 2. The key pair: the secret readable by its owner only, the public key as
# 64 hex digits, also printed.
"$publish" keygen secret.key public.key > printed.key
[ "$(stat -c %a secret.key)" = 600 ] || fail "secret.key has mode $(stat -c %a secret.key)"
grep -qxE '[0-9a-f]{64}' public.key || fail "public.key is not 64 hex digits"
[ "$(cat printed.key)" = "$(cat public.key)" ] || fail "keygen printed another key"
"$publish" keygen secret.key other.key > /dev/null 2>&1 && fail "keygen overwrote the secret key"

# The test copy: the tables and help of the build, as installed.
mkdir test-copy release
cp "$program"/brmnoc[1-5] "$program"/brmhelp.txt test-copy/

# 4. An update folder: a changed help file, an official brmnoc2 (here: the
# same numbers in other bytes) and brmnoc1 as it already is.
printf 'New help\r\n' > release/brmhelp.txt
cp "$program"/brmnoc1 release/
{ cat "$program"/brmnoc2; printf '\r\n'; } > release/brmnoc2
"$publish" sign --key secret.key --out site release/*
for file in brmhelp.txt brmnoc1 brmnoc2 updatefiles.txt updatemanifest.txt updatemanifest.sig; do
  [ -f "site/2004autoupdate/$file" ] || fail "sign did not write site/2004autoupdate/$file"
done
[ "$(stat -c %s site/2004autoupdate/updatemanifest.sig)" = 64 ] || fail "the signature is not 64 bytes"

# 6. Served on 127.0.0.1, on a port that is free.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory site > server.log 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' server.log | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the local web server did not start: $(cat server.log)"
printf 'server=http://127.0.0.1:%s/\r\npublicKey=%s\r\n' "$port" "$(cat public.key)" > test-copy/brmupdate.ini

update() {  # runs the test copy's updater as from a scheduled job: no display
  status=0
  (cd test-copy && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$updater" --exit-when-done) \
    > out.txt 2> err.txt || status=$?
}
tab=$'\t'

update
[ "$status" = 0 ] || fail "the update ended with $status: $(cat out.txt err.txt)"
expect_file out.txt "brmhelp.txt${tab}installed
brmnoc1${tab}already current
brmnoc2${tab}installed
Update complete!"
cmp -s release/brmnoc2 test-copy/brmnoc2 || fail "brmnoc2 was not replaced"
expect_file test-copy/brmhelp.txt $'New help\r'
# The tables it replaced are kept, all five.
kept=(test-copy/previous-tables/*/)
[ ${#kept[@]} = 1 ] || fail "previous-tables holds ${#kept[@]} sets"
for n in 1 2 3 4 5; do
  cmp -s "$program/brmnoc$n" "${kept[0]}brmnoc$n" || fail "previous-tables lacks the old brmnoc$n"
done
# No working list is left in the program folder.
[ ! -e test-copy/updatefiles.txt ] && [ ! -e test-copy/updatefiles2.txt ] || fail "a working list was left"

# A second run finds everything current and downloads nothing again.
update
[ "$status" = 0 ] || fail "the second update ended with $status"
expect_file out.txt "brmhelp.txt${tab}already current
brmnoc1${tab}already current
brmnoc2${tab}already current
Update complete!"

# A file changed on the server after signing is refused; the old one stays.
printf 'Changed on the way\r\n' > site/2004autoupdate/brmhelp.txt
printf 'Old help\r\n' > test-copy/brmhelp.txt
update
[ "$status" = 1 ] || fail "a tampered file ended with $status"
grep -qxF "brmhelp.txt${tab}does not match the signed list of files - the old file is kept" out.txt ||
  fail "the tampered file was not refused: $(cat out.txt)"
expect_file test-copy/brmhelp.txt $'Old help\r'

# 7. Signed with a new key: the copy with the old key refuses everything.
"$publish" keygen new-secret.key new-public.key > /dev/null
"$publish" sign --key new-secret.key --out site release/*
update
[ "$status" = 1 ] || fail "a foreign signature ended with $status"
grep -qxF "Unable to download - the update's signature does not match the Brenmoor's key, so no files were replaced." out.txt ||
  fail "the foreign signature was not refused: $(cat out.txt)"
expect_file test-copy/brmhelp.txt $'Old help\r'
# ... until its brmupdate.ini (or a new build) holds the new public key.
printf 'server=http://127.0.0.1:%s/\r\npublicKey=%s\r\n' "$port" "$(cat new-public.key)" > test-copy/brmupdate.ini
update
[ "$status" = 0 ] || fail "the new key's update ended with $status: $(cat out.txt)"
expect_file test-copy/brmhelp.txt $'New help\r'

# A server that is not there is named, with the reason.
kill "$server_pid"
wait "$server_pid" 2> /dev/null || true
server_pid=
update
[ "$status" = 1 ] || fail "no server ended with $status"
expect_file out.txt "Unable to download - the update server http://127.0.0.1:$port/ did not send its list of files: Connection refused."

echo "publishing-updates: every step as docs/publishing-updates.md says"
