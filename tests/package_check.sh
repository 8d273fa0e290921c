#!/bin/bash
# Builds the Debian packages from a built tree and checks them as a distribution and a software
# centre would: package_check.sh BUILD_DIR APP_ID
# lintian, desktop-file-validate and appstreamcli on what the package installs, and the
# catalogue that `appstreamcli compose` makes of it must list the program with an icon of 64
# pixels or more. Every finding fails the check; the one tolerated is explained where it is.
set -euo pipefail

build=$1
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package_check: $*" >&2
    exit 1
}

echo "== cpack"
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
shopt -s nullglob
debs=("$work/packages"/*_*.deb)
dbgsyms=("$work/packages"/*-dbgsym_*.ddeb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb, found ${#debs[@]}"
[ ${#dbgsyms[@]} -eq 1 ] || fail "expected one -dbgsym package, found ${#dbgsyms[@]}"
deb=${debs[0]}
dbgsym=${dbgsyms[0]}

# Both packages in one run, so that lintian sees they come from one source. Any tag at all,
# informational and pedantic ones included, fails.
echo "== lintian --pedantic --info"
lint=ok
lintian --pedantic --info --fail-on error,warning,info,pedantic "$deb" "$dbgsym" \
    >"$work/lintian.log" 2>&1 || lint=failed
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" || true
[ "$lint" = ok ] || fail "lintian found the problems above"

dbgsym_files=$(dpkg-deb -c "$dbgsym")
[[ "$dbgsym_files" =~ /usr/lib/debug/\.build-id/[0-9a-f]+/[0-9a-f]+\.debug ]] ||
    fail "the -dbgsym package holds no debug file"

tree=$work/tree
dpkg-deb -x "$deb" "$tree"
binary=$tree/usr/bin/the-calendar
sections=$(readelf -S "$binary")
if [[ "$sections" =~ \.debug_info|\.comment ]]; then
    fail "the packaged program still has debug or .comment sections"
fi

echo "== desktop-file-validate"
desktop-file-validate "$tree/usr/share/applications/$app_id.desktop"

# cid-maybe-not-rdns: the id's top-level domain, .invalid, is not in the validator's list of
# registered ones; it is reserved never to be registered, so the id can belong to no one else.
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic \
    "$tree/usr/share/metainfo/$app_id.metainfo.xml"

echo "== appstreamcli compose"
appstreamcli compose --no-net --origin=the-calendar --result-root="$work/catalogue" "$tree"
catalogue=$(zcat "$work/catalogue/usr/share/swcatalog/xml/the-calendar.xml.gz")
[[ "$catalogue" == *"<id>$app_id</id>"* ]] || fail "the catalogue lists no $app_id"
largest=0
while read -r width; do
    [ "$width" -gt "$largest" ] && largest=$width
done < <(printf '%s\n' "$catalogue" | sed -n 's/.*<icon type="cached" width="\([0-9]*\)".*/\1/p')
[ "$largest" -ge 64 ] || fail "the catalogue's largest icon is ${largest} px, under 64"
icon=$work/catalogue/usr/share/swcatalog/icons/the-calendar/${largest}x${largest}/$app_id.png
[ -s "$icon" ] || fail "the catalogue's ${largest} px icon is missing: $icon"
echo "catalogue: $app_id with icons up to ${largest} px"

# The scalable icon is the same pixel art: drawn at 256 px it must match the 256 px PNG exactly.
echo "== scalable icon"
rsvg-convert -w 256 -h 256 "$tree/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    -o "$work/svg-256.png"
differing=$(compare -metric AE "$work/svg-256.png" \
    "$tree/usr/share/icons/hicolor/256x256/apps/$app_id.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the SVG drawn at 256 px differs from the PNG in $differing pixels"
echo "package_check: all checks passed"
