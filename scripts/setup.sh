#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Nodalis (and
# the packages named in NODALIS_ZUSATZPAKETE), checks that the font families
# the program draws with resolve, then configures and builds into build/ (or
# the folder given as $1); further arguments go to cmake. NODALIS_ZIELE names
# the targets to build (all when empty). With --nur-pakete it only installs.
set -euo pipefail

# The fonts: Liberation Sans, Mono and Serif stand in for Arial, Courier New
# and the serif heading; DejaVu is the default face of labels and buttons
# (without it fontconfig gives Liberation Mono for "sans-serif");
# fontconfig maps the names. qt6-translations-l10n holds Qt's own texts in
# German (file dialog, context menus, key names).
pakete=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  fonts-liberation fonts-dejavu-core fontconfig
  qt6-translations-l10n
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

# Each family the windows ask for must resolve to itself or to its stand-in
# (the metric twin from fonts-liberation, DejaVu for the generic faces), not
# to whatever fontconfig falls back on.
schriftPruefen() {  # family, then the families accepted for it
  local gesucht="$1" gefunden name
  shift
  gefunden="$(fc-match -f '%{family[0]}' "$gesucht")"
  for name in "$@"; do [ "$gefunden" = "$name" ] && return 0; done
  echo "Die Schrift \"$gesucht\" wird zu \"$gefunden\" statt zu \"$*\"." >&2
  exit 1
}
schriftPruefen "Arial" "Arial" "Liberation Sans"
schriftPruefen "Courier New" "Courier New" "Liberation Mono"
schriftPruefen "Times New Roman" "Times New Roman" "Liberation Serif"
schriftPruefen "Liberation Serif" "Liberation Serif"
schriftPruefen "Sans Serif" "DejaVu Sans" "Liberation Sans"
schriftPruefen "Serif" "DejaVu Serif" "Liberation Serif"

[ "${1:-}" = --nur-pakete ] && exit 0

wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bau="${1:-$wurzel/build}"
shift || true
cmake -S "$wurzel" -B "$bau" "$@"
read -r -a ziele <<< "${NODALIS_ZIELE:-}"
cmake --build "$bau" -j"$(nproc)" ${ziele[@]:+--target "${ziele[@]}"}
