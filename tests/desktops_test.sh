#!/bin/bash
# Builds the Debian package from a built tree and runs what it installs under headless GNOME Shell
# and KWin (scripts/check-desktops): desktops_test.sh BUILD_DIR
# Exits 77, which CTest reports as skipped, when neither desktop is installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v gnome-shell >/dev/null && ! command -v kwin_wayland >/dev/null; then
    echo "desktops_test: skipped: neither gnome-shell nor kwin_wayland is installed" \
        "(scripts/install-deps installs both)"
    exit 77
fi
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "desktops_test: cpack failed" >&2; exit 1; }
exec "$here/../scripts/check-desktops" --package "$work/packages/the-calendar_"*.deb \
    ${CALENDAR_DESKTOPS_OUTPUT:+--output "$CALENDAR_DESKTOPS_OUTPUT"}
