#!/usr/bin/env bash
# Installs what is missing of the package sets named as arguments (see the
# list scripts/pakete) and of the packages named in NODALIS_ZUSATZPAKETE
# (separated by any blanks or line breaks), with apt-get, through sudo when
# not run as root.
set -euo pipefail
liste="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/pakete"

# Each line: a package, then its sets; "#" starts a comment. A set that no
# line names is a typo in the caller.
auswahl="$(awk -v saetze="$*" '
  BEGIN { n = split(saetze, s); for (i = 1; i <= n; i++) gewaehlt[s[i]] = 1 }
  { sub(/#.*/, "") }
  NF { nimm = 0
       for (i = 2; i <= NF; i++) { bekannt[$i] = 1; if ($i in gewaehlt) nimm = 1 }
       if (nimm) print $1 }
  END { for (satz in gewaehlt) if (!(satz in bekannt)) {
          print "Unbekannter Paketsatz: " satz > "/dev/stderr"; exit 1 } }' "$liste")"
read -r -d '' -a pakete <<< "$auswahl ${NODALIS_ZUSATZPAKETE:-}" || true

fehlend=()
for paket in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
done
((${#fehlend[@]})) || exit 0

echo "Installiere: ${fehlend[*]}"
als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)
# Waits for another apt-get or dpkg instead of failing on its lock.
warten=(-o DPkg::Lock::Timeout=600)
"${als_root[@]}" apt-get "${warten[@]}" update
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get "${warten[@]}" install -y --no-install-recommends "${fehlend[@]}"
