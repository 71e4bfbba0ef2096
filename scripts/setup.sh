#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Nodalis (the
# set "programm" of scripts/pakete, and the further sets named in
# NODALIS_PAKETSAETZE), checks that the font families the program draws with
# resolve, then configures and builds into build/ (or the folder given as $1);
# further arguments go to cmake. NODALIS_ZIELE names the targets to build (all
# when empty). With --nur-pakete it only installs and checks the fonts.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

read -r -d '' -a saetze <<< "${NODALIS_PAKETSAETZE:-}" || true
"$wurzel/scripts/pakete.sh" programm "${saetze[@]}"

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

bau="${1:-$wurzel/build}"
shift || true
cmake -S "$wurzel" -B "$bau" "$@"
read -r -d '' -a ziele <<< "${NODALIS_ZIELE:-}" || true
cmake --build "$bau" -j"$(nproc)" ${ziele[@]:+--target "${ziele[@]}"}
