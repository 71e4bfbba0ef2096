#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-paket/ (or the folder
# given as $1) with Debian's hardening flags, packed by CPack. Prints the path
# of the .deb on its last line.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bau="${1:-$wurzel/build-paket}"

# The packaging tools first: dpkg-buildflags (dpkg-dev) gives the flags.
"$wurzel/scripts/pakete.sh" paket >&2

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
"$wurzel/scripts/setup.sh" "$bau" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"

(cd "$bau" && cpack -G DEB >&2)
ls "$bau"/nodalis_*.deb
