#!/usr/bin/env bash
# The Debian packages made from the built tree, unpacked into a temporary root and used there as a
# new user would: a fresh home without a data folder, the sample archive from the package, the
# window started and closed. Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
gui_pid=""
cleanup() {
  if [ -n "$gui_pid" ]; then kill -KILL "$gui_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect_eq() {  # what, got, expected
  [ "$2" = "$3" ] || fail "$1: got \"$2\", expected \"$3\""
}

# The packages, from what is built (installing does not build the tree first).
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack"
}
program_deb=$(echo "$work"/packages/tombaro_*.deb)
catalogue_deb=$(echo "$work"/packages/tombaro-catalogue_*.deb)
[ -f "$program_deb" ] && [ -f "$catalogue_deb" ] || fail "packages missing: $(ls "$work/packages")"

# Control fields: the program's version, a maintainer, library dependencies found by dpkg-shlibdeps.
for deb in "$program_deb" "$catalogue_deb"; do
  expect_eq "$(basename "$deb") version" "$(dpkg-deb -f "$deb" Version)" "$version-1"
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "$deb: no maintainer"
  [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "$deb: no description"
  dpkg-deb -f "$deb" Depends | grep -q "libc6 (>=" || fail "$deb: no library dependencies"
done
depends=$(dpkg-deb -f "$program_deb" Depends)
for package in libqt6widgets6 libqt6charts6 libcurl4 qt6-qpa-plugins qt6-translations-l10n; do
  grep -q "$package" <<<"$depends" || fail "tombaro does not depend on $package: $depends"
done
dpkg-deb -f "$catalogue_deb" Depends | grep -q libsqlite3 || fail "tombaro-catalogue does not depend on libsqlite3"

root=$work/root
dpkg-deb -x "$program_deb" "$root"
dpkg-deb -x "$catalogue_deb" "$root"
usr=$root/usr

# The desktop entry is valid and its icon is there, as SVG and in every PNG size.
entry=$usr/share/applications/Tombaro_6r49.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -q '^Name\[ru\]=' "$entry" && grep -q '^Comment\[ru\]=' "$entry" || fail "no Russian name or comment"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
for size in 16 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png"
done
[ -x "$usr/bin/$(sed -n 's/^Exec=//p' "$entry" | cut -d' ' -f1)" ] || fail "the entry's program is not in bin/"
zcat "$usr/share/man/man1/tombaro-cli.1.gz" | grep -q "draws import" || fail "tombaro-cli manual page"
[ -f "$usr/share/Tombaro_6r49/manual/index.html" ] || fail "no manual in share/Tombaro_6r49/manual"

# A new user: the data folder is made under XDG_DATA_HOME's default, the sample comes from share/.
export HOME=$work/home
unset XDG_DATA_HOME
mkdir "$HOME"
data=$HOME/.local/share/Tombaro_6r49
expect_eq "draws import --sample" "$("$usr/bin/tombaro-cli" draws import --sample)" 3622
[ -f "$data/Tombaro_6r49.ldr" ] || fail "no archive in $data"
expect_eq "files in bin/" "$(ls "$usr/bin" | tr '\n' ' ')" "Tombaro_6r49 tombaro-catalogue tombaro-cli "
expect_eq "settings (default)" "$("$usr/bin/tombaro-cli" settings | head -1)" "DataFolder=$data"
expect_eq "settings (XDG_DATA_HOME)" "$(XDG_DATA_HOME=$work/xdg "$usr/bin/tombaro-cli" settings | head -1)" \
  "DataFolder=$work/xdg/Tombaro_6r49"
expect_eq "settings (--data)" "$(XDG_DATA_HOME=$work/xdg "$usr/bin/tombaro-cli" --data "$work/own" settings | head -1)" \
  "DataFolder=$work/own"

# The window on the same folder: no start-up question (the archive is there, no download asked),
# closed by SIGTERM as by its close button, which writes the window placement.
printf '[TFormMain]\r\nDownloadDrawsOnStart=2\r\n' >"$data/Tombaro_6r49.frm"
QT_QPA_PLATFORM=offscreen "$usr/bin/Tombaro_6r49" >"$work/gui.log" 2>&1 &
gui_pid=$!
for _ in $(seq 600); do
  [ -f "$data/Tombaro_6r49.lsk" ] && break
  kill -0 "$gui_pid" 2>/dev/null || break
  sleep 0.1
done
[ -f "$data/Tombaro_6r49.lsk" ] || fail "the window did not open its stakes file: $(cat "$work/gui.log")"
sleep 1
kill -TERM "$gui_pid"
status=0
wait "$gui_pid" || status=$?
gui_pid=""
expect_eq "window exit status" "$status" 0
grep -q '^NormPos' "$data/Tombaro_6r49.frm" || fail "the window did not write its placement: $(cat "$work/gui.log")"

# The catalogue server's service runs the packaged program as its own user over /var/lib.
unit=$usr/lib/systemd/system/tombaro-catalogue.service
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
[ -x "$root$(cut -d' ' -f1 <<<"$exec_start")" ] || fail "the service's program: $exec_start"
grep -q -- "--db /var/lib/tombaro-catalogue/" <<<"$exec_start" || fail "the service's database: $exec_start"
grep -q '^User=tombaro-catalogue$' "$unit" || fail "the service's user"
"$usr/bin/tombaro-catalogue" --help | grep -q "serve --db" || fail "tombaro-catalogue --help"
echo "packages $(basename "$program_deb") $(basename "$catalogue_deb"): fine"
