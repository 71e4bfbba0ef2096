#!/usr/bin/env bash
# Before and after in one run: builds the benchmark program of a base commit
# (with this tree's benchmark sources, which compile against the old code)
# and of this tree, then runs the named cases of both alternately, so that
# both meet the same machine. Run it on a quiet machine.
#
#   bash benchmarks/vorherNachher.sh [Basis] [Runden] [Filter …]
#
# Basis: the commit before the change (default 085152d). Runden: how often
# each case runs on each side (default 3). Filter: Google Benchmark filters
# (default: the cases of the million-points work, below). The base tree is a
# git worktree in NODALIS_VORHER (default: this tree's folder with "-vorher"
# appended); it is made when missing and only ever gets the benchmark
# sources. The console lines of every run are in vorherNachher.log in the
# current folder; the summary at the end lists them case by case.
set -euo pipefail

wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
basis="${1:-085152d}"
runden="${2:-3}"
shift $(( $# < 2 ? $# : 2 ))
faelle=("$@")
if ((${#faelle[@]} == 0)); then
  faelle=(
    'BM_GrafikSchwingend/100000/'
    'BM_GrafikSchwingend/1000000/'
    'BM_Kopieren/100000$'
    'BM_KopierenSperre/1000000'
    'BM_klickSpline/1000/'
    'BM_klickSpline/100000/'
    'BM_klickSpline1e6'
    'BM_klickNewtonUeberlauf'
  )
fi
vorher="${NODALIS_VORHER:-$(dirname "$wurzel")/$(basename "$wurzel")-vorher}"
protokoll="$PWD/vorherNachher.log"

if [ ! -d "$vorher" ]; then
  git -C "$wurzel" worktree add --detach "$vorher" "$basis"
fi
# Only the benchmark sources of this tree go into the base tree.
cp "$wurzel"/benchmarks/*.cpp "$wurzel"/benchmarks/CMakeLists.txt "$vorher/benchmarks/"

for baum in "$vorher" "$wurzel"; do
  NODALIS_ZIELE=nodalis_benchmarks "$baum/scripts/setup.sh" "$baum/build-bench" \
    -DCMAKE_BUILD_TYPE=Release -DNODALIS_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
done

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
: >"$protokoll"
echo "Basis $(git -C "$vorher" rev-parse --short HEAD), nachher $(git -C "$wurzel" rev-parse --short HEAD), $runden Runden" |
  tee -a "$protokoll"
for ((runde = 1; runde <= runden; ++runde)); do
  for fall in "${faelle[@]}"; do
    for seite in vorher nachher; do
      baum="$vorher"
      [ "$seite" = nachher ] && baum="$wurzel"
      echo "== Runde $runde, $seite, $fall (Last: $(cut -d' ' -f1-3 /proc/loadavg))" | tee -a "$protokoll"
      "$baum/build-bench/benchmarks/nodalis_benchmarks" --benchmark_filter="$fall" 2>&1 |
        grep -E '^BM_' | sed "s/^/$seite  /" | tee -a "$protokoll"
    done
  done
done

echo
echo "Zusammenfassung (Zeit, CPU des Hauptfadens, Zähler), Fall für Fall:"
for fall in "${faelle[@]}"; do
  echo "-- $fall"
  grep -E "^(vorher|nachher)  " "$protokoll" | grep -E "  ${fall%\$}" | sort -s -k1,1r || true
done
