#!/usr/bin/env bash
# Checks the Debian package and the portable archive that `./dev.sh package`
# wrote:  tests/package/check_packages.sh <folder holding them> [ARCH]
# ARCH is a Debian architecture (default this machine's); another one's
# binaries are run through the emulator named by TOVEK_RUN.
# Each check prints one line; the status is the number of checks that failed.
set -uo pipefail

dir=${1:?usage: $0 <package folder> [ARCH]}
arch=${2:-$(dpkg --print-architecture)}
version=1.6
# An absolute path, as the archive's binary is also run with no PATH.
run=()
[ -n "${TOVEK_RUN:-}" ] && run=("$(command -v "$TOVEK_RUN")")
case $arch in
  amd64) processor=x86_64 ;;
  arm64) processor=aarch64 ;;
  armhf) processor=armv7l ;;
  *) processor=$arch ;;
esac
deb=$(ls "$dir"/tovek_${version}-1_"$arch".deb 2>/dev/null | head -n 1)
archive=$(ls "$dir"/tovek-${version}-linux-"$processor".tar.gz 2>/dev/null | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

check() {  # check "what" command...
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    echo "ok    $what"
  else
    echo "FAIL  $what"
    sed 's/^/      /' "$work/out" | head -n 20
    failed=$((failed + 1))
  fi
}

same() {  # same "expected" "actual"
  [ "$1" = "$2" ] || { printf 'expected: %s\nactual:   %s\n' "$1" "$2"; return 1; }
}

field() { dpkg-deb -f "$deb" "$1"; }

[ -n "$deb" ] || { echo "FAIL  no tovek_${version}-1_<arch>.deb in $dir"; exit 1; }
[ -n "$archive" ] || { echo "FAIL  no tovek-${version}-linux-<arch>.tar.gz in $dir"; exit 1; }

# --- the Debian package ----------------------------------------------------
check "deb file name names its architecture" same "tovek_${version}-1_${arch}.deb" "$(basename "$deb")"
check "control: Package" same tovek "$(field Package)"
check "control: Version" same "${version}-1" "$(field Version)"
check "control: Architecture" same "$arch" "$(field Architecture)"
check "control: Section" same hamradio "$(field Section)"
check "control: Maintainer" test -n "$(field Maintainer)"
check "control: Depends names libc6" grep -q '^libc6 ' <<<"$(field Depends | tr ',' '\n' | sed 's/^ *//')"
check "control: long description" test "$(field Description | wc -l)" -gt 2
check "control: Suggests nec2c, which tovek nec --summary runs" same nec2c "$(field Suggests)"

expected_files="./usr/bin/tovek
./usr/share/bash-completion/completions/tovek
./usr/share/doc/tovek/changelog.Debian.gz
./usr/share/doc/tovek/copyright
./usr/share/man/man1/tovek.1.gz"
check "deb holds exactly its files" same "$expected_files" \
  "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
check "deb files owned by root" same "" \
  "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')"
check "deb modes 755 for the binary and folders, 644 for the rest" same "" \
  "$(dpkg-deb -c "$deb" | awk '($1 ~ /^d/ || $6 == "./usr/bin/tovek") ? $1 != "drwxr-xr-x" && $1 != "-rwxr-xr-x" : $1 != "-rw-r--r--"')"

root="$work/deb"
dpkg-deb -x "$deb" "$root"
check "deb binary is stripped" sh -c "! readelf -S '$root/usr/bin/tovek' | grep -q '\.symtab'"
check "deb binary prints its version" same "tovek ${version}" "$("${run[@]}" "$root/usr/bin/tovek" --version </dev/null)"
check "deb manual page renders" sh -c "MANWIDTH=80 man -l '$root/usr/share/man/man1/tovek.1.gz' | grep -q 'antenna design calculator'"
check "deb manual page renders without a warning" same "" \
  "$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/tovek.1.gz" 2>&1 >/dev/null)"
check "deb manual lists the commands the binary has" sh -c "MANWIDTH=80 man -l '$root/usr/share/man/man1/tovek.1.gz' | grep -Eq 'tovek +nec +NAME'"
check "deb copyright is the licence" cmp "$root/usr/share/doc/tovek/copyright" LICENSE
check "lintian reports no error" sh -c "lintian --fail-on error '$deb'"

# --- the portable archive --------------------------------------------------
tar -xzf "$archive" -C "$work"
top=$(tar -tzf "$archive" | cut -d/ -f1 | sort -u)
check "archive has one top folder" same "$(basename "$archive" .tar.gz)" "$top"
check "archive holds the binary, manual, completion, README and LICENSE" \
  same "LICENSE README.md tovek tovek-completion.bash tovek.1" \
  "$(cd "$work/$top" && ls | sort | tr '\n' ' ' | sed 's/ $//')"
# The C library is linked in too, so the binary runs on any glibc (Debian
# 11's 2.31 and older included): no loader, no shared library at all.
needed=$(readelf -d "$work/$top/tovek" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
check "archive binary needs no shared library" same "" "$needed"
check "archive binary has no program interpreter" sh -c "! readelf -lW '$work/$top/tovek' | grep -q 'program interpreter'"
# The frame tables indexed, so the first exception needs no sort of them
# (32-bit ARM unwinds through its own table, which the linker sorts).
check "archive binary has its frame tables indexed" sh -c "readelf -lW '$work/$top/tovek' | grep -Eq '^ *(GNU_EH_FRAME|EXIDX) '"
check "archive binary runs with an empty environment" same "tovek ${version}" \
  "$(env -i "${run[@]}" "$work/$top/tovek" --version </dev/null)"
check "archive completion is the deb's" cmp "$work/$top/tovek-completion.bash" "$root/usr/share/bash-completion/completions/tovek"

# --- bash completion ---------------------------------------------------------
completion="$root/usr/share/bash-completion/completions/tovek"
complete_words() {  # the words offered for a command line whose last word is being typed
  bash --norc --noprofile -c '
    source "$1"; shift
    registered=$(complete -p tovek) || exit 3
    function=${registered#*-F }; function=${function%% *}
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    "$function" tovek "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}"' bash "$completion" "$@" | sed '/^$/d' | sort
}
# The design names as `tovek list --json` gives them (its "designs" array).
designs=$("${run[@]}" "$root/usr/bin/tovek" list --json </dev/null |
  sed -n '/"designs"/,/"calculators"/s/^ *"name": *"\([^"]*\)".*/\1/p' | sort)
check "completion: tovek des completes to design" same design "$(complete_words tovek des)"
check "tovek list names the twenty-two designs" test "$(wc -l <<<"$designs")" -eq 22
check "completion: tovek design offers every design" same "$designs" "$(complete_words tovek design '')"
# Those of them nec models: the ones whose `tovek nec NAME --help` it gives.
modelled=$(for d in $designs; do "${run[@]}" "$root/usr/bin/tovek" nec "$d" --help >/dev/null 2>&1 </dev/null && echo "$d"; done)
check "completion: tovek nec offers every design with a model" same "$modelled" "$(complete_words tovek nec '')"
check "completion: a number goes after a design name, so nothing is offered" same "" \
  "$(complete_words tovek design zepp '')"
check "completion: tovek nec ... --ground offers the grounds" same "average
free
good
perfect
poor" "$(complete_words tovek nec zepp 14.2 --ground '')"
check "completion: tovek line offers its kinds" same "half
open-wire
quarter" "$(complete_words tovek line '')"

echo
if [ "$failed" -eq 0 ]; then echo "all package checks passed"; else echo "$failed package checks failed"; fi
exit "$failed"
