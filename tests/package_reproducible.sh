#!/bin/bash
# Builds the Debian packages twice, from two copies of the source, and fails unless both builds
# give the same bytes: package_reproducible.sh SOURCE_DIR
# The two builds differ in all that must not reach a package: the folder (the second's path has a
# space), the time (the second copy is made and built later, on a clock faked 400 days ahead),
# the time zone, the locale and the umask. SOURCE_DATE_EPOCH is left unset, as a builder would
# have it. Only the program and what the packages install are built.
set -euo pipefail

source=$(cd "$1" && pwd)
scripts=$source/scripts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package_reproducible: $*" >&2
    exit 1
}

# copy_source DEST: the source's files as a fresh checkout has them, dated now, without any build
# folder in it.
copy_source() {
    mkdir -p "$1"
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source" ls-files -z --cached --others --exclude-standard |
            tar -C "$source" --null --files-from=- --ignore-failed-read -cf - 2>/dev/null |
            tar -C "$1" --touch -xf -
    else
        tar -C "$source" --exclude='./build*' -cf - . | tar -C "$1" --touch -xf -
    fi
}

# build_packages SOURCE OUT [PREFIX...]: the packages of SOURCE into OUT, built under PREFIX.
build_packages() {
    local tree=$1 out=$2
    shift 2
    local log=$out.log
    mkdir -p "$out"
    (
        cd "$tree"
        unset SOURCE_DATE_EPOCH
        "$@" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON &&
            "$@" cmake --build build -j "$(nproc)" --target the-calendar icons documents &&
            "$@" cpack --config build/CPackConfig.cmake -B "$out"
    ) >"$log" 2>&1 || {
        tail -n 40 "$log"
        fail "the build in $tree failed"
    }
    rm -rf "$out/_CPack_Packages"
}

first=$work/first
second="$work/second copy"
copy_source "$first"
echo "== first build: $first, UTC, C.UTF-8, umask 022"
(umask 022 && build_packages "$first" "$work/out1" env TZ=UTC LC_ALL=C.UTF-8)
# Copied only now, so that its files are newer by the first build's time.
copy_source "$second"
echo "== second build: $second, Pacific/Kiritimati, de_DE.UTF-8, umask 077, 400 days later"
(umask 077 && build_packages "$second" "$work/out2" \
    env TZ=Pacific/Kiritimati LC_ALL=de_DE.UTF-8 "$scripts/with-faked-clock" +400d)

shopt -s nullglob
packages=()
for package in "$work/out1"/*.deb "$work/out1"/*.ddeb; do
    packages+=("$(basename "$package")")
done
[ ${#packages[@]} -eq 2 ] || fail "expected a .deb and a -dbgsym package, found ${packages[*]}"

# describe PACKAGE: what a difference could be in: the ar members, the tar members, the contents.
describe() {
    ar tv "$1"
    dpkg-deb --ctrl-tarfile "$1" | tar -tv --full-time
    dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time
    local tree
    tree=$(mktemp -d "$work/tree.XXXXXX")
    dpkg-deb --raw-extract "$1" "$tree"
    (cd "$tree" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k 2)
}

differing=0
for name in "${packages[@]}"; do
    one=$(sha256sum <"$work/out1/$name" | cut -d' ' -f1)
    [ -e "$work/out2/$name" ] || fail "the second build made no $name"
    two=$(sha256sum <"$work/out2/$name" | cut -d' ' -f1)
    echo "$one  $name (first)"
    echo "$two  $name (second)"
    if [ "$one" != "$two" ]; then
        differing=$((differing + 1))
        diff <(describe "$work/out1/$name") <(describe "$work/out2/$name") || true
    fi
done
[ "$differing" -eq 0 ] || fail "$differing of ${#packages[@]} packages differ between the builds"
echo "package_reproducible: both builds made the same packages"
