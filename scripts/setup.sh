#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Nodalis (and
# the packages named in NODALIS_ZUSATZPAKETE), then configures and builds into
# build/ (or the folder given as $1); further arguments go to cmake.
# With --nur-pakete it only installs.
set -euo pipefail

pakete=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation fontconfig
)
# Further packages the calling script needs (test tools, packaging tools).
read -r -a zusatz <<< "${NODALIS_ZUSATZPAKETE:-}"
pakete+=("${zusatz[@]}")

fehlend=()
for paket in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
done

if ((${#fehlend[@]})); then
  echo "Installing: ${fehlend[*]}"
  als_root=()
  [ "$(id -u)" -eq 0 ] || als_root=(sudo)
  "${als_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y --no-install-recommends "${fehlend[@]}"
fi

[ "${1:-}" = --nur-pakete ] && exit 0

wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bau="${1:-$wurzel/build}"
shift || true
cmake -S "$wurzel" -B "$bau" "$@"
cmake --build "$bau" -j"$(nproc)"
