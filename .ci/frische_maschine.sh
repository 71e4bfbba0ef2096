#!/usr/bin/env bash
# The README's two commands on a fresh Debian 12 machine. A minimal root
# (debootstrap --variant=minbase bookworm from this machine's Debian mirror,
# plus git) clones the commit under test; in a chroot there
#  - "bash scripts/run.sh" must show the main window on an Xvfb display that
#    runs outside the root (found with xdotool from outside), before anything
#    but what the run command installs itself is in the root;
#  - "bash scripts/test.sh" must pass its set-up, the tests (stage 1) and the
#    package check (stage 4, with CI=true).
# A package that the scripts call but do not install is missing there. The
# pristine root is kept as a tarball in /var/cache/nodalis (NODALIS_CI_ABLAGE),
# named after suite, mirror and packages and made anew after 30 days; each run
# unpacks a fresh copy. NODALIS_CI_ANZEIGE fixes the display number (default:
# the first free one). Needs root.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fehler() { echo "FEHLER: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fehler "die Stufe braucht root (debootstrap, chroot, mount)"

# A mount namespace of its own: whatever is mounted below goes with the script,
# even when it is killed; the trap unmounts it in order all the same.
if [ -z "${NODALIS_CI_EIGENE_MOUNTS:-}" ]; then
  "$wurzel/scripts/pakete.sh" ci
  exec unshare --mount --propagation private \
    env NODALIS_CI_EIGENE_MOUNTS=1 bash "${BASH_SOURCE[0]}" "$@"
fi

suite=bookworm
beigaben=git
titel="Nodalis V1.0 Rw 5-2019"
ablage="${NODALIS_CI_ABLAGE:-/var/cache/nodalis}"
pfad=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
beginn=$SECONDS

