#!/usr/bin/env bash
# Checks the Debian package given as $1: lintian without errors or warnings,
# the files it installs, its dependencies on the fonts, the desktop entry and
# the AppStream entry without a single remark, and that the packed program opens
# its main window on an X display. On CI (CI=true, as root) it also installs
# the package with apt-get, starts the installed program and purges it again.
set -euo pipefail
deb="$(realpath "$1")"
fehler() { echo "FEHLER: $*" >&2; exit 1; }

lintian --fail-on error,warning "$deb" || fehler "lintian beanstandet das Paket"

ablage="$(mktemp -d)"
trap 'rm -rf "$ablage"' EXIT
dpkg-deb -x "$deb" "$ablage/wurzel"
wurzel="$ablage/wurzel"

for datei in usr/bin/nodalis usr/share/applications/nodalis.desktop \
             usr/share/metainfo/org.example.nodalis.metainfo.xml \
             usr/share/man/man1/nodalis.1.gz usr/share/doc/nodalis/copyright \
             usr/share/doc/nodalis/changelog.gz; do
  [ -f "$wurzel/$datei" ] || fehler "$datei fehlt im Paket"
done
for groesse in 16 32 48 64 128 256; do
  bild="$wurzel/usr/share/icons/hicolor/${groesse}x${groesse}/apps/nodalis.png"
  [ -f "$bild" ] || fehler "das Symbol ${groesse}x${groesse} fehlt im Paket"
  file "$bild" | grep -q "PNG image data, $groesse x $groesse," || fehler "$(file "$bild")"
done

abhaengig="$(dpkg-deb -f "$deb" Depends)"
for paket in fonts-liberation fonts-dejavu-core fontconfig qt6-translations-l10n; do
  grep -qE "(^|, )$paket(,|$| )" <<< "$abhaengig" || fehler "das Paket hängt nicht von $paket ab: $abhaengig"
done

# desktop-file-validate reports hints on stdout and still exits with 0.
eintragPruefen() {
  local bericht
  bericht="$(desktop-file-validate "$1" 2>&1)" || fehler "der Desktop-Eintrag ist ungültig: $bericht"
  [ -z "$bericht" ] || fehler "desktop-file-validate beanstandet den Desktop-Eintrag: $bericht"
}
eintrag="$wurzel/usr/share/applications/nodalis.desktop"
eintragPruefen "$eintrag"
grep -qx 'Name=Nodalis' "$eintrag" || fehler "der Desktop-Eintrag heißt nicht Nodalis"
grep -qx 'Categories=Education;Math;' "$eintrag" || fehler "falsche Kategorien im Desktop-Eintrag"

# The metainfo file together with the desktop entry and icons it points to;
# --no-net: the screenshot addresses are only checked for their form.
appstreamcli validate-tree --no-net --strict "$wurzel" ||
  fehler "appstreamcli beanstandet den AppStream-Eintrag"

# The program shows its main window on a fresh X display within 20 s.
startet() {
  timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
    QT_QPA_PLATFORM=xcb "$1" >"$2" 2>&1 &
    pid=$!
    fenster=$(timeout 20 xdotool search --sync --onlyvisible --name "^Nodalis V1.0 Rw 5-2019\$" | head -1)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -n "$fenster" ]' _ "$1" "$ablage/programm.log" ||
    fehler "$1 zeigt kein Hauptfenster: $(cat "$ablage/programm.log")"
  echo "$1 zeigt sein Hauptfenster"
}
startet "$wurzel/usr/bin/nodalis"

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
  [ "$(command -v nodalis)" = /usr/bin/nodalis ] || fehler "nodalis ist nach der Installation nicht im Pfad"
  eintragPruefen /usr/share/applications/nodalis.desktop
  appstreamcli validate --no-net --strict /usr/share/metainfo/org.example.nodalis.metainfo.xml ||
    fehler "der installierte AppStream-Eintrag ist ungültig"
  startet /usr/bin/nodalis
  DEBIAN_FRONTEND=noninteractive apt-get purge -y nodalis
fi
echo "Paket in Ordnung: $deb"
