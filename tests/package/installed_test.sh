#!/usr/bin/env bash
# The built Debian package, unpacked into a temporary root (never installed on
# this machine): its files are where a desktop looks for them and valid, and
# the installed programs run from there with a fresh HOME. The window keeps
# its working files in $XDG_DATA_HOME/Tovrask, since its own folder is the
# system's.
set -uo pipefail
deb=$(readlink -f "$1")
[ -f "$deb" ] || { echo "no package: $1"; exit 1; }

work=$(mktemp -d)
window_pid=""
cleanup() {
  [ -n "${KEEP:-}" ] && { echo "kept $work"; return; }
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
passed=0
failures=0
check() {  # check "what" command...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

dpkg-deb -x "$deb" "$root" || { echo "dpkg-deb -x failed"; exit 1; }

# ---- The files --------------------------------------------------------------
for file in usr/bin/tovrask usr/bin/tovrask-calc; do
  check "$file is an executable" test -x "$root/$file"
done
for file in usr/share/applications/tovrask.desktop \
  usr/share/metainfo/org.example.tovrask.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/tovrask.svg \
  usr/share/man/man1/tovrask.1.gz usr/share/man/man1/tovrask-calc.1.gz \
  usr/share/bash-completion/completions/tovrask-calc \
  usr/share/doc/tovrask/copyright; do
  check "$file is in the package" test -s "$root/$file"
done
# A PNG's width and height, big-endian, at bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for side in 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${side}x${side}/apps/tovrask.png
  check "the ${side}px icon is ${side}x${side}" test "$(png_size "$png" 2>/dev/null)" = "${side}x${side}"
done
check "desktop-file-validate passes" desktop-file-validate "$root/usr/share/applications/tovrask.desktop"
check "appstreamcli validate passes" \
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.tovrask.metainfo.xml"
for page in tovrask tovrask-calc; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  check "man $page renders without warnings ($warnings)" test -z "$warnings"
done

# ---- The programs, with a fresh HOME ------------------------------------------
home=$work/home
data=$work/data-home
runtime=$work/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
fresh_env=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$data"
  XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8)
run() { "${fresh_env[@]}" "$@"; }

check "tovrask-calc --version" \
  test "$(run "$root/usr/bin/tovrask-calc" --version)" = "tovrask-calc: Tovrask.exe 1.02 (11.08.2001)"
check "tovrask --version, without a display" \
  test "$(run "$root/usr/bin/tovrask" --version)" = "tovrask: Tovrask.exe 1.02 (11.08.2001)"

folder=$work/planet
mkdir -p "$folder"
printf '[CONST]\r\nGAME=game1\r\nPLANET_NAME=Alpha\r\nPOP=500\r\nIND=100\r\n' >"$folder/Tovrask.ini"
printf 'ON 0 COL = 0\r\nON 3 COL = 20\r\n' >"$folder/COL_CAP.txt"
before=$(cd "$folder" && md5sum ./*)
table=$(run SOURCE_DATE_EPOCH=0 "$root/usr/bin/tovrask-calc" "$folder")
check "tovrask-calc calculates the folder" test "$?" = 0
check "the table starts with its date" test "$(sed -n 1p <<<"$table")" = "Date : 01/01/70 00:00:00"
check "the planet is fully built in turn 10" \
  grep -qx '  10 1000.00   39.32 1000.00 1000.00  125.38' <<<"$table"
check "the table ends with the program's facts" grep -qx 'Tovrask.exe 1.02 (11.08.2001)' <<<"$table"
check "the folder is only read" test "$(cd "$folder" && md5sum ./*)" = "$before"

# The window, offscreen, until SIGTERM closes it with its closing sequence.
# env execs the program, so $! is the window's own process.
"${fresh_env[@]}" QT_QPA_PLATFORM=offscreen TOVRASK_NO_MESSAGE_BOX=1 "$root/usr/bin/tovrask" \
  >"$work/window.log" 2>&1 &
window_pid=$!
# It catches the signals before it takes its lock, and keeps one that comes
# while the window is being built until the window can close.
for _ in $(seq 200); do
  [ -e "$runtime/tovrask.lock" ] && break
  sleep 0.05
done
check "the window runs" kill -0 "$window_pid"
kill -TERM "$window_pid"
wait "$window_pid"
status=$?
window_pid=""
check "the window made its data folder" test -d "$data/Tovrask"
check "the window ends with 0 on SIGTERM (log: $(cat "$work/window.log"))" test "$status" = 0
for file in Tovrask.ini COL_CAP.txt Result.txt; do
  check "the window saved $file in \$XDG_DATA_HOME/Tovrask" test -f "$data/Tovrask/$file"
done
check "the saved schedule is the first start's" \
  test "$(cat "$data/Tovrask/COL_CAP.txt")" = $'ON 0 COL = 0\r\nON 0 CAP = 0\r'

check "the settings hold the program-wide keys" grep -q $'^MaxSizePlanet=2500.00\r$' "$data/Tovrask/Tovrask.ini"
check "nothing was written beside the programs" \
  test "$(ls -A "$root/usr/bin" | tr '\n' ' ')" = "tovrask tovrask-calc "
check "no working file landed in HOME" \
  test -z "$(find "$home" -name Tovrask.ini -o -name COL_CAP.txt -o -name Result.txt)"

# The chart library from the private library folder: the growth chart left
# open at the last close opens again once the window is shown, and only then
# come the chart library and Qt Charts. The probe ends the window then.
charts_library=$(cd "$root" && find usr/lib -name libtovrask_charts.so)
check "the chart library is in a private library folder ($charts_library)" \
  test "$(dirname "$charts_library")" = "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tovrask"
printf '[GROWTH_CHART]\r\nOpen=1\r\n' >>"$data/Tovrask/Tovrask.ini"
loaded=$(run QT_QPA_PLATFORM=offscreen TOVRASK_PROBE=shown LD_DEBUG=libs "$root/usr/bin/tovrask" 2>&1)
check "the reopened chart loads the installed chart library" \
  grep -q "calling init: $root/$charts_library" <<<"$loaded"
check "and Qt Charts with it" grep -q "calling init: .*libQt6Charts" <<<"$loaded"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