# The first URI apt uses for the suite: deb822 stanzas in *.sources, then
# one-line entries; deb.debian.org if neither names it.
spiegel() {
  shopt -s nullglob
  local stanzas=(/etc/apt/sources.list.d/*.sources) zeilen=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  local uri=""
  ((${#stanzas[@]})) && uri="$(awk -v suite="$suite" 'BEGIN { RS = "" }
    { typ = 0; passt = 0; uri = ""; n = split($0, z, "\n")
      for (i = 1; i <= n; i++) {
        if (z[i] ~ /^#/) continue
        m = split(z[i], f, /[ \t]+/)
        if (f[1] == "Types:") for (j = 2; j <= m; j++) if (f[j] == "deb") typ = 1
        if (f[1] == "URIs:" && uri == "") uri = f[2]
        if (f[1] == "Suites:") for (j = 2; j <= m; j++) if (f[j] == suite) passt = 1 }
      if (typ && passt && uri != "") { print uri; exit } }' "${stanzas[@]}")"
  [ -z "$uri" ] && ((${#zeilen[@]})) && uri="$(awk -v suite="$suite" '
    { sub(/\[[^]]*\]/, "") } $1 == "deb" && $3 == suite { print $2; exit }' "${zeilen[@]}" 2>/dev/null)"
  echo "${uri:-http://deb.debian.org/debian}"
}

# Unmounts everything below a folder, deepest first, then removes the folder;
# rm stays on its file system in case a mount survived.
wegraeumen() {
  local ziel
  findmnt -rn -o TARGET | awk -v unter="$1/" 'index($0, unter) == 1' | sort -r | while read -r ziel; do
    umount "$ziel" || umount -l "$ziel"
  done
  rm -rf --one-file-system "$1"
}

# Processes whose root is the chroot (a build or program left behind).
prozesseImBaum() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$baum" ] && echo "${p#/proc/}"
  done
  return 0
}

aufraeumen() {
  set +e  # clear up all of it, whatever fails on the way
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  if [ -n "${baum:-}" ]; then
    local reste
    mapfile -t reste < <(prozesseImBaum)
    if ((${#reste[@]})); then
      kill "${reste[@]}" 2>/dev/null
      sleep 2
      mapfile -t reste < <(prozesseImBaum)
      ((${#reste[@]})) && kill -9 "${reste[@]}" 2>/dev/null
    fi
    wegraeumen "$baum"
    rm -f "$baum.anzeige" "$baum.xvfb"
  fi
  [ -n "${neu:-}" ] && wegraeumen "$neu" && rm -f "$neu.tar.gz"
}
trap aufraeumen EXIT

# The pristine root: from the cache, or made now and cached.
quelle="$(spiegel)"
schluessel="$(printf '%s\n' "$suite" "$quelle" minbase "$beigaben" | sha256sum | cut -c1-16)"
archiv="$ablage/wurzel-$suite-$schluessel.tar.gz"
mkdir -p "$ablage"
if [ -z "$(find "$archiv" -mtime -30 2>/dev/null)" ]; then
  echo "=== Debian-Wurzel anlegen: $suite von $quelle mit $beigaben"
  neu="$(mktemp -d "$ablage/neu.XXXXXX")"
  debootstrap --variant=minbase --include="$beigaben" "$suite" "$neu" "$quelle"
  chroot "$neu" apt-get clean  # the downloaded packages need no room in the cache
  tar -C "$neu" --numeric-owner -czf "$neu.tar.gz" .
  find "$ablage" -maxdepth 1 -name "wurzel-$suite-*.tar.gz" -delete
  mv "$neu.tar.gz" "$archiv"
  wegraeumen "$neu"
  neu=""
fi
baum="$(mktemp -d /var/tmp/nodalis-frisch.XXXXXX)"
tar -C "$baum" --numeric-owner -xzpf "$archiv"
chmod 755 "$baum"  # mktemp's 0700 would lock users such as _apt out of the root
echo "=== Frische Debian-Wurzel in $baum ($((SECONDS - beginn)) s)"

mount -t proc proc "$baum/proc"
mount -t sysfs -o ro sysfs "$baum/sys"
mount --bind /dev "$baum/dev"
mount --bind /dev/pts "$baum/dev/pts"
mount -t tmpfs shm "$baum/dev/shm"
cp -L /etc/resolv.conf "$baum/etc/resolv.conf"

# The commit under test, cloned with the root's own git.
git -C "$wurzel" bundle create "$baum/root/nodalis.bundle" HEAD 2>/dev/null
imBaum() {  # a command in the root with the bare environment of a fresh login
  chroot "$baum" /usr/bin/env -i HOME=/root PATH="$pfad" "$@"
}
imBaum git -c advice.detachedHead=false clone -q /root/nodalis.bundle /root/nodalis
rm "$baum/root/nodalis.bundle"
imKlon() { imBaum env -C /root/nodalis "$@"; }

# Run command: an Xvfb outside the root, its socket shown inside.
echo "=== In der Wurzel: bash scripts/run.sh"
Xvfb ${NODALIS_CI_ANZEIGE:+":$NODALIS_CI_ANZEIGE"} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
  3>"$baum.anzeige" 2>"$baum.xvfb" &
xvfb=$!
for _ in $(seq 100); do [ -s "$baum.anzeige" ] && break; sleep 0.1; done
anzeige="$(cat "$baum.anzeige")"
[ -n "$anzeige" ] || fehler "Xvfb startet nicht: $(cat "$baum.xvfb")"
sockel="/tmp/.X11-unix/X$anzeige"
mkdir -m 1777 "$baum/tmp/.X11-unix"
touch "$baum$sockel"
mount --bind "$sockel" "$baum$sockel"

lauf=$SECONDS
imKlon DISPLAY=":$anzeige" bash scripts/run.sh &
programm=$!
fenster=""
until [ -n "$fenster" ]; do
  kill -0 "$programm" 2>/dev/null || fehler "bash scripts/run.sh endet ohne Hauptfenster"
  ((SECONDS - lauf < 2700)) || fehler "kein Hauptfenster nach 45 Minuten"
  sleep 2
  fenster="$(DISPLAY=":$anzeige" xdotool search --onlyvisible --name "^$titel\$" 2>/dev/null | head -1)" || true
done
# The window belongs to the program that the run command started in the root.
pid="$(DISPLAY=":$anzeige" xdotool getwindowpid "$fenster")" || fehler "das Hauptfenster nennt keinen Prozess"
[ "$(readlink "/proc/$pid/root")" = "$baum" ] || fehler "das Hauptfenster gehört nicht zum Programm aus der Wurzel"
echo "=== Hauptfenster \"$titel\" auf :$anzeige nach $((SECONDS - lauf)) s"
kill "$pid"
wait "$programm" || true
umount "$baum$sockel"
rm -rf "$baum/tmp/.X11-unix"
kill "$xvfb"
wait "$xvfb" || true
xvfb=""

echo "=== In der Wurzel: bash scripts/test.sh (Einrichtung, Stufen 1 und 4)"
lauf=$SECONDS
imKlon CI=true NODALIS_STUFEN="1 4" bash scripts/test.sh
echo "=== Frische Maschine bestanden: Testbefehl $((SECONDS - lauf)) s, Stufe insgesamt $((SECONDS - beginn)) s"
