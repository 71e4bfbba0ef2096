#!/usr/bin/env bash
# The real program on a real X display (Xvfb): press compute and the graph
# button with the mouse, take a screenshot of each window and check that the
# graph shows the blue curve and the red data points.
# Arguments: the program, a folder for the screenshots. Exit 77 = skipped;
# on CI (CI=true) a missing tool or display server fails instead, as the
# test command installs them.
set -u
programm="$1"
ablage="$2/bildschirmfotos"
mkdir -p "$ablage"

ueberspringen() {
  [ "${CI:-}" = true ] && { echo "FEHLER: $*"; exit 1; }
  echo "SKIPPED: $*"
  exit 77
}
for werkzeug in Xvfb xdotool import convert; do
  command -v "$werkzeug" >/dev/null || ueberspringen "$werkzeug ist nicht installiert"
done

# Xvfb takes the first free display and writes its number once it accepts
# connections (on a busy machine that can take seconds).
rm -f "$ablage/anzeige"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$ablage/anzeige" >"$ablage/xvfb.log" 2>&1 &
xvfb=$!
programmPid=""
aufraeumen() {
  [ -n "$programmPid" ] && kill "$programmPid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap aufraeumen EXIT

for _ in $(seq 300); do
  [ -s "$ablage/anzeige" ] && break
  kill -0 "$xvfb" 2>/dev/null || ueberspringen "Xvfb startet nicht: $(cat "$ablage/xvfb.log")"
  sleep 0.1
done
[ -s "$ablage/anzeige" ] || ueberspringen "Xvfb meldet nach 30 s keine Anzeige: $(cat "$ablage/xvfb.log")"
anzeige="$(cat "$ablage/anzeige")"
export DISPLAY=":$anzeige"
xdotool getdisplaygeometry >/dev/null 2>&1 || ueberspringen "keine Verbindung zum X-Server $DISPLAY"

fehler() { echo "FEHLER: $*"; exit 1; }

fenster() {  # waits for a window by its caption
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

QT_QPA_PLATFORM=xcb "$programm" >"$ablage/programm.log" 2>&1 &
programmPid=$!
haupt=$(fenster "Nodalis V1.0 Rw 5-2019") || true
[ -n "$haupt" ] || fehler "das Hauptfenster erscheint nicht ($(cat "$ablage/programm.log"))"
sleep 0.5

# Centres of the speed buttons in the main window's client area.
xdotool mousemove --window "$haupt" 523 37 click 1   # spBtnBerechne
sleep 1
import -window "$haupt" "$ablage/hauptfenster.png" || fehler "kein Bild des Hauptfensters"

xdotool mousemove --window "$haupt" 607 56 click 1   # spBtnZeigeGrafik
grafik=$(fenster "Interpolation Grafik") || true
[ -n "$grafik" ] || fehler "das Grafikfenster erscheint nicht"
sleep 1
import -window "$grafik" "$ablage/grafikfenster.png" || fehler "kein Bild des Grafikfensters"

anzahl() {  # pixels of one colour in a picture
  convert "$1" -format %c histogram:info:- | awk -v farbe="$2" '$0 ~ farbe { gsub(":", "", $1); s += $1 } END { print s + 0 }'
}
blau=$(anzahl "$ablage/grafikfenster.png" "#0000FF")
rot=$(anzahl "$ablage/grafikfenster.png" "#FF0000")
echo "Grafikfenster: $blau blaue und $rot rote Pixel; Bilder in $ablage"
[ "$blau" -gt 300 ] || fehler "keine blaue Kurve im Grafikfenster"
[ "$rot" -gt 4 ] || fehler "keine roten Datenpunkte im Grafikfenster"

# A program built with the sanitizers reports to its log while it runs.
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$ablage/programm.log"; then
  fehler "Meldung eines Sanitizers: $(cat "$ablage/programm.log")"
fi
exit 0
