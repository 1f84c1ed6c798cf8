#!/usr/bin/env bash
# Checks the Windows build: tovek.exe needs only DLLs every Windows has, the
# zip holds it and its papers, and what works differently on Windows: nec2c
# run as nec2c.exe from PATH, here a stand-in (stand_in.c) that answers
# with what the native program's nec2c wrote, crashes or hangs.
#   tests/cross/check_windows.sh TOVEK.EXE PACKAGE-FOLDER WINE NATIVE-TOVEK STAND-IN.EXE
# Each check prints one line; then "N passed, N failed".
set -uo pipefail

usage="usage: $0 TOVEK.EXE PACKAGE-FOLDER WINE NATIVE-TOVEK STAND-IN.EXE"
exe=${1:?$usage}
dir=${2:?$usage}
wine=${3:?$usage}
native=${4:?$usage}
stand_in=${5:?$usage}
version=1.6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {  # check "what" command...
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
    echo "ok    $what"
  else
    failed=$((failed + 1))
    echo "FAIL  $what"
    sed 's/^/      /' "$work/out" | head -n 20
  fi
}

same() {  # same "expected" "actual"
  [ "$1" = "$2" ] || { printf 'expected: %s\nactual:   %s\n' "$1" "$2"; return 1; }
}

# The system's own DLLs: no libstdc++, libgcc or winpthread beside it.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort)
check "tovek.exe imports only system DLLs" same "" "$(grep -vx -e kernel32.dll -e msvcrt.dll <<<"$imports")"
check "tovek.exe imports the kernel" grep -qx kernel32.dll <<<"$imports"

zip=$dir/tovek-${version}-windows-x86_64.zip
check "zip holds tovek.exe, the manual, README and LICENSE" same \
  "tovek-${version}-windows-x86_64/LICENSE
tovek-${version}-windows-x86_64/README.md
tovek-${version}-windows-x86_64/tovek.exe
tovek-${version}-windows-x86_64/tovek.txt" \
  "$(unzip -Z1 "$zip" | grep -v '/$' | sort)"
unzip -q "$zip" -d "$work"
check "zip's tovek.exe prints its version" same "tovek ${version}" \
  "$("$wine" "$work/tovek-${version}-windows-x86_64/tovek.exe" --version </dev/null)"
check "zip's manual is the rendered manual page" grep -q "antenna design calculator" \
  "$work/tovek-${version}-windows-x86_64/tovek.txt"

# A folder as Windows names it under wine (Z: is the root).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# nec2c.exe is looked up on PATH alone: wine's own has none.
"$wine" "$exe" nec zepp 14.2 --summary </dev/null >"$work/summary.out" 2>"$work/summary.err"
check "nec --summary without nec2c.exe: status 69" same 69 "$?"
check "nec --summary without nec2c.exe says how to get one, on standard error only" sh -c \
  "grep -q '^tovek: nec2c.exe is not on PATH: nec2c is free software in C; build it for Windows' '$work/summary.err' && test ! -s '$work/summary.out'"

# The native program's runs of nec2c, each deck and its output kept by a
# wrapper that stands before it on PATH, as the stand-in's answers:
# nec2c.exe writes its output as a text file, so with CR LF line ends.
nec2c=$(command -v nec2c) || { echo "nec2c is not installed (Debian package nec2c)"; exit 1; }
mkdir -p "$work/native-bin" "$work/bin" "$work/answers"
cat >"$work/native-bin/nec2c" <<WRAPPER
#!/bin/sh
n=\$(( \$(ls "$work/answers" | grep -c '[.]nec\$') + 1 ))
cp "\${1#-i}" "$work/answers/\$n.nec"
"$nec2c" "\$@"
status=\$?
sed 's/\$/\r/' "\${2#-o}" >"$work/answers/\$n.out"
exit \$status
WRAPPER
chmod +x "$work/native-bin/nec2c"
cp "$stand_in" "$work/bin/nec2c.exe"
export WINEPATH STAND_IN_RECORD STAND_IN_ANSWERS
WINEPATH=$(windows_path "$work/bin")
STAND_IN_RECORD=$(windows_path "$work/record")
STAND_IN_ANSWERS=$(windows_path "$work/answers")

# The runs' folders, from the stand-ins' lines in the record, are gone.
folders_gone() {
  local pid folder unix runs=0
  while read -r pid folder; do
    case $folder in *tovek-nec-*) ;; *) echo "not a run's folder: '$folder'"; return 1 ;; esac
    unix=$("$wine" winepath -u "$folder" 2>/dev/null)
    [ -n "$unix" ] && [ ! -e "$unix" ] || { echo "left behind: $folder"; return 1; }
    runs=$((runs + 1))
  done <"$work/record"
  [ "$runs" -gt 0 ] || { echo "no run in the record"; return 1; }
}

for form in "" --json; do
  what="nec zepp 14.2 --summary${form:+ $form}"
  rm -f "$work/answers/"* "$work/record"
  PATH="$work/native-bin:$PATH" "$native" nec zepp 14.2 --summary $form >"$work/native.summary" 2>&1
  # The stand-in answers only the decks the native program gave nec2c.
  "$wine" "$exe" nec zepp 14.2 --summary $form </dev/null >"$work/windows.summary" 2>&1
  check "$what: status 0" same 0 "$?"
  check "$what: the native program's summary" cmp "$work/native.summary" "$work/windows.summary"
  check "$what: the folders of its runs are gone" folders_gone
done

rm -f "$work/record"
STAND_IN=crash "$wine" "$exe" nec zepp 14.2 --summary </dev/null >"$work/crash.out" 2>"$work/crash.err"
check "a crash of nec2c.exe: status 1" same 1 "$?"
check "a crash of nec2c.exe is named" grep -q '^tovek: nec2c crashed (0xC0000005, access violation)$' "$work/crash.err"
check "a crash of nec2c.exe: its folder is gone" folders_gone

# Wine turns SIGINT into the console's Ctrl+C event. It reaches the run,
# which ends nec2c.exe and removes the folder; then the program ends as
# Windows ends a console program on Ctrl+C, with STATUS_CONTROL_C_EXIT
# (0xC000013A), of which the shell sees the low byte.
rm -f "$work/record"
STAND_IN=hang "$wine" "$exe" nec zepp 14.2 --summary </dev/null >"$work/break.out" 2>"$work/break.err" &
running=$!
for _ in $(seq 300); do
  [ -s "$work/record" ] && break
  sleep 0.1
done
kill -INT "$running"
wait "$running"
check "Ctrl+C during a run ends the program, status 0xC000013A" same $((0xC000013A & 0xff)) "$?"
check "Ctrl+C during a run: nec2c.exe is ended" "$wine" "$stand_in" gone "$(cut -d' ' -f1 "$work/record")"
check "Ctrl+C during a run: its folder is gone" folders_gone
check "Ctrl+C during a run: nothing on standard output" test ! -s "$work/break.out"
unset WINEPATH STAND_IN_RECORD STAND_IN_ANSWERS

echo
echo "$passed passed, $failed failed"
exit "$failed"
